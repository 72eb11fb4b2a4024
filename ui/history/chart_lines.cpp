/*
 * Turns the samples of a history into the points of the charts' lines. A Figure pairs a column's
 * index with a way of reading it, and chartPlans groups figures into charts. To draw one,
 * drawnPoints has samplesOver find the samples of the span through sampleAt's binary search, then
 * emits steps or, for too many samples, a thinned line. Income is averaged over a window, for one
 * sample in figureAt and in a single sweep in figureValues; both must keep the same window and
 * rounding. The searches and windows rely on samples standing in order of time.
 */
#include "ui/history/chart_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "chronicle/history.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kRateWindowMs = 10 * kMinuteMs;
// A pixel column keeps at most its first, lowest, highest and last sample.
constexpr double kSamplesAColumn = 4;

// A name that matches no column yields 0, the index of the first column, with no error, so the
// names in chartPlans must be spelt as the history spells them.
std::size_t columnNamed(std::string_view name) {
    const auto& all = chronicle::columns();
    for (std::size_t c = 0; c < all.size(); ++c) {
        if (all[c].name == name) {
            return c;
        }
    }
    return 0;
}

Figure column(std::string_view name) {
    return {Figure::Kind::Column, columnNamed(name)};
}

Figure part(Figure::Kind kind, std::string_view name) {
    return {kind, columnNamed(name)};
}

// Of a sample's column of income, what was paid a minute over the ten minutes up to it (or
// since Start, when that is nearer). The income is summed into each sample since the one
// before, a minute or the part of one before an event, and the timers that pay it do not keep
// to the minutes: some minutes get two payments, some none, and the average tells the rate.
template <typename Paid>
double paidAMinuteTo(const chronicle::History& history, std::size_t sample, Paid paid) {
    const std::int64_t to = history.sampleMs(sample);
    // The window is open at its left end, closed at its right, and cut off at 0. At 25 minutes it
    // takes the samples after 15 and up to 25; at 4 minutes it starts at 0 and the sum is divided
    // by 4, not 10.
    const std::int64_t from = std::max<std::int64_t>(to - kRateWindowMs, 0);
    double sum = 0;
    for (std::size_t s = sample + 1; s-- > 0 && history.sampleMs(s) > from;) {
        sum += paid(s);
    }
    // At least one minute is counted, which avoids a division by zero at Start and keeps an early
    // sample from being blown up: 20 paid by 0:30 reads as 20 a minute, not 40.
    const double minutes = static_cast<double>(std::max(to - from, kMinuteMs)) / kMinuteMs;
    return std::round(sum / minutes);
}

// What a figure of income adds to the sum at a sample.
double paidAt(const chronicle::History& history, std::size_t s, const Figure& figure) {
    switch (figure.kind) {
        case Figure::Kind::Tax:
            return history.taxIncome(s);
        case Figure::Kind::Mining:
            // Mining is what the tax leaves of the column, so the two add up to the whole until
            // they are rounded separately: at two minutes, 5 of tax and 5 of mining show as 3 and
            // 3 beside a rate of 5.
            return history.value(s, figure.column) - history.taxIncome(s);
        case Figure::Kind::Column:
        case Figure::Kind::Rate:
            break;
    }
    return history.value(s, figure.column);
}

}  // namespace

QString figureName(const Figure& figure) {
    switch (figure.kind) {
        case Figure::Kind::Tax:
            return QStringLiteral("Tax");
        case Figure::Kind::Mining:
            return QStringLiteral("Mining");
        case Figure::Kind::Column:
        case Figure::Kind::Rate:
            break;
    }
    return qstr(std::string(chronicle::columns()[figure.column].title));
}

