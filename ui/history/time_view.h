// The stretch of game time the History window's charts show, shared by all of them: a range the
// player picks (the last hour, the last day, the whole game), and zoom and pan within the game.
// The charts follow the newest sample while their right edge is at it.
#pragma once

#include <QObject>

#include <cstdint>

#include "ui/history/game_time.h"

namespace corvalund::ui::history {

class TimeView final : public QObject {
    Q_OBJECT

public:
    explicit TimeView(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] Span span() const { return span_; }
    [[nodiscard]] Range range() const { return range_; }
    // The time of the newest sample.
    [[nodiscard]] std::int64_t lastMs() const { return lastMs_; }

    // Shows the range, from its newest sample.
    void pick(Range range);
    // Back to the range picked (Home).
    void reset() { pick(range_); }
    // The newest sample is now at ms: a view that reached the old one moves along with it.
    void extendTo(std::int64_t ms);
    // Narrower (factor below 1) or wider around the time at `anchor`, a fraction of the span
    // from its left edge; never narrower than a minute, nor wider than the game.
    void zoom(double factor, double anchor = 0.5);
    // Later (positive) or earlier by ms, within the game.
    void pan(std::int64_t ms);

signals:
    void changed();

private:
    void show(Span span);

    Span span_{0, 60'000};
    Range range_ = Range::WholeGame;
    std::int64_t lastMs_ = 0;
};

}  // namespace corvalund::ui::history
