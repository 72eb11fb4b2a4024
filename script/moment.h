// Moments of a recorded game: a time of play as a player names it ("1d 04:00", "end"), the
// lines of a journal with the clock time each plays at, the journal cut at any moment, and
// game time against the clock as a replay found it. What `--until` cuts and a watched game
// jumps by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalund::script {

// A moment: game time since Start (a second of it a tick of the game's clock), or the end of
// the journal.
struct Moment {
    bool end = false;
    std::int64_t gameMs = 0;
};

// "3600" (seconds), a duration with its unit ("90m", "2h", "1.5d"), days with a time of day
// ("1d 04:00", "1d 04:00:30", "2d"), a time alone ("04:00", "04:00:30"), or "end".
std::optional<Moment> parseMoment(std::string_view text);
// "Day 1, 04:00:00": whole days of game time, then hours, minutes and seconds.
std::string momentText(std::int64_t gameMs);

// The lines of a journal and the clock time of each: a `wait` spans its duration, every other
// line plays at the moment the waits before it reach. A last line without its line feed is
// left out, as a replay leaves it out. The text is the caller's and outlives this.
class JournalTimes {
public:
    explicit JournalTimes(std::string_view text);

    // A place in the journal: lines [0, line) played, and `into` ms of the wait at `line`.
    struct Cut {
        std::size_t line = 0;
        std::int64_t into = 0;
        friend bool operator==(const Cut&, const Cut&) = default;
    };
    // Everything at or before the clock's moment played: the lines at it too, and the wait
    // that passes over it played up to it.
    [[nodiscard]] Cut cutAt(std::int64_t clockMs) const;
    [[nodiscard]] std::int64_t clockAt(Cut cut) const;
    // The clock of the first line that plays after the moment; the end when none is left.
    [[nodiscard]] std::int64_t nextLineAfter(std::int64_t clockMs) const;
    // The clock when the last line has played.
    [[nodiscard]] std::int64_t endMs() const { return end_; }
    [[nodiscard]] std::size_t lineCount() const { return lines_.size(); }
    // The line's clock time: where a wait starts.
    [[nodiscard]] std::int64_t lineAt(std::size_t line) const { return lines_[line].at; }

    // Appends the lines from one place to a later one, a wait cut by either as a wait of its
    // part, each line with its line feed.
    void text(Cut from, Cut to, std::string& out) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t length = 0;  // with its line feed
        std::int64_t at = 0;
        std::int64_t ms = 0;  // a wait's duration; 0 for every other line
    };

    std::string_view text_;
    std::vector<Line> lines_;
    std::int64_t end_ = 0;
};

// Game time against the clock, as a replay found it: a pair after every line played. Before
// Start game time stands at 0, and a clock cheat changes its pace at the line that cheats.
class GameClock {
public:
    // In the order played: the clock never goes back.
    void add(std::int64_t clockMs, std::int64_t gameMs);
    // The clock of Start, once the game has started.
    void started(std::int64_t clockMs) { start_ = clockMs; }
    [[nodiscard]] std::optional<std::int64_t> startMs() const { return start_; }

    // The first moment of the clock, from Start on, whose game time is at least gameMs; the
    // last one heard when the game never got that far (or never started).
    [[nodiscard]] std::int64_t clockOf(std::int64_t gameMs) const;
    // The game time of a moment of the clock.
    [[nodiscard]] std::int64_t gameOf(std::int64_t clockMs) const;

private:
    struct Pair {
        std::int64_t clock;
        std::int64_t game;
    };
    std::vector<Pair> pairs_;
    std::optional<std::int64_t> start_;
};

}  // namespace corvalund::script
