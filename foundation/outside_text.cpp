/*
 * Turns text from outside into text fit for one destination: escaped ASCII for a terminal or a
 * file line, replacement characters and isolates for a window. The escaping functions work byte by
 * byte and let bytes from 0x80 up pass, while displayed decodes to code points first, because C1
 * controls and text direction can only be judged there. It then groups the characters into words
 * and wraps runs of direction-turning words. Nothing is kept between calls.
 */
#include "foundation/outside_text.h"

#include <unicode/uchar.h>

#include <vector>

#include "foundation/text.h"

namespace corvalund {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kFirstStrongIsolate = U'\u2068';
constexpr char32_t kPopIsolate = U'\u2069';

// Bytes from 0x80 up do not count, as in UTF-8 they are pieces of longer characters; isControl
// judges those after decoding.
bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Two digits are written for every byte, high half first: 0x1B gives 1 and 11, so \x1B.
void appendHex(std::string& out, char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'\u2028' || c == U'\u2029';
}

// Whether the character can turn the direction of the text around it.
bool turnsDirection(char32_t c) {
    // ASCII holds no right-to-left letter and no directional formatting, so the table lookup is
    // spared.
    if (c < 0x80) {
        return false;
    }
    switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_ARABIC_NUMBER:
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_POP_DIRECTIONAL_FORMAT:
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
        case U_POP_DIRECTIONAL_ISOLATE:
            return true;
        default:
            return false;
    }
}

bool opensIsolate(char32_t c) {
    return c == U'\u2066' || c == U'\u2067' || c == kFirstStrongIsolate;
}

// A word's characters, controls already replaced; the words are what lies between spaces.
struct Word {
    std::size_t from = 0;
    std::size_t to = 0;
    bool turns = false;
};

}  // namespace

// Cuts the text at each control byte other than LF, CR and tab; the stretches between go through
// appendOneLine and the cutting byte through appendHex. For a, ESC, b that is a, then \x1B, then
// b.
void appendPrinted(std::string& out, std::string_view text) {
    std::size_t from = 0;
    // Runs one step past the end so that the last stretch is written too; hence the size checks
    // before text[i] is read.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() &&
            (!isControlByte(text[i]) || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) {
            continue;
        }
        appendOneLine(out, text.substr(from, i - from));
        if (i < text.size()) {
            appendHex(out, text[i]);
        }
        from = i + 1;
    }
}

std::string printed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendPrinted(out, text);
    return out;
}

std::string withoutControls(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (isControlByte(c)) {
            appendHex(out, c);
        } else {
            out += c;
        }
    }
    return out;
}

// Works in three passes: decode with controls replaced, mark the words that turn direction, then
// copy everything out with isolates around the runs of such words.
std::string displayed(std::string_view text) {
    bool plain = true;
    for (const char c : text) {
        if (isControlByte(c) || static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain) {
        return std::string(text);
    }
    std::u32string chars;
    chars.reserve(text.size());
    // The loop has no step of its own: nextCodePoint moves i past what it read.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        // Replacing the paragraph separator here matters for the isolates below, since an
        // isolate's effect ends with its paragraph.
        chars += isControl(c) ? kReplacement : c;
    }
    // The offsets in a Word count code points in chars, not bytes of text.
    std::vector<Word> words;
    for (std::size_t i = 0; i < chars.size();) {
        if (chars[i] == U' ') {
            ++i;
            continue;
        }
        Word word{i, i, false};
        for (; i < chars.size() && chars[i] != U' '; ++i) {
            word.turns = word.turns || turnsDirection(chars[i]);
        }
        word.to = i;
        words.push_back(word);
    }
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    const auto copy = [&](std::size_t to) {
        for (; at < to; ++at) {
            out += utf8FromCodePoint(chars[at]);
        }
    };
    for (std::size_t w = 0; w < words.size();) {
        if (!words[w].turns) {
            ++w;
            continue;
        }
        std::size_t last = w;
        // Neighbouring turning words share one isolate, spaces included. In an isolate each, two
        // Hebrew words would stand in the order of the surrounding left-to-right text.
        while (last + 1 < words.size() && words[last + 1].turns) {
            ++last;
        }
        copy(words[w].from);
        out += utf8FromCodePoint(kFirstStrongIsolate);
        // Inside, an isolate closed that was not opened there would close this one early, and
        // one left open would run on past it; embeddings end at its close on their own.
        int open = 0;
        // The loop stops at the end of the run's last word, so the space after it is left outside
        // the isolate for the next copy.
        for (; at < words[last].to; ++at) {
            const char32_t c = chars[at];
            if (opensIsolate(c)) {
                ++open;
            } else if (c == kPopIsolate) {
                if (open == 0) {
                    out += utf8FromCodePoint(kReplacement);
                    continue;
                }
                --open;
            }
            out += utf8FromCodePoint(c);
        }
        // Closes what the run left open before the run's own close: a word with one unclosed
        // U+2067 ends in two U+2069.
        for (; open > 0; --open) {
            out += utf8FromCodePoint(kPopIsolate);
        }
        out += utf8FromCodePoint(kPopIsolate);
        w = last + 1;
    }
    copy(chars.size());
    return out;
}

}  // namespace corvalund
