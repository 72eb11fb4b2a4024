/*
 * Keeps the visible stretch of game time, in milliseconds, within bounds while the player moves it
 * and the game grows. Each change works out a new span and hands it to show, which alone stores it
 * and signals, and only if it differs.
 */
#include "ui/history/time_view.h"

#include <algorithm>
#include <cmath>

namespace corvalund::ui::history {

namespace {

constexpr std::int64_t kNarrowest = 60'000;

}  // namespace

void TimeView::pick(Range range) {
    range_ = range;
    show(spanOf(range, lastMs_));
}

void TimeView::extendTo(std::int64_t ms) {
    if (ms <= lastMs_) {
        return;
    }
    // Judged against the old newest time, so before lastMs_ moves on.
    const bool atNewest = span_.to >= lastMs_;
    const std::int64_t width = span_.to - span_.from;
    const std::int64_t before = lastMs_;
    lastMs_ = ms;
    if (!atNewest) {
        return;
    }
    if (range_ == Range::WholeGame && span_.from == 0 && span_.to == spanOf(range_, before).to) {
        // The whole game, as picked, stays the whole game.
        show(spanOf(range_, ms));
    } else {
        // A view of 540000 to 600000 becomes 545000 to 605000 at 605000; one wider than the game
        // stays at 0.
        show({std::max<std::int64_t>(ms - width, 0), std::max(ms, width)});
    }
}

void TimeView::zoom(double factor, double anchor) {
    const auto width = static_cast<double>(span_.to - span_.from);
    const std::int64_t widest = std::max(lastMs_, kNarrowest);
    const std::int64_t wanted =
        std::clamp<std::int64_t>(std::llround(width * factor), kNarrowest, widest);
    const double at = static_cast<double>(span_.from) + width * std::clamp(anchor, 0.0, 1.0);
    auto from = static_cast<std::int64_t>(std::llround(at - static_cast<double>(wanted) * anchor));
    from = std::clamp<std::int64_t>(from, 0, std::max<std::int64_t>(widest - wanted, 0));
    show({from, from + wanted});
}

void TimeView::pan(std::int64_t ms) {
    const std::int64_t width = span_.to - span_.from;
    const std::int64_t latest = std::max(lastMs_, width);
    // latest is at least the width, so the upper bound cannot fall below 0, as std::clamp needs.
    const std::int64_t from = std::clamp<std::int64_t>(span_.from + ms, 0, latest - width);
    show({from, from + width});
}

void TimeView::show(Span span) {
    if (span.from == span_.from && span.to == span_.to) {
        return;
    }
    span_ = span;
    emit changed();
}

}  // namespace corvalund::ui::history
