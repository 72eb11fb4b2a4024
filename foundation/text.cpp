/*
 * Walks UTF-8 text one sequence at a time, with sequenceLength as the single judge of what is well
 * formed. Lengths are counted in UTF-16 units, and a malformed byte counts as one unit, so damaged
 * text still gets a length and a prefix. The decoder turns such a byte into U+FFFD, while
 * isValidUtf8 rejects the whole text.
 */
#include "foundation/text.h"

#include <algorithm>

namespace corvalund {

namespace {

// The byte length of the well-formed UTF-8 sequence starting at text[i], or 0 if none does.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;  // anything below is an overlong form
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;  // a continuation byte or 0xF8..0xFF cannot start a sequence
    }
    // Compared with what remains, as a sequence cut off by the end of the text must not be read
    // past it. Callers keep i below the size.
    if (text.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The bytes C0 80 decode to 0, below 0x80, and are refused as overlong; F4 90 80 80 gives
    // 0x110000, beyond the last code point.
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

// One step through a text: a whole sequence, or a single stray byte counted as one unit.
struct Step {
    std::size_t bytes;
    std::size_t units;
};

Step stepAt(std::string_view text, std::size_t i) {
    const std::size_t length = sequenceLength(text, i);
    // Stepping a single byte after a failure lets the walk pick up again at the next well-formed
    // sequence.
    if (length == 0) {
        return {1, 1};
    }
    return {length, length == 4 ? std::size_t{2} : std::size_t{1}};  // 4 bytes: surrogate pair
}

}  // namespace

bool isAllDigits(std::string_view text) {
    // An empty text passes, as no character fails the test; callers that need a digit must check
    // for that.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // most texts: ASCII, one unit a byte
            ++units;
            ++i;
            continue;
        }
        const Step step = stepAt(utf8, i);
        units += step.units;
        i += step.bytes;
    }
    return units;
}

std::string utf16Prefix(std::string_view utf8, std::size_t units) {
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Step step = stepAt(utf8, i);
        // Stops before a sequence that does not fit whole, so a surrogate pair is not split: "a"
        // and a 4-byte character cut to 2 units leave "a", since 1 + 2 exceeds 2.
        if (used + step.units > units) {
            break;
        }
        used += step.units;
        i += step.bytes;
    }
    return std::string(utf8.substr(0, i));
}

char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const std::size_t length = sequenceLength(text, i);
    if (length == 0) {
        // The index moves on even here, so a loop over the text comes to its end. On entry i must
        // be below the size.
        ++i;
        return U'\uFFFD';
    }
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (length == 1) {
        return lead;
    }
    // The shift leaves the lead byte's payload: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC. The continuation bytes were already checked by
    // sequenceLength.
    char32_t codePoint = lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i++]) & 0x3FU);
    }
    return codePoint;
}

std::string utf8FromCodePoint(char32_t codePoint) {
    // Surrogates and values past the last code point have no UTF-8 form, so the replacement
    // character is written instead.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = 0xFFFD;
    }
    std::string out;
    const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        // The high bits go into the lead byte and six into each byte after it: U+00E9 becomes C3
        // A9.
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
    return out;
}

void appendOneLine(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                // Doubled so that a backslash followed by "n" in the text stays distinct from an
                // escaped line feed.
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

void Joined::spill(std::string_view part) {
    // The first spill copies what the buffer holds, so the earlier parts stay in front; later ones
    // are only appended.
    if (spilled_.empty()) {
        spilled_.assign(buffer_, size_);
    }
    spilled_.append(part);
}

}  // namespace corvalund
