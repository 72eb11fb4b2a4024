// One chart of the History window: the figures of one scale (gold and mana, say) as steps over
// game time, those of a game compared with it dashed beside them, the realm's events as marks in
// a lane under the time axis, and the value under the pointer. Wheel, drag and keys move the
// time view that every chart of the window shares.
#pragma once

#include <QChartView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/history/chart_lines.h"

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {

class EventFilter;
class TimeView;

// A game the charts draw: its history and who played it ("Bea of Lorn"), which the lines of a
// game compared are named after.
struct Drawn {
    const chronicle::History* history = nullptr;
    QString who;
};

class FigureChart final : public QChartView {
    Q_OBJECT

public:
    // The plan's figures of each game, the first game's solid and its events marked.
    FigureChart(const ChartPlan& plan, const std::vector<Drawn>& games, TimeView& view,
                const EventFilter& events, QWidget* parent = nullptr);

    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] QLineSeries* series(std::size_t i) const { return lines_[i].series; }
    [[nodiscard]] std::size_t seriesCount() const { return lines_.size(); }
    [[nodiscard]] const Figure& figure(std::size_t i) const { return lines_[i].figure; }
    [[nodiscard]] const chronicle::History& historyOf(std::size_t i) const {
        return *lines_[i].history;
    }
    // Whether the line is of a game compared.
    [[nodiscard]] bool compared(std::size_t i) const { return lines_[i].compared; }
    void setSeriesShown(std::size_t i, bool shown);

    // The time view, the samples or the events have changed: the lines, the axes, the marks
    // and the description follow (the lines of a chart out of view once it comes into view).
    void refresh();
    // Draws the lines now if they wait to come into view: a picture of every chart needs them.
    void drawIfStale();

    // What a screen reader says of the chart: "Gold and mana over 3 days 4 hours: gold from
    // 5000 to 31200, lowest 4000, highest 31200; ...", of the series shown, in the span shown.
    [[nodiscard]] QString description() const;
    // The line under the pointer: its time and the figures shown there; empty off the plot.
    [[nodiscard]] QString readout() const { return readout_; }
    // The time under the pointer, while it is over the plot.
    [[nodiscard]] std::optional<std::int64_t> pointerMs() const { return pointerMs_; }
    // The events whose marks are at the point, one a line; empty when none is.
    [[nodiscard]] QString eventsAt(QPoint at) const;
    // Where the marks go, under the time axis's labels.
    [[nodiscard]] QRectF lane() const;

    // The room left of the plot and right of it that the chart needs for its labels; the window
    // gives every chart the widest, so that their time axes line up.
    [[nodiscard]] std::pair<double, double> ownGutters() const;
    void setGutters(double left, double right);

    // Small: the window gives each chart the room there is.
    [[nodiscard]] QSize sizeHint() const override { return {400, 200}; }

signals:
    void readoutChanged(const QString& text);
    // The plot has moved within the chart: the gutters may need to be given again.
    void plotMoved();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A line's figures over the span shown, when it is shown.
    struct Shown {
        bool any = false;
        double first = 0;
        double last = 0;
        double low = 0;
        double high = 0;
    };
    struct Line {
        const chronicle::History* history;
        Figure figure;
        QLineSeries* series;
        bool compared;
        Shown shown;
        // A figure worked out from the history: its value at each sample, as last measured.
        std::vector<double> values;
        [[nodiscard]] double at(std::size_t sample) const;
    };

    void addLines(const ChartPlan& plan, const std::vector<Drawn>& games);
    [[nodiscard]] double xOf(std::int64_t ms) const;
    [[nodiscard]] std::int64_t msAt(double x) const;
    [[nodiscard]] bool inView() const;
    void drawLines();
    void measureLines();
    void fitValues();
    void fitTimeAxis();
    void placePlot();
    void point(std::optional<QPoint> at);

    const chronicle::History& history_;  // the game whose events are marked
    QString title_;
    TimeView& view_;
    const EventFilter& events_;
    std::vector<Line> lines_;
    QValueAxis* values_ = nullptr;
    QCategoryAxis* time_ = nullptr;
    double drawnWidth_ = 0;  // of the plot the lines were drawn for: 0 before it was laid out
    double axisWidth_ = 0;
    // The lines are not drawn for the span and samples shown: they wait for the chart to be seen.
    bool stale_ = true;
    // The margins the chart takes for itself, and what it was given beyond them.
    QMargins ownMargins_;
    double extraLeft_ = 0;
    double extraRight_ = 0;
    std::optional<std::int64_t> pointerMs_;
    std::optional<QPoint> dragFrom_;
    QString readout_;
    // The focus came by keys: the plot is framed, so that a keyboard player sees where + and
    // the arrows go.
    bool keyFocus_ = false;
};

}  // namespace corvalund::ui::history
