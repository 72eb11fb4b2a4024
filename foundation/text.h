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

// True if the text is well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF, no truncated sequences).
bool isValidUtf8(std::string_view text);

}  // namespace corvalund
