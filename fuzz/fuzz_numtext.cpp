// readNumber and NumText on any input: no crash, NumText is a fixed point of reading back, the
// value read back is the value rounded to 15 significant digits, and any text reads as a
// finite number, the one an independent reading of the same grammar gives.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/numtext.h"

namespace {

using corvalund::NumText;
using corvalund::readNumber;

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_numtext: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string show(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// The game only produces magnitudes from 1e-4 to 1e300, and zero.
bool gameRange(double x) {
    const double m = std::fabs(x);
    return x == 0 || (m >= 1e-4 && m <= 1e300);
}

void checkNumber(double x) {
    const std::string text = NumText(x);
    const double back = readNumber(text);
    if (NumText(back) != text) {
        broken("NumText(readNumber(NumText(x))) differs",
               show(x) + " -> \"" + text + "\" -> " + show(back) + " -> \"" + NumText(back) + "\"");
    }
    if (std::isfinite(x) && gameRange(x)) {
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        const double want = std::strtod(rounded, nullptr);
        if (back != want) {
            broken("readNumber(NumText(x)) is not x to 15 digits",
                   show(x) + " -> \"" + text + "\" -> " + show(back) + ", wanted " + show(want));
        }
    }
}

// The grammar read independently: blanks skipped, sign, digits with one point, an exponent
// only when digits follow its letter; then strtod on the clean text.
double referenceReading(std::string_view text) {
    std::string clean;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            clean += c;
        }
    }
    std::size_t i = 0;
    std::string number;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) {
        number += clean[i++];
    }
    bool digit = false;
    bool point = false;
    for (; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digit) {
        return 0;
    }
    if (i < clean.size() &&
        (clean[i] == 'e' || clean[i] == 'E' || clean[i] == 'd' || clean[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) {
            exponent += clean[j++];
        }
        const std::size_t first = j;
        for (; j < clean.size() && clean[j] >= '0' && clean[j] <= '9'; ++j) {
            exponent += clean[j];
        }
        if (j > first) {
            number += exponent;
        }
    }
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v)) {
        return std::copysign(std::numeric_limits<double>::max(), v);
    }
    return v;
}

void checkText(std::string_view text) {
    const double v = readNumber(text);
    if (!std::isfinite(v)) {
        broken("readNumber gave a number that is not finite", std::string(text));
    }
    const double want = referenceReading(text);
    // Below the normal range the reading may give zero where strtod keeps a subnormal.
    const bool tiny = std::fabs(want) < std::numeric_limits<double>::min() && v == 0;
    if (v != want && !tiny) {
        broken("readNumber differs from the grammar",
               "\"" + std::string(text) + "\" -> " + show(v) + ", wanted " + show(want));
    }
    checkNumber(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkNumber(x);
    }
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
