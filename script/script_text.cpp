/*
 * Converts between script text and values: escaped strings, durations and times of day. The
 * parsers return an empty optional for input they refuse, and unescape alone also gives a reason.
 * No state is kept between calls, so the order of calls does not matter.
 */
#include "script/script_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/numtext.h"
#include "foundation/text.h"

namespace corvalund::script {

// Works in one pass from left to right, so an escaped backslash followed by n yields a backslash
// and an n, not a line break. On success `error` is left untouched.
std::optional<std::string> unescape(std::string_view text, std::string& error) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Must come before the switch, which steps to the next character without a bounds check of
        // its own.
        if (i + 1 == text.size()) {
            error = "a backslash at the end of the line (write \\\\ for a backslash)";
            return std::nullopt;
        }
        switch (text[++i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                error = "unknown escape \\";
                error += text[i];
                return std::nullopt;
        }
    }
    return out;
}

void appendEscaped(std::string& out, std::string_view value) {
    appendOneLine(out, value);
}

std::string escaped(std::string_view value) {
    std::string out;
    appendEscaped(out, value);
    return out;
}

std::optional<std::int64_t> parseDuration(std::string_view text) {
    std::size_t end = 0;
    bool digits = false;
    bool point = false;
    while (end < text.size()) {
        const char c = text[end];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    // Refuses "", "." and "-5": a sign ends the scan before any digit is seen.
    if (!digits) {
        return std::nullopt;
    }
    // Whatever follows the number must match a unit exactly, so "1e3" (unit "e3") and "1 s" (unit
    // " s") are refused.
    const std::string_view unit = text.substr(end);
    double factor = 0;
    if (unit == "ms") {
        factor = 1;
    } else if (unit.empty() || unit == "s") {
        factor = 1000;
    } else if (unit == "m") {
        factor = 60'000;
    } else if (unit == "h") {
        factor = 3'600'000;
    } else if (unit == "d") {
        factor = 86'400'000;
    } else {
        return std::nullopt;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end) {
        return std::nullopt;
    }
    // "1.5m" gives 1.5 * 60000 = 90000.
    const double ms = std::round(value * factor);
    // A thousand years of play is far beyond any game; more would overflow the clock.
    constexpr double kLongest = 1000.0 * 366 * 86'400'000;
    // Has to precede the cast, since converting a double beyond the range of int64_t is undefined.
    if (!(ms <= kLongest)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(ms);
}

std::optional<int> parseTimeOfDay(std::string_view text) {
    // The exact length makes the fixed indexes below valid, up to text[7].
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    int parts[3] = {};
    for (int k = 0; k < 3; ++k) {
        const char hi = text[k * 3];
        const char lo = text[k * 3 + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') {
            return std::nullopt;
        }
        parts[k] = (hi - '0') * 10 + (lo - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::string formatTimeOfDay(std::int64_t seconds) {
    // The remainder of a negative number is not positive in C++, hence the added day: -1 becomes
    // 86399, shown as 23:59:59.
    const auto s = static_cast<int>(((seconds % 86'400) + 86'400) % 86'400);
    // Two digits at a time: the driver's status bar asks for it at every game second.
    char out[8] = {'0', '0', ':', '0', '0', ':', '0', '0'};
    // Each number n picks the two characters at offset 2 * n; 3661 seconds uses offset 2 in all
    // three places.
    std::memcpy(out, detail::kDigitPairs + s / 3600 * 2, 2);
    std::memcpy(out + 3, detail::kDigitPairs + s / 60 % 60 * 2, 2);
    std::memcpy(out + 6, detail::kDigitPairs + s % 60 * 2, 2);
    return {out, sizeof out};
}

}  // namespace corvalund::script
