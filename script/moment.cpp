/*
 * Turns a typed time of play into milliseconds and relates it to the clock of a replay. GameClock,
 * fed through add and told of Start, interpolates between its pairs to go from game time to clock
 * time and back. JournalTimes sums the waits of a journal, so that a clock time becomes a Cut and
 * the text between two Cuts can be written out; it stores offsets into the caller's text and reads
 * that text again when it writes.
 */
#include "script/moment.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "script/script_text.h"

namespace corvalund::script {

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// As parseDuration: far beyond any game, and far from overflowing the clock.
constexpr std::int64_t kMostDays = 366'000;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The cap on length keeps the value small enough that the callers can multiply it by kHour or kDay
// without overflow.
std::optional<std::int64_t> whole(std::string_view digits, std::size_t most) {
    if (digits.empty() || digits.size() > most) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// "HH:MM" or "HH:MM:SS", the hours of any length a game can last.
std::optional<std::int64_t> timeOfPlay(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    // Seven places are enough for the largest hours allowed below, 366,000 * 24 = 8,784,000.
    const auto hours = whole(text.substr(0, colon), 7);
    std::string_view rest = text.substr(colon + 1);
    const std::size_t second = rest.find(':');
    // Without a second colon this takes all of rest, and the seconds keep their 0.
    const auto minutes = whole(rest.substr(0, second), 2);
    std::optional<std::int64_t> seconds = 0;
    if (second != std::string_view::npos) {
        seconds = whole(rest.substr(second + 1), 2);
    }
    if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59 ||
        *hours > kMostDays * 24) {
        return std::nullopt;
    }
    return *hours * kHour + *minutes * kMinute + *seconds * kSecond;
}

}  // namespace

std::optional<Moment> parseMoment(std::string_view text) {
    text = trimmed(text);
    if (text == "end") {
        return Moment{true, 0};
    }
    // A colon marks a time of day, alone or after a day count; "2d" and "90m" have none and go to
    // parseDuration.
    if (text.find(':') != std::string_view::npos) {
        std::int64_t days = 0;
        const std::size_t blank = text.find_first_of(" \t");
        if (blank != std::string_view::npos) {
            const std::string_view first = text.substr(0, blank);
            if (!first.ends_with('d')) {
                return std::nullopt;
            }
            const auto n = whole(first.substr(0, first.size() - 1), 6);
            if (!n || *n > kMostDays) {
                return std::nullopt;
            }
            days = *n;
            // "1d 04:00" gives 86,400,000 + 14,400,000 = 100,800,000 ms. Trimmed again, as several
            // blanks may follow the days.
            text = trimmed(text.substr(blank));
        }
        const auto time = timeOfPlay(text);
        if (!time) {
            return std::nullopt;
        }
        return Moment{false, days * kDay + *time};
    }
    const auto ms = parseDuration(text);
    if (!ms) {
        return std::nullopt;
    }
    return Moment{false, *ms};
}

std::string momentText(std::int64_t gameMs) {
    // A negative time prints as Day 0, 00:00:00, and a part of a second is dropped.
    const std::int64_t s = std::max<std::int64_t>(gameMs, 0) / kSecond;
    char out[48];
    std::snprintf(out, sizeof out, "Day %lld, %02lld:%02lld:%02lld",
                  static_cast<long long>(s / 86400), static_cast<long long>(s / 3600 % 24),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return out;
}

// ---- the journal's lines in time -------------------------------------------------------

JournalTimes::JournalTimes(std::string_view text) : text_(text) {
    std::int64_t at = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t feed = text.find('\n', begin);
        if (feed == std::string_view::npos) {
            break;  // cut off: a replay drops it
        }
        std::string_view line = text.substr(begin, feed - begin);
        // The length counts the line feed, so neighbouring entries touch and text() can copy a run
        // of them as one slice.
        Line entry{begin, feed + 1 - begin, at, 0};
        if (line.starts_with("wait ")) {
            line.remove_prefix(5);
            const std::size_t end = line.find_last_not_of(" \t\r");
            const std::size_t first = line.find_first_not_of(" \t");
            if (end != std::string_view::npos && first != std::string_view::npos) {
                // A duration that does not parse counts as 0: the line stays in the list but takes
                // no time.
                entry.ms = parseDuration(line.substr(first, end - first + 1)).value_or(0);
            }
        }
        // For the three lines "press", "wait 500ms" and "ok", at is 0, 0 and 500, and end_ is 500.
        at += entry.ms;
        lines_.push_back(entry);
        begin = feed + 1;
    }
    end_ = at;
}

JournalTimes::Cut JournalTimes::cutAt(std::int64_t clockMs) const {
    // The first wait that ends after the moment; everything before it has played. The lines
    // end in the order of time, and the first to end after the moment is a wait (a line of
    // no duration plays where the one before it ended): found by halves, as a watched game
    // playing asks many times a second.
    auto after = std::partition_point(lines_.begin(), lines_.end(), [clockMs](const Line& line) {
        return line.at + line.ms <= clockMs;
    });
    // Matters for a moment before 0, where the search stops at the first line: lines of no
    // duration are passed over until a wait is found, and into is then held at 0.
    after = std::find_if(after, lines_.end(), [](const Line& line) { return line.ms > 0; });
    if (after == lines_.end()) {
        return {lines_.size(), 0};
    }
    return {static_cast<std::size_t>(after - lines_.begin()),
            std::max<std::int64_t>(clockMs - after->at, 0)};
}

