// What the History window's charts draw: each chart's figures (a column of the history, or a
// part of one worked out from it), and the points that draw a figure over a span of game time.
// A figure holds its value from one sample to the next: it is drawn as steps, a point at both
// ends of each step, so that a jump (gold after an order, a research level) is a jump.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/history/game_time.h"

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {

struct Figure {
    enum class Kind {
        Column,  // the column as the history holds it
        Rate,    // a column of income, as paid a minute over the ten minutes up to the sample
        Tax,     // of the gold income so reckoned, what the tax paid
        Mining,  // and what the mines paid
    };
    Kind kind = Kind::Column;
    std::size_t column = 0;
};

// The figure's name in a legend: "Gold", "Tax".
[[nodiscard]] QString figureName(const Figure& figure);
// The figure at a sample.
[[nodiscard]] double figureAt(const chronicle::History& history, std::size_t sample,
                              const Figure& figure);

struct ChartPlan {
    QString title;
    QString unit;  // what the value axis counts
    std::vector<Figure> figures;
};

// The charts of the window, in their order.
[[nodiscard]] const std::vector<ChartPlan>& chartPlans();

// The sample in force at ms: the last one taken at or before it; none before the first.
[[nodiscard]] std::optional<std::size_t> sampleAt(const chronicle::History& history,
                                                  std::int64_t ms);

// The samples that draw a span: from the one in force at its left edge to the first one past
// its right edge, so that the lines run to both edges. [first, end).
[[nodiscard]] std::pair<std::size_t, std::size_t> samplesOver(const chronicle::History& history,
                                                              Span span);

// The points (x in seconds of game time) that draw the figure over the span on a plot of that
// many pixel columns. Where the samples outnumber the columns four times, each column keeps its
// lowest and highest sample, and the line its first and last: the same line, drawn with two
// points a column.
[[nodiscard]] QList<QPointF> drawnPoints(const chronicle::History& history, const Figure& figure,
                                         Span span, double columns);
// The same, of a figure's values at each sample given.
[[nodiscard]] QList<QPointF> drawnPoints(const chronicle::History& history,
                                         const std::function<double(std::size_t)>& figureAt,
                                         Span span, double columns);

// The figure at every sample, worked out in one pass (a figure of income sums ten minutes).
[[nodiscard]] std::vector<double> figureValues(const chronicle::History& history,
                                               const Figure& figure);

}  // namespace corvalund::ui::history
