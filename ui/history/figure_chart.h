// One chart of the History window: the figures of one scale (gold and mana, say) as lines over
// game time, the realm's events as marks on the time axis, and the value under the pointer.
// Wheel, drag and keys move the time view that every chart of the window shares.
#pragma once

#include <QChartView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {

class TimeView;

class FigureChart final : public QChartView {
    Q_OBJECT

public:
    // The columns of the history this chart draws, under its title.
    FigureChart(const chronicle::History& history, std::vector<std::size_t> columns,
                const QString& title, TimeView& view, QWidget* parent = nullptr);

    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] const std::vector<std::size_t>& columns() const { return columns_; }
    [[nodiscard]] QLineSeries* series(std::size_t i) const { return series_[i]; }
    [[nodiscard]] std::size_t seriesCount() const { return series_.size(); }
    void setSeriesShown(std::size_t i, bool shown);

    // The time view, the samples or the events have changed: the lines, the axes, the marks
    // and the description follow.
    void refresh();

    // What a screen reader says of the chart: "Gold and mana over 3 days 4 hours: gold from
    // 5000 to 31200, mana from 5000 to 5000", of the series shown, in the span shown.
    [[nodiscard]] QString description() const;
    // The line under the pointer: its time and the figures shown there; empty off the plot.
    [[nodiscard]] QString readout() const { return readout_; }
    // The events whose marks are at the point, one a line; empty when none is.
    [[nodiscard]] QString eventsAt(QPoint at) const;

signals:
    void readoutChanged(const QString& text);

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

private:
    [[nodiscard]] std::optional<std::size_t> sampleAt(std::int64_t ms) const;
    [[nodiscard]] double xOf(std::int64_t ms) const;
    // The samples the lines draw: [first, end).
    [[nodiscard]] std::pair<std::size_t, std::size_t> samplesShown() const;
    void drawLines();
    void fitValues();
    void fitTimeAxis();
    void point(std::optional<QPoint> at);

    const chronicle::History& history_;
    std::vector<std::size_t> columns_;
    QString title_;
    TimeView& view_;
    std::vector<QLineSeries*> series_;
    QValueAxis* values_ = nullptr;
    QCategoryAxis* time_ = nullptr;
    double drawnWidth_ = 0;
    std::optional<std::int64_t> pointerMs_;
    std::optional<QPoint> dragFrom_;
    QString readout_;
    // The focus came by keys: the plot is framed, so that a keyboard player sees where + and
    // the arrows go.
    bool keyFocus_ = false;
};

}  // namespace corvalund::ui::history
