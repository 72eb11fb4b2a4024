#include "foundation/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace corvalund {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// Beyond these decimal exponents the outcome is known without asking from_chars.
constexpr long long kOverflowExponent = 310;
constexpr long long kUnderflowExponent = -330;

// Caps a run of exponent digits so that accumulating it can never overflow.
constexpr long long kExponentCap = 1'000'000'000'000LL;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text while skipping the blanks readNumber ignores wherever they stand.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // The next non-blank character, or '\0' at the end (which never continues a number).
    char peek() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void next() { ++pos_; }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

namespace detail {

// A plain decimal such as "2.3" or "-0.25" with at most 15 digits, ending the text or followed
// by a character that cannot continue it: from_chars reads it as it stands.
bool readPlainDecimal(std::string_view text, double& value) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!point || digits == 0 || digits > 15) {
        return false;
    }
    if (i < text.size()) {
        const char c = text[i];
        if (c == '.' || c == ' ' || c == '\t' || c == '\n' || c == 'e' || c == 'E' || c == 'd' ||
            c == 'D') {
            return false;
        }
    }
    return std::from_chars(text.data(), text.data() + i, value).ec == std::errc();
}

double readNumberInGeneral(std::string_view text) {
    if (double plain = 0.0; readPlainDecimal(text, plain)) {
        return plain;
    }
    Cursor in(text);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.next();
    }

    // The value is 0.<digits> x 10^decimalExponent; leading zeros are dropped as they come.
    std::string digits;
    long long decimalExponent = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (char c = in.peek();; c = in.peek()) {
        if (isDigit(c)) {
            anyDigit = true;
            const bool leadingZero = digits.empty() && c == '0';
            if (!leadingZero) {
                digits += c;
            }
            // Significant integer digits raise the exponent, fraction zeros before them lower it.
            if (!seenPoint && !leadingZero) {
                ++decimalExponent;
            } else if (seenPoint && leadingZero) {
                --decimalExponent;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        in.next();
    }
    if (!anyDigit) {
        return 0.0;
    }

    // A letter without exponent digits leaves the exponent 0, as if the number ended before it.
    if (const char letter = in.peek();
        letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        in.next();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.next();
        }
        long long exponent = 0;
        for (; isDigit(in.peek()); in.next()) {
            exponent = std::min(exponent * 10 + (in.peek() - '0'), kExponentCap);
        }
        decimalExponent += exponentNegative ? -exponent : exponent;
    }

    const double zero = negative ? -0.0 : 0.0;
    if (digits.empty() || decimalExponent < kUnderflowExponent) {
        return zero;
    }
    if (decimalExponent > kOverflowExponent) {
        return negative ? -kLargest : kLargest;
    }

    // from_chars on a clean ASCII buffer rounds correctly and ignores the locale.
    std::string buffer = "0." + digits + "e";
    char exponentText[24];
    const auto written =
        std::to_chars(exponentText, exponentText + sizeof exponentText, decimalExponent);
    buffer.append(exponentText, written.ptr);

    double value = 0.0;
    const auto parsed = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // A positive decimal exponent can only mean overflow, a negative one underflow.
        value = decimalExponent > 0 ? kLargest : 0.0;
    }
    return negative ? -value : value;
}

std::string numTextInGeneral(double v) {
    if (std::isnan(v)) {
        return "0";
    }
    if (std::isinf(v)) {
        v = std::copysign(kLargest, v);
    }

    // to_chars rounds to 15 significant digits: "-d.dddddddddddddde+XX".
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
    std::string_view sci(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool negative = sci.front() == '-';
    if (negative) {
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits(1, sci[0]);
    digits += sci.substr(2, ePos - 2);
    std::string_view exponentText = sci.substr(ePos + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);  // from_chars accepts "-" but not "+"
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return "0";  // also for -0
    }

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            out += digits;
            out.append(integerLength - digits.size(), '0');
        } else {
            out += digits.substr(0, integerLength);
            out += '.';
            out += digits.substr(integerLength);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace detail

int digitFilter(int keyAscii) {
    // Comparing the one-character text with "0" and "9" keeps exactly the ASCII digits.
    const bool keep = keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9');
    return keep ? keyAscii : 0;
}

}  // namespace corvalund
