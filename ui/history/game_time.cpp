/*
 * Converts game time in milliseconds into text and into the time axis's spacing and limits. The
 * text functions first cut a time into days, hours, minutes and seconds with one shared helper,
 * then format the parts; the tick functions work as a pair, one choosing a step and the other
 * using a step to decide how precise a label is. Nothing here keeps state.
 */
#include "ui/history/game_time.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace corvalund::ui::history {

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

// A negative time counts as zero, and the fraction of a second is cut, not rounded: 93784999 ms
// becomes 93784 s, which is 1 day, 2 hours, 3 minutes and 4 seconds.
Parts split(std::int64_t ms) {
    const std::int64_t s = std::max<std::int64_t>(ms, 0) / kSecond;
    return {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
}

std::string counted(std::int64_t n, const char* unit) {
    return std::to_string(n) + ' ' + unit + (n == 1 ? "" : "s");
}

}  // namespace

std::string clockText(std::int64_t ms) {
    const Parts p = split(ms);
    // Even the largest 64-bit time has only 12 digits of days, so the text always fits.
    char out[40];
    std::snprintf(out, sizeof out, "%lldd %02lld:%02lld:%02lld", static_cast<long long>(p.days),
                  static_cast<long long>(p.hours), static_cast<long long>(p.minutes),
                  static_cast<long long>(p.seconds));
    return out;
}

std::int64_t tickStep(std::int64_t spanMs, int most) {
    static constexpr std::array<std::int64_t, 15> kLadder = {
        kSecond,     5 * kSecond,  15 * kSecond, 30 * kSecond, kMinute,
        5 * kMinute, 15 * kMinute, 30 * kMinute, kHour,        3 * kHour,
        6 * kHour,   12 * kHour,   kDay,         2 * kDay,     5 * kDay};
    // The ladder must stay in ascending order, because the first step that fits is returned. One
    // day with at most 8 steps gives 3 hours, since 8 times 3 hours just covers it.
    for (const std::int64_t step : kLadder) {
        if (spanMs <= step * std::max(most, 1)) {
            return step;
        }
    }
    // A span too long for the ladder still gets 5 days, so it can hold more than `most` steps: 60
    // days with a limit of 8 gives 12.
    return kLadder.back();
}

std::string tickLabel(std::int64_t ms, std::int64_t stepMs) {
    const Parts p = split(ms);
    char out[40];
    const auto d = static_cast<long long>(p.days);
    const auto h = static_cast<long long>(p.hours);
    const auto m = static_cast<long long>(p.minutes);
    if (stepMs >= kHour) {
        std::snprintf(out, sizeof out, "%lldd %02lldh", d, h);
    } else if (stepMs >= kMinute) {
        std::snprintf(out, sizeof out, "%lldd %02lld:%02lld", d, h, m);
    } else {
        std::snprintf(out, sizeof out, "%lldd %02lld:%02lld:%02lld", d, h, m,
                      static_cast<long long>(p.seconds));
    }
    return out;
}

std::string spokenSpan(std::int64_t ms) {
    const Parts p = split(ms);
    const std::array<std::pair<std::int64_t, const char*>, 4> units = {
        {{p.days, "day"}, {p.hours, "hour"}, {p.minutes, "minute"}, {p.seconds, "second"}}};
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].first == 0) {
            continue;
        }
        std::string said = counted(units[i].first, units[i].second);
        // Only the unit directly below the first is added, and a zero there ends the text: 1 day,
        // 0 hours and 5 minutes reads "1 day".
        if (i + 1 < units.size() && units[i + 1].first != 0) {
            said += ' ' + counted(units[i + 1].first, units[i + 1].second);
        }
        return said;
    }
    return "0 seconds";
}

Span spanOf(Range range, std::int64_t lastMs) {
    const std::int64_t last = std::max<std::int64_t>(lastMs, 0);
    std::int64_t from = 0;
    switch (range) {
        case Range::LastHour:
            from = last - kHour;
            break;
        case Range::LastDay:
            from = last - kDay;
            break;
        case Range::WholeGame:
            break;
    }
    Span span{std::max<std::int64_t>(from, 0), last};
    // Reached only when the newest sample is at zero.
    if (span.to <= span.from) {
        span.to = span.from + kMinute;
    }
    return span;
}

}  // namespace corvalund::ui::history
