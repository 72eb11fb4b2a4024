// Game time as the History window writes it: the axis in game days and hours, the time under
// the pointer, a span in words for a screen reader, and the ranges a player picks.
#pragma once

#include <cstdint>
#include <string>

namespace corvalund::ui::history {

// "2d 04:13:20": days, then hours, minutes and seconds of game time since Start.
std::string clockText(std::int64_t ms);

// The spacing of the time axis's ticks for a span shown: a step of the ladder 1 s, 5 s, 15 s,
// 30 s, 1 min, 5 min, 15 min, 30 min, 1 h, 3 h, 6 h, 12 h, 1 d, 2 d, 5 d, the smallest that
// leaves at most `most` steps in the span.
std::int64_t tickStep(std::int64_t spanMs, int most);

// The label of a tick at ms, as precise as its step needs: "1d 06h" for steps of an hour or
// more, "1d 06:15" for steps of a minute or more, "1d 06:15:30" below.
std::string tickLabel(std::int64_t ms, std::int64_t stepMs);

// A span in words, its two largest units: "3 days 4 hours", "1 day", "2 hours 5 minutes",
// "45 seconds", "0 seconds".
std::string spokenSpan(std::int64_t ms);

enum class Range { LastHour, LastDay, WholeGame };

struct Span {
    std::int64_t from = 0;
    std::int64_t to = 0;
};

// The span a range shows when the newest sample is at lastMs: the last hour or day of it (from
// Start if the game is younger), or the whole game. Never empty: a game of one sample shows
// its first minute.
Span spanOf(Range range, std::int64_t lastMs);

}  // namespace corvalund::ui::history