double figureAt(const chronicle::History& history, std::size_t sample, const Figure& figure) {
    switch (figure.kind) {
        case Figure::Kind::Column:
            return history.value(sample, figure.column);
        case Figure::Kind::Rate:
            return paidAMinuteTo(history, sample,
                                 [&](std::size_t s) { return history.value(s, figure.column); });
        case Figure::Kind::Tax:
            return paidAMinuteTo(history, sample,
                                 [&](std::size_t s) { return history.taxIncome(s); });
        case Figure::Kind::Mining:
            return paidAMinuteTo(history, sample, [&](std::size_t s) {
                return history.value(s, figure.column) - history.taxIncome(s);
            });
    }
    return 0;
}

const std::vector<ChartPlan>& chartPlans() {
    using K = Figure::Kind;
    static const std::vector<ChartPlan> plans{
        {QStringLiteral("Gold and mana"),
         QStringLiteral("gold, mana"),
         {column("gold"), column("mana")}},
        {QStringLiteral("People and jobs"),
         QStringLiteral("people"),
         {column("people"), column("employed"), column("jobless"), column("jobs")}},
        {QStringLiteral("Military, miners and gatherers"),
         QStringLiteral("people"),
         {column("military"), column("miners"), column("gatherers")}},
        {QStringLiteral("Homes, workplaces and surveyors"),
         QStringLiteral("count"),
         {column("homes"), column("workplaces"), column("other_jobs"), column("surveyors")}},
        {QStringLiteral("Income"),
         QStringLiteral("a minute"),
         {part(K::Rate, "gold_income"), part(K::Tax, "gold_income"), part(K::Mining, "gold_income"),
          part(K::Rate, "mana_income")}},
        {QStringLiteral("Research"),
         QStringLiteral("points"),
         {column("mana_strength"), column("mining_efficiency")}},
        {QStringLiteral("Rating and unemployment"),
         QStringLiteral("rating, %"),
         {column("rating"), column("unemployment_rate")}},
        {QStringLiteral("Mail sent"),
         QStringLiteral("sent"),
         {column("letters"), column("parcels")}},
    };
    return plans;
}

std::optional<std::size_t> sampleAt(const chronicle::History& history, std::int64_t ms) {
    std::size_t lo = 0;
    std::size_t hi = history.sampleCount();
    // Samples before lo are at or before ms, those from hi on are later. With samples at 0, 60000
    // and 120000 and ms 90000, lo goes to 2, then hi to 2, and the answer is sample 1.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (history.sampleMs(mid) <= ms) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo == 0 ? std::nullopt : std::optional<std::size_t>(lo - 1);
}

std::pair<std::size_t, std::size_t> samplesOver(const chronicle::History& history, Span span) {
    const std::size_t count = history.sampleCount();
    const std::size_t first = sampleAt(history, span.from).value_or(0);
    const std::optional<std::size_t> last = sampleAt(history, span.to);
    // The span ends before the first sample: that sample alone is given, or an empty range when
    // the history has none.
    if (!last) {
        return {0, std::min<std::size_t>(1, count)};
    }
    // One of the two added makes the end exclusive, the other takes in the sample past the right
    // edge. Samples at 0, 60, 120 and 180 s and a span of 70 to 130 s give [1, 4).
    return {first, std::min(*last + 2, count)};
}

std::vector<double> figureValues(const chronicle::History& history, const Figure& figure) {
    const std::size_t count = history.sampleCount();
    std::vector<double> values(count);
    if (figure.kind == Figure::Kind::Column) {
        for (std::size_t s = 0; s < count; ++s) {
            values[s] = history.value(s, figure.column);
        }
        return values;
    }
    // The ten minutes' sum slides along the samples: each comes in once and goes out once.
    double sum = 0;
    // Moves forward only, and what it passes is taken out through the same paidAt that put it in.
    // A sample exactly at the window's left end goes out, as in paidAMinuteTo.
    std::size_t oldest = 0;
    for (std::size_t s = 0; s < count; ++s) {
        const std::int64_t to = history.sampleMs(s);
        const std::int64_t from = std::max<std::int64_t>(to - kRateWindowMs, 0);
        sum += paidAt(history, s, figure);
        for (; history.sampleMs(oldest) <= from; ++oldest) {
            sum -= paidAt(history, oldest, figure);
        }
        const double minutes = static_cast<double>(std::max(to - from, kMinuteMs)) / kMinuteMs;
        values[s] = std::round(sum / minutes);
    }
    return values;
}