std::int64_t JournalTimes::nextLineAfter(std::int64_t clockMs) const {
    // Strictly after: a line that plays at clockMs itself is skipped, so repeated calls with the
    // last result move forward.
    const auto next = std::partition_point(
        lines_.begin(), lines_.end(), [clockMs](const Line& line) { return line.at <= clockMs; });
    return next == lines_.end() ? end_ : next->at;
}

std::int64_t JournalTimes::clockAt(Cut cut) const {
    if (cut.line >= lines_.size()) {
        return end_;
    }
    return lines_[cut.line].at + cut.into;
}

void JournalTimes::text(Cut from, Cut to, std::string& out) const {
    auto waitLine = [&out](std::int64_t ms) {
        if (ms > 0) {
            out += "wait ";
            out += std::to_string(ms);
            out += "ms\n";
        }
    };
    // Both places lie in the same wait, so only the difference is written, and nothing when they
    // are equal. From must not come after to.
    if (from.line == to.line) {
        waitLine(to.into - from.into);
        return;
    }
    std::size_t line = from.line;
    if (from.into > 0) {
        // The rest of the wait that from cuts: from {1, 200} in a wait of 500 ms this writes "wait
        // 300ms", and a text that ended at {1, 200} closed with "wait 200ms", so the two add up to
        // the whole.
        waitLine(lines_[line].ms - from.into);
        ++line;
    }
    // After the step past a cut wait, line may equal to.line and even lines_.size(), where
    // lines_[line] does not exist.
    if (line < to.line) {
        const std::size_t begin = lines_[line].begin;
        const Line& last = lines_[to.line - 1];
        out.append(text_.substr(begin, last.begin + last.length - begin));
    }
    if (to.line < lines_.size()) {
        waitLine(to.into);
    }
}

// ---- game time against the clock -------------------------------------------------------

void GameClock::add(std::int64_t clockMs, std::int64_t gameMs) {
    // Lines played at the same moment share one pair that holds the last game time, so the clocks
    // in pairs_ strictly rise as long as the caller's clock never goes back.
    if (!pairs_.empty() && pairs_.back().clock == clockMs) {
        pairs_.back().game = gameMs;
        return;
    }
    pairs_.push_back({clockMs, gameMs});
}

std::int64_t GameClock::clockOf(std::int64_t gameMs) const {
    if (pairs_.empty()) {
        return 0;
    }
    // Without Start no game time can be placed, so the last clock heard stands in.
    if (!start_) {
        return pairs_.back().clock;
    }
    const auto after = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        return p.clock >= *start_ && p.game >= gameMs;
    });
    if (after == pairs_.end()) {
        return pairs_.back().clock;
    }
    // Start counts as a pair with game time 0, used when no recorded pair lies between it and
    // after.
    Pair before{*start_, 0};
    if (after != pairs_.begin() && std::prev(after)->clock >= *start_) {
        before = *std::prev(after);
    }
    // Nothing to interpolate: a game time of 0 or less gives Start itself. This also keeps run
    // above 0 for the division below.
    if (after->clock <= before.clock || gameMs <= before.game || after->game <= before.game) {
        return std::max(before.clock, gameMs <= before.game ? before.clock : after->clock);
    }
    // Within a wait game time runs at one pace.
    const std::int64_t span = after->clock - before.clock;
    const std::int64_t run = after->game - before.game;
    // Rounded up, so that the game has reached gameMs at the result. From {1000, 0} to {2000,
    // 3000}, game time 1000 gives 334 ms into the span; at 333 the game stands at only 999.
    const std::int64_t into = ((gameMs - before.game) * span + run - 1) / run;
    return std::min(before.clock + into, after->clock);
}

std::int64_t GameClock::gameOf(std::int64_t clockMs) const {
    const auto after = std::find_if(pairs_.begin(), pairs_.end(),
                                    [clockMs](const Pair& p) { return p.clock >= clockMs; });
    if (after == pairs_.end()) {
        // Past the last pair the game time stays at the last one recorded; it is not carried on at
        // the old pace.
        return pairs_.empty() ? 0 : pairs_.back().game;
    }
    if (after == pairs_.begin() || after->clock == clockMs) {
        return after->game;
    }
    const Pair& before = *std::prev(after);
    if (start_ && clockMs < *start_) {
        return 0;
    }
    // When Start falls between the two pairs, the pace is measured from Start. With Start at 1000
    // and pairs {900, 0} and {2000, 2000}, clock 1500 gives 1000; measured from 900 it would give
    // 1090.
    const Pair from = start_ && before.clock < *start_ ? Pair{*start_, 0} : before;
    return from.game + (after->game - from.game) * (clockMs - from.clock) /
                           std::max<std::int64_t>(after->clock - from.clock, 1);
}

}  // namespace corvalund::script
