// Outside text as each destination shows it: a terminal never gets a raw control byte, and a
// window never gets a control character or a name that turns the direction of what follows.
#include "foundation/outside_text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvalund {
namespace {

// Spelled with escapes so the source stays ASCII.
const std::string kRlo = "\xE2\x80\xAE";  // U+202E RIGHT-TO-LEFT OVERRIDE
const std::string kRli = "\xE2\x81\xA7";  // U+2067 RIGHT-TO-LEFT ISOLATE
const std::string kFsi = "\xE2\x81\xA8";  // U+2068 FIRST STRONG ISOLATE
const std::string kPdi = "\xE2\x81\xA9";  // U+2069 POP DIRECTIONAL ISOLATE
const std::string kLineSeparator = "\xE2\x80\xA8";
const std::string kNextLine = "\xC2\x85";  // U+0085, a C1 control
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kWorld = "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";
const std::string kEAcute = "\xC3\xA9";
const std::string kFffd = "\xEF\xBF\xBD";

TEST(OutsideText, PrintedTextHoldsNoRawControlByte) {
    const struct {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"Vale", "Vale"},
        {"a\x1B[31mb", "a\\x1B[31mb"},
        {"bell\x07 del\x7F nul" + std::string(1, '\0'), "bell\\x07 del\\x7F nul\\x00"},
        {"two\nlines\r\tand a \\", "two\\nlines\\r\\tand a \\\\"},
        {"V" + kEAcute + "le" + kRlo, "V" + kEAcute + "le" + kRlo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(c.raw), c.shown) << c.shown;
    }
    // A message keeps its own backslashes; what is left raw in it is escaped as above.
    EXPECT_EQ(withoutControls("no screen \"a\\\\b\" in f\x1B\n"),
              "no screen \"a\\\\b\" in f\\x1B\\n");
}

TEST(OutsideText, DisplayedTextShowsControlsAsReplacementsAndIsolatesTurningWords) {
    const struct {
        std::string what;
        std::string raw;
        std::string shown;
    } cases[] = {
        {"plain", "Ann of Vale begins: 90 seconds", "Ann of Vale begins: 90 seconds"},
        {"accented", "V" + kEAcute + "le 5000", "V" + kEAcute + "le 5000"},
        {"controls", "a\x1B[31m\tb\x7F" + kNextLine + "c" + kLineSeparator,
         "a" + kFffd + "[31m" + kFffd + "b" + kFffd + kFffd + "c" + kFffd},
        {"not UTF-8",
         "V\xFF"
         "le",
         "V" + kFffd + "le"},
        {"an override ends with its word", "Spy report on " + kRlo + "elaV: 5000 gold",
         "Spy report on " + kFsi + kRlo + "elaV:" + kPdi + " 5000 gold"},
        {"a right-to-left name of two words is one run",
         "Ann of " + kShalom + " " + kWorld + " begins: 90",
         "Ann of " + kFsi + kShalom + " " + kWorld + kPdi + " begins: 90"},
        {"an isolate closed that was never opened", "to " + kPdi + "x 7",
         "to " + kFsi + kFffd + "x" + kPdi + " 7"},
        {"an isolate left open is closed", "to " + kRli + "x 7",
         "to " + kFsi + kRli + "x" + kPdi + kPdi + " 7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayed(c.raw), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace corvalund
