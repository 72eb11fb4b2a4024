// Small UTF-8 helpers for field texts; standard library only.
#pragma once

#include <cstddef>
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

// True if the text is well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF, no truncated sequences).
bool isValidUtf8(std::string_view text);

// Joins a few short texts on the stack, for captions rewritten every second ("0d23h59m59s
// remaining."): no heap unless they outgrow the buffer. Read it as a string_view within the
// same full expression: `label.setText(Joined() << a << b);`.
class Joined {
public:
    Joined& operator<<(std::string_view part) {
        if (spilled_.empty() && size_ + part.size() <= sizeof buffer_) {
            part.copy(buffer_ + size_, part.size());
            size_ += part.size();
        } else {
            if (spilled_.empty()) {
                spilled_.assign(buffer_, size_);
            }
            spilled_.append(part);
        }
        return *this;
    }
    operator std::string_view() const {  // NOLINT: used as the text it holds
        return spilled_.empty() ? std::string_view(buffer_, size_) : std::string_view(spilled_);
    }

private:
    char buffer_[64];
    std::size_t size_ = 0;
    std::string spilled_;
};

}  // namespace corvalund
