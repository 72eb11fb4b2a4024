// Numbers held as text: the conversions every handler uses between field texts and doubles.
// Pure functions of the standard library only; independent of the C and C++ locales.
#pragma once

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace corvalund {

// Reads the longest leading number of a field's text; never fails.
// Blanks, tabs and line feeds are skipped wherever they stand. Grammar: optional "+" or "-",
// digits with at most one ".", then optionally E/e/D/d, an optional sign and digits. An
// exponent letter not followed by digits ends the number before the letter. Reading stops at
// the first character that cannot continue the number; no digit read gives 0.
// Only ASCII "0".."9" are digits. A value beyond the double range saturates to the largest
// finite double with its sign, one too small for a double gives zero with its sign: the
// result is never NaN or infinite.
inline double readNumber(std::string_view text);

// The shortest text that readNumber reads back as v rounded to 15 significant digits.
// Below 1e15 in magnitude: plain integer ("100000", "-3", "0") or decimal with "." and no
// trailing zeros ("2.5"); from 1e15 on, and for non-zero magnitudes below 0.0001, exponent
// form ("1E+15", "1.5E+16", "1E-05"). -0 gives "0", NaN gives "0", +-inf are written as the
// largest finite double ("1.79769313486232E+308").
inline std::string NumText(double v);

// True for the whole numbers below 10^15 in magnitude, which NumText writes as plain integers
// and readNumber reads back exactly.
inline bool isPlainWhole(double v);

// NumText(v) without the heap, for handlers that write a number every second.
class NumChars {
public:
    explicit NumChars(double v);
    [[nodiscard]] std::string_view view() const {
        return {chars_ + first_, sizeof chars_ - first_};
    }

private:
    char chars_[24];  // the longest text is "-1.79769313486232E+308", written at the end
    unsigned char first_ = 0;
};

// Rounds down toward minus infinity (Int(-0.5) == -1); whole numbers pass unchanged.
inline double Int(double v) {
    // Through a 64-bit integer, which is exact below 2^52; beyond it every double is whole
    // already (and NaN and the infinities pass unchanged).
    if (v > -4503599627370496.0 && v < 4503599627370496.0) {
        const double truncated = static_cast<double>(static_cast<long long>(v));
        return truncated > v ? truncated - 1 : truncated;
    }
    return v;
}

// The strict conversion. Callers guarantee that text was written by the program itself (by
// NumText or as a plain integer constant); for such text it equals readNumber. Any other text
// also gets readNumber's result rather than an error, as no handler catches failures.
inline double strictNumber(std::string_view text) {
    return readNumber(text);
}

// KeyPress filter of the order boxes: returns keyAscii if it is 8 (backspace) or the
// character "0".."9", otherwise 0, which discards the keystroke. keyAscii is a Unicode code
// point; anything above 127 is discarded.
int digitFilter(int keyAscii);

// ---- the fast paths, inline: nearly every field holds a plain integer ---------------------

namespace detail {

double readNumberInGeneral(std::string_view text);
std::string numTextInGeneral(double v);

// "00" to "99", for writing two digits at a time.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Whether what follows the digits of an integer leaves it plain: nothing, or a character that
// cannot continue a number ("23h", "6d", "25%").
inline bool endsPlainInteger(std::string_view rest) {
    if (rest.empty()) {
        return true;
    }
    const char c = rest[0];
    // Anything that could continue the number, or a blank that may be skipped, is not plain.
    if (static_cast<unsigned char>(c - '0') < 10 || c == '.' || c == ' ' || c == '\t' ||
        c == '\n') {
        return false;
    }
    // An exponent letter ends the number only when no exponent follows it.
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        const char after = rest.size() > 1 ? rest[1] : '\0';
        if (static_cast<unsigned char>(after - '0') < 10 || after == '+' || after == '-' ||
            after == ' ' || after == '\t' || after == '\n') {
            return false;
        }
    }
    return true;
}

// A plain integer of at most 15 digits with an optional "-", ending the text or followed by
// a character that cannot continue a number ("23h", "6d", "25%"). False: read in general.
inline bool readPlainInteger(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) {
        ++p;
    }
    const char* const first = p;
    const char* const limit = end - first > 15 ? first + 15 : end;
    long long n = 0;
    while (p != limit && static_cast<unsigned char>(*p - '0') < 10) {
        n = n * 10 + (*p - '0');
        ++p;
    }
    if (p == first) {
        return false;
    }
    if (!endsPlainInteger({p, static_cast<std::size_t>(end - p)})) {
        return false;
    }
    value = negative ? -static_cast<double>(n) : static_cast<double>(n);
    return true;
}

}  // namespace detail

inline double readNumber(std::string_view text) {
    if (double plain = 0.0; detail::readPlainInteger(text, plain)) {
        return plain;
    }
    return detail::readNumberInGeneral(text);
}

inline bool isPlainWhole(double v) {
    // NaN fails both comparisons; -0 counts as whole (and is written "0").
    return v > -1e15 && v < 1e15 && static_cast<double>(static_cast<long long>(v)) == v;
}

namespace detail {

// Writes the digits of a whole number below 10^15 in magnitude so that they end just before
// `end`, with a "-" before them when it is negative; returns where the text begins.
inline char* writeWhole(char* end, long long whole) {
    char* p = end;
    unsigned long long u = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole)
                                     : static_cast<unsigned long long>(whole);
    for (; u >= 100; u /= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + u % 100 * 2, 2);
    }
    if (u >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + u * 2, 2);
    } else {
        *--p = static_cast<char>('0' + u);
    }
    if (whole < 0) {
        *--p = '-';
    }
    return p;
}

}  // namespace detail

inline NumChars::NumChars(double v) {
    // Whole numbers below 10^15 have at most 15 digits: no rounding, written as integers.
    if (isPlainWhole(v)) {
        const char* const first =
            detail::writeWhole(chars_ + sizeof chars_, static_cast<long long>(v));
        first_ = static_cast<unsigned char>(first - chars_);
        return;
    }
    const std::string text = detail::numTextInGeneral(v);
    first_ = static_cast<unsigned char>(sizeof chars_ - text.size());
    text.copy(chars_ + first_, text.size());
}

inline std::string NumText(double v) {
    // Only the plain integers are written in place; the rest is built as a string already.
    return isPlainWhole(v) ? std::string(NumChars(v).view()) : detail::numTextInGeneral(v);
}

}  // namespace corvalund
