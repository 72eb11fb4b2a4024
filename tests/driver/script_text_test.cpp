// The small text rules of the script language: durations, times of day, escapes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "script/script_text.h"

namespace corvalund::script {
namespace {

// Pins the text rules that scripts rest on by calling the parsing and printing functions directly,
// with no driver or game. The parsers answer nullopt for text they refuse, and unescape also gives
// a reason through its error argument.
TEST(ScriptText, Durations) {
    // A bare number means seconds. Fractions of a millisecond are rounded, not cut: 0.0004s gives
    // 0 and 0.0006s gives 1. Well-formed text can still be refused for its size, as 99999999999d
    // is.
    const struct {
        const char* text;
        std::optional<std::int64_t> ms;
    } cases[] = {
        {"50ms", 50},
        {"121", 121'000},
        {"1.5s", 1'500},
        {"2m", 120'000},
        {"1h", 3'600'000},
        {"11d", 950'400'000},
        {"0", 0},
        {".5", 500},
        {"1.", 1'000},
        {"0.0004s", 0},
        {"0.0006s", 1},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"s", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1e3", std::nullopt},
        {"1 s", std::nullopt},
        {"5 ", std::nullopt},
        {"1sec", std::nullopt},
        {"+1", std::nullopt},
        {"99999999999d", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDuration(c.text), c.ms) << c.text;
    }
}

TEST(ScriptText, TimesOfDay) {
    EXPECT_EQ(parseTimeOfDay("00:00:00"), 0);
    EXPECT_EQ(parseTimeOfDay("23:59:59"), 86'399);
    for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12-00-00", "12:00"}) {
        EXPECT_EQ(parseTimeOfDay(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(formatTimeOfDay(86'399), "23:59:59");
    // Whole days drop out: of 90,061 seconds, 86,400 are one day and 3,661 are left, which is 1
    // hour, 1 minute and 1 second.
    EXPECT_EQ(formatTimeOfDay(86'400 + 3'661), "01:01:01");
}

TEST(ScriptText, EscapesGoBothWays) {
    std::string error;
    EXPECT_EQ(unescape("a\\sb\\tc\\nd\\re\\\\f", error),
              std::optional<std::string>("a b\tc\nd\re\\f"));
    EXPECT_EQ(escaped("a b\tc\nd\re\\f"), "a b\\tc\\nd\\re\\\\f");
    EXPECT_EQ(unescape("ends in \\", error), std::nullopt);
    EXPECT_EQ(unescape("\\x", error), std::nullopt);
    EXPECT_EQ(error, "unknown escape \\x");
}

}  // namespace
}  // namespace corvalund::script
