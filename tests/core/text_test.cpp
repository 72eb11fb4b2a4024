/*
 * Checks the text helpers: the digit test, lengths and cuts counted in UTF-16 units over UTF-8
 * strings, the encoding and validation of code points, and the short byte copy and comparison.
 * Tables pin chosen edges, while loops over whole ranges check properties that tie the helpers
 * together, such as a cut being measured again with the length function. The shared constants
 * supply characters of one and two units as well as broken sequences. The string helpers accept
 * broken input and count it byte by byte, and only the validator tells it apart.
 */
#include "foundation/text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace corvalund {
namespace {

// UTF-8 spelled with escapes so the source stays ASCII; keep them as separate literals.
const std::string kEAcute = "\xC3\xA9";            // U+00E9, 2 bytes
// A digit in Unicode but not in ASCII, as is the fullwidth one below, so the digit test must turn
// both down.
const std::string kArabicThree = "\xD9\xA3";       // U+0663, 2 bytes
const std::string kEuro = "\xE2\x82\xAC";          // U+20AC, 3 bytes
const std::string kFullwidthOne = "\xEF\xBC\x91";  // U+FF11, 3 bytes
const std::string kGrin = "\xF0\x9F\x98\x80";      // U+1F600, 4 bytes, a surrogate pair
// This is what encoding yields for a value that is no character, and it is itself valid UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";   // U+FFFD

// Malformed sequences, each byte of which counts as one unit.
const std::string kStrayFF = "\xFF";
// A lead byte that announces one more byte, with nothing after it.
const std::string kTruncatedTwo = "\xC3";
const std::string kTruncatedThree = "\xE2\x82";
// The slash fits in one byte, so spelling it in two, or in three as below, is not allowed in
// UTF-8.
const std::string kOverlongSlash = "\xC0\xAF";
const std::string kOverlongThree = "\xE0\x80\xAF";
// Encodes U+D800, half of a surrogate pair, which UTF-8 does not permit.
const std::string kSurrogate = "\xED\xA0\x80";
// Encodes U+110000, one past the last code point.
const std::string kAboveMax = "\xF4\x90\x80\x80";
const std::string kLoneContinuation = "\x80";
const std::string kFiveBytes = "\xF8\x88\x80\x80\x80";

// An empty string counts as all digits, since no character in it fails, so a caller that needs a
// number has to test for empty separately. Signs, spaces, a decimal point and a zero byte are all
// refused.
TEST(IsAllDigits, AsciiDigitsOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"0123456789", true},
        {"007", true},
        {"12a", false},
        {" 1", false},
        {"1 ", false},
        {"-1", false},
        {"1.5", false},
        {kArabicThree, false},
        {kFullwidthOne, false},
        {"1" + kEAcute, false},
        {std::string(1, '\0'), false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(isAllDigits(text), expected);
    }
}

// Characters up to U+FFFF count one whatever their byte length, and those above count two: "a",
// the four-byte character and "b" make 1 + 2 + 1 = 4. A broken sequence counts its bytes, so the
// two bytes of the cut-off euro sign give 2, where the whole sign gives 1.
TEST(Utf16Length, CountsCodeUnits) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"abc", 3},
        {kEAcute, 1},
        {kArabicThree, 1},
        {kEuro, 1},
        {kGrin, 2},
        {"a" + kGrin + "b", 4},
        {kEAcute + kEuro + kGrin, 4},
        {kStrayFF, 1},
        {kTruncatedTwo, 1},
        {kTruncatedThree, 2},
        {kOverlongSlash, 2},
        {kOverlongThree, 3},
        {kSurrogate, 3},
        {kAboveMax, 4},
        {kLoneContinuation, 1},
        {kFiveBytes, 5},
        {"a" + kTruncatedTwo + "b", 3},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(utf16Length(text), expected);
    }
}

// The limit is in units, not bytes, and a limit beyond the end returns the whole text. A pair is
// never split, so the result can be one unit shorter than asked. Broken bytes are units of their
// own and may be parted: one unit of the cut-off euro sign is its first byte.
TEST(Utf16Prefix, CutsOnCodePointBoundaries) {
    struct Case {
        std::string text;
        std::size_t units;
        std::string expected;
    };
    const std::string mixed = "a" + kGrin + "b";
    const std::vector<Case> cases = {
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"abc", 9, "abc"},
        {"", 3, ""},
        {mixed, 1, "a"},
        {mixed, 2, "a"},  // the pair does not fit in one unit
        {mixed, 3, "a" + kGrin},
        {mixed, 4, mixed},
        {kEAcute + kEAcute, 1, kEAcute},
        {kEuro + "x", 1, kEuro},
        {kStrayFF + "\xFE"
                    "a",
         2, kStrayFF + "\xFE"},
        {kTruncatedThree + "a", 1, "\xE2"},
        {"12345678", 6, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.units));
        EXPECT_EQ(utf16Prefix(c.text, c.units), c.expected);
    }
}