QList<QPointF> drawnPoints(const chronicle::History& history, const Figure& figure, Span span,
                           double columns) {
    if (figure.kind == Figure::Kind::Column) {
        return drawnPoints(
            history, [&](std::size_t s) { return history.value(s, figure.column); }, span, columns);
    }
    // Worked out over the whole history, because the window of a sample at the span's left edge
    // reaches back before the span.
    const std::vector<double> values = figureValues(history, figure);
    return drawnPoints(
        history, [&](std::size_t s) { return values[s]; }, span, columns);
}

QList<QPointF> drawnPoints(const chronicle::History& history,
                           const std::function<double(std::size_t)>& figureAt, Span span,
                           double columns) {
    const auto [first, end] = samplesOver(history, span);
    QList<QPointF> points;
    if (first >= end) {
        return points;
    }
    const auto secondsOf = [&](std::size_t s) {
        return static_cast<double>(history.sampleMs(s)) / kMsPerSecond;
    };
    const bool thin = static_cast<double>(end - first) > kSamplesAColumn * columns;
    // Each sample's value holds until the next: a change is a step, drawn at its sample. Thinned,
    // the points of a pixel column draw it whole without the steps' corners.
    const auto add = [&](std::size_t s, double v) {
        // At a change the old value is first carried to the new sample's time: 5 at 60 s and 8 at
        // 120 s draw (60, 5), (120, 5), (120, 8). Equal neighbours need no corner.
        if (!thin && !points.isEmpty() && points.back().y() != v) {
            points.append(QPointF(secondsOf(s), points.back().y()));
        }
        points.append(QPointF(secondsOf(s), v));
    };
    if (!thin) {
        points.reserve(static_cast<qsizetype>(2 * (end - first)));
        for (std::size_t s = first; s < end; ++s) {
            add(s, figureAt(s));
        }
        return points;
    }
    points.reserve(static_cast<qsizetype>(kSamplesAColumn * columns) + 4);
    const double perMs =
        columns / static_cast<double>(std::max<std::int64_t>(span.to - span.from, 1));
    // Rounds down, not toward zero: the sample in force at the left edge can lie before it, and
    // half a column before it must fall in column -1 instead of joining column 0.
    const auto columnOf = [&](std::size_t s) {
        return static_cast<std::int64_t>(
            std::floor(static_cast<double>(history.sampleMs(s) - span.from) * perMs));
    };
    std::size_t s = first;
    while (s < end) {
        const std::int64_t column = columnOf(s);
        std::array<std::pair<std::size_t, double>, 4> kept;
        kept.fill({s, figureAt(s)});
        std::size_t next = s + 1;
        for (; next < end && columnOf(next) == column; ++next) {
            const double v = figureAt(next);
            if (v < kept[1].second) {
                kept[1] = {next, v};
            }
            if (v > kept[2].second) {
                kept[2] = {next, v};
            }
            kept[3] = {next, v};
        }
        // Put in order of time so the line does not run backwards, and so that repeats of one
        // sample stand next to each other for the check on added.
        if (kept[1].first > kept[2].first) {
            std::swap(kept[1], kept[2]);
        }
        // A column's lowest and highest draw it; the line's ends are its first and last sample.
        const bool edge[4] = {s == first, false, false, next == end};
        // No kept sample has the index end, so the first candidate passes. For values 5, 9, 2, 6
        // in a middle column, 9 and then 2 are drawn; a flat one gives a single point.
        std::size_t added = end;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if ((k == 1 || k == 2 || edge[k]) && kept[k].first != added) {
                add(kept[k].first, kept[k].second);
                added = kept[k].first;
            }
        }
        s = next;
    }
    return points;
}

}  // namespace corvalund::ui::history
