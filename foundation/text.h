// Small UTF-8 helpers for field texts; standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace corvalund {

// True if every byte is an ASCII digit "0".."9"; the empty text is all digits.
bool isAllDigits(std::string_view text);

// The length in UTF-16 code units, as a text box counts its MaxLength: one unit per code
// point, two for code points above U+FFFF, and one per byte that is not part of a
// well-formed UTF-8 sequence.
std::size_t utf16Length(std::string_view utf8);

// The longest prefix that fits in `units` UTF-16 code units (counted as utf16Length does).
// It ends on a code point boundary, so it never splits a UTF-8 sequence or a surrogate pair.
std::string utf16Prefix(std::string_view utf8, std::size_t units);

// The UTF-8 encoding of a code point. Surrogates and values above U+10FFFF, which no UTF-8
// text can hold, give U+FFFD, the replacement character.
std::string utf8FromCodePoint(char32_t codePoint);

// The code point that starts at text[i], moving i past it. A byte that starts no well-formed
// sequence gives U+FFFD and moves i by one.
char32_t nextCodePoint(std::string_view text, std::size_t& i);

// True if a UTF-8 sequence goes on at text[i] (a continuation byte), so no character starts
// there; false at or past the end.
inline bool isContinuationAt(std::string_view text, std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U;
}

// True if bytes [at, at + count) lie within the text and both ends start a character (or end
// the text), so that replacing them never splits a UTF-8 sequence.
inline bool isCharacterRange(std::string_view text, std::size_t at, std::size_t count) {
    return at <= text.size() && count <= text.size() - at && !isContinuationAt(text, at) &&
           !isContinuationAt(text, at + count);
}

// Where the last character of a non-empty text starts (its continuation bytes stepped back over).
inline std::size_t lastCharacterStart(std::string_view text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && isContinuationAt(text, at)) {
        --at;
    }
    return at;
}

// True if the text is well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF, no truncated sequences).
bool isValidUtf8(std::string_view text);

// Appends text so that it stays on one line: CR, LF, tab and backslash as \r \n \t \\.
void appendOneLine(std::string& out, std::string_view text);

// Short texts moved and compared without a call into the C library: nearly every field text
// is under 32 bytes and rewritten every second. moveBytes reads everything before it writes,
// so the two ranges may overlap, as with memmove.
namespace detail {

template <class Word>
inline Word loadWord(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <class Word>
inline void storeWord(char* p, Word w) {
    std::memcpy(p, &w, sizeof w);
}

}  // namespace detail

inline void moveBytes(char* to, const char* from, std::size_t n) {
    using detail::loadWord;
    using detail::storeWord;
    if (n < 4) {
        if (n > 0) {
            const char a = from[0];
            const char b = from[n / 2];
            const char c = from[n - 1];
            to[0] = a;
            to[n / 2] = b;
            to[n - 1] = c;
        }
    } else if (n < 8) {
        const auto a = loadWord<std::uint32_t>(from);
        const auto b = loadWord<std::uint32_t>(from + n - 4);
        storeWord(to, a);
        storeWord(to + n - 4, b);
    } else if (n <= 16) {
        const auto a = loadWord<std::uint64_t>(from);
        const auto b = loadWord<std::uint64_t>(from + n - 8);
        storeWord(to, a);
        storeWord(to + n - 8, b);
    } else if (n <= 32) {
        const auto a = loadWord<std::uint64_t>(from);
        const auto b = loadWord<std::uint64_t>(from + 8);
        const auto c = loadWord<std::uint64_t>(from + n - 16);
        const auto d = loadWord<std::uint64_t>(from + n - 8);
        storeWord(to, a);
        storeWord(to + 8, b);
        storeWord(to + n - 16, c);
        storeWord(to + n - 8, d);
    } else {
        std::memmove(to, from, n);
    }
}

inline bool sameBytes(const char* x, const char* y, std::size_t n) {
    using detail::loadWord;
    if (n > 32) {
        return std::memcmp(x, y, n) == 0;
    }
    if (n > 16) {
        return ((loadWord<std::uint64_t>(x) ^ loadWord<std::uint64_t>(y)) |
                (loadWord<std::uint64_t>(x + 8) ^ loadWord<std::uint64_t>(y + 8)) |
                (loadWord<std::uint64_t>(x + n - 16) ^ loadWord<std::uint64_t>(y + n - 16)) |
                (loadWord<std::uint64_t>(x + n - 8) ^ loadWord<std::uint64_t>(y + n - 8))) == 0;
    }
    if (n >= 8) {
        return ((loadWord<std::uint64_t>(x) ^ loadWord<std::uint64_t>(y)) |
                (loadWord<std::uint64_t>(x + n - 8) ^ loadWord<std::uint64_t>(y + n - 8))) == 0;
    }
    if (n >= 4) {
        return ((loadWord<std::uint32_t>(x) ^ loadWord<std::uint32_t>(y)) |
                (loadWord<std::uint32_t>(x + n - 4) ^ loadWord<std::uint32_t>(y + n - 4))) == 0;
    }
    return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
}

// Joins a few short texts on the stack, for captions rewritten every second ("0d23h59m59s
// remaining."): no heap unless they outgrow the buffer. Read it as a string_view within the
// same full expression: `label.setText(Joined() << a << b);`.
class Joined {
public:
    Joined& operator<<(std::string_view part) {
        if (spilled_.empty() && size_ + part.size() <= sizeof buffer_) {
            moveBytes(buffer_ + size_, part.data(), part.size());
            size_ += part.size();
        } else {
            spill(part);
        }
        return *this;
    }
    operator std::string_view() const {  // NOLINT: used as the text it holds
        return spilled_.empty() ? std::string_view(buffer_, size_) : std::string_view(spilled_);
    }

private:
    void spill(std::string_view part);

    char buffer_[64];
    std::size_t size_ = 0;
    std::string spilled_;
};

}  // namespace corvalund