TEST(Utf16Prefix, IsTheLongestFittingPrefix) {
    const std::vector<std::string> texts = {"abc", kEAcute + kGrin + kEuro + "z" + kGrin,
                                            kGrin + kGrin, "a" + kStrayFF + kEuro};
    for (const std::string& text : texts) {
        // The range runs one past the full length, to cover a limit larger than the text.
        for (std::size_t units = 0; units <= utf16Length(text) + 1; ++units) {
            SCOPED_TRACE(text + " / " + std::to_string(units));
            const std::string prefix = utf16Prefix(text, units);
            ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0);
            ASSERT_LE(utf16Length(prefix), units);
            // Only valid text promises a valid prefix; broken bytes stay broken when cut.
            if (isValidUtf8(text)) {
                ASSERT_TRUE(isValidUtf8(prefix));
            }
            if (prefix.size() < text.size()) {
                // The next character (one unit, or two for a pair) must not have fitted.
                const std::string rest = text.substr(prefix.size());
                // Asking for one unit of what remains gives nothing only when a pair comes next,
                // so an empty result means that the next character needs two.
                const std::size_t next = utf16Prefix(rest, 1).empty() ? 2 : 1;
                // If the next character still fitted within the limit, the prefix was cut too
                // early.
                ASSERT_GT(utf16Length(prefix) + next, units);
            }
        }
    }
}

// The cases sit on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF and
// 0x10000. Both ends of the surrogate range and the first value past 0x10FFFF give the replacement
// character.
TEST(Utf8FromCodePoint, EncodesEveryLength) {
    const std::vector<std::pair<char32_t, std::string>> cases = {
        {U'A', "A"},
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, kEAcute},
        {0x663, kArabicThree},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, kEuro},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, kGrin},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, kReplacement},
        {0xDFFF, kReplacement},
        {0x110000, kReplacement},
    };
    for (const auto& [codePoint, expected] : cases) {
        SCOPED_TRACE(static_cast<unsigned long>(codePoint));
        EXPECT_EQ(utf8FromCodePoint(codePoint), expected);
    }
}

TEST(Utf8FromCodePoint, EveryScalarValueIsValidAndCountsRight) {
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates are skipped because they are not characters and encode as the replacement
        // instead.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            continue;
        }
        const std::string text = utf8FromCodePoint(codePoint);
        ASSERT_TRUE(isValidUtf8(text)) << static_cast<unsigned long>(codePoint);
        ASSERT_EQ(utf16Length(text), codePoint > 0xFFFF ? 2u : 1u);
    }
}

// The replacement character passes, so validity alone does not show whether an earlier conversion
// failed.
TEST(IsValidUtf8, RejectsMalformedSequences) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"abc", true},
        {kEAcute + kEuro + kGrin, true},
        {kReplacement, true},
        {kStrayFF, false},
        {kTruncatedTwo, false},
        {kTruncatedThree, false},
        {kOverlongSlash, false},
        {kOverlongThree, false},
        {kSurrogate, false},
        {kAboveMax, false},
        {kLoneContinuation, false},
        {kFiveBytes, false},
        {"a" + kTruncatedTwo, false},
        {kGrin.substr(0, 3), false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(isValidUtf8(text), expected);
    }
}

// The short-text copy and comparison take a different path for each range of lengths; every
// length up to past the last of them, overlapping either way, must do what memmove and
// memcmp do.
TEST(ShortBytes, MoveAndCompareAsTheCLibraryDoes) {
    std::string pattern(100, ' ');
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The characters run from '!' to 'z' and repeat after 90, so neighbours differ and a copy
        // that is off by one place shows up. '~' does not occur, which the comparison below relies
        // on.
        pattern[i] = static_cast<char>('!' + i % 90);
    }
    // The furthest byte read is 20 + 40 = 60 places in, well inside the 100, so no length runs
    // past the buffer.
    for (std::size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        for (const std::size_t from : {std::size_t{0}, std::size_t{3}, std::size_t{20}}) {
            // The offsets give moves in both directions and onto the same place: from 3 to 1 goes
            // down, from 3 to 9 goes up, and both overlap once the length is great enough.
            for (const std::size_t to : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
                std::string moved = pattern;
                std::string expected = pattern;
                moveBytes(moved.data() + to, moved.data() + from, n);
                std::memmove(expected.data() + to, expected.data() + from, n);
                // Whole strings are compared, so a byte written outside the n that were asked for
                // fails too.
                EXPECT_EQ(moved, expected) << "from " << from << " to " << to;
            }
        }
        const std::string a = pattern.substr(0, n);
        EXPECT_TRUE(sameBytes(a.data(), pattern.data(), n));
        for (std::size_t at = 0; at < n; ++at) {
            // One changed byte at each position in turn proves that no position is left out of the
            // comparison, including those where two block reads might meet. With n at 0 this loop
            // does not run, and only equality is checked.
            std::string b = a;
            b[at] = '~';
            EXPECT_FALSE(sameBytes(a.data(), b.data(), n)) << "differs at " << at;
        }
    }
}

}  // namespace
}  // namespace corvalund
