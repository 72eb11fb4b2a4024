#include "ui/history/figure_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "foundation/outside_text.h"
#include "ui/history/time_view.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

constexpr double kMsPerSecond = 1000.0;
// Ticks on the time axis, at most.
constexpr int kMostTicks = 8;
// Lines on the value axis before nice numbers adjust them.
constexpr int kValueTicks = 5;
// A scale up to this many runs in steps of one.
constexpr double kWholeSteps = 10;
// An event's mark, and how near the pointer must come to it to tell its text.
constexpr int kMarkHalfWidth = 4;
constexpr int kMarkHeight = 7;
constexpr int kNearMark = 5;
// A wheel notch narrows the span by a fifth; + and - do the same, the arrows move a tenth.
constexpr double kZoomStep = 0.8;
constexpr double kPanStep = 0.1;
// A line keeps at most this many points a pixel column of the plot (and counts on at least
// kFewestColumns columns before the chart is laid out).
constexpr double kPointsAColumn = 4;
constexpr double kFewestColumns = 400;

const QColor kGround(53, 53, 53);
const QColor kHeading(255, 128, 0);
// The events' marks, apart from every line's colour.
const QColor kMark(240, 240, 240);

QString numberText(double v) {
    return qstr(NumText(v));
}

// Events are kept in the order of their time.
std::vector<RealmEvent>::const_iterator firstEventFrom(const std::vector<RealmEvent>& events,
                                                       std::int64_t ms) {
    return std::lower_bound(events.begin(), events.end(), ms,
                            [](const RealmEvent& e, std::int64_t at) { return e.ms < at; });
}

}  // namespace

FigureChart::FigureChart(const chronicle::History& history, std::vector<std::size_t> columns,
                         const QString& title, TimeView& view, QWidget* parent)
    : QChartView(parent),
      history_(history),
      columns_(std::move(columns)),
      title_(title),
      view_(view) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(kGround);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->hide();
    chart->setTitle(title);
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSizeF(9);
    heading.setBold(true);
    chart->setTitleFont(heading);
    chart->setTitleBrush(kHeading);

    values_ = new QValueAxis;
    values_->setLabelFormat(QStringLiteral("%.0f"));
    time_ = new QCategoryAxis;
    time_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(time_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    for (const std::size_t column : columns_) {
        auto* line = new QLineSeries;
        line->setName(qstr(std::string(chronicle::columns()[column].title)));
        chart->addSeries(line);
        line->attachAxis(time_);
        line->attachAxis(values_);
        series_.push_back(line);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(150);
    setAccessibleName(title);
    // A wider or narrower plot draws its lines with more or fewer points.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        if (std::abs(plot.width() - drawnWidth_) >= 1) {
            drawnWidth_ = plot.width();
            drawLines();
        }
    });
}

void FigureChart::setSeriesShown(std::size_t i, bool shown) {
    series_[i]->setVisible(shown);
    refresh();
}

std::pair<std::size_t, std::size_t> FigureChart::samplesShown() const {
    const Span span = view_.span();
    const std::size_t count = history_.sampleCount();
    // From the sample in force at the left edge to the first one past the right edge, so that
    // the lines run to both edges.
    const std::size_t first = sampleAt(span.from).value_or(0);
    const std::size_t last = sampleAt(span.to).value_or(0);
    return {first, std::min(last + 2, count)};
}

void FigureChart::drawLines() {
    const Span span = view_.span();
    const auto [first, end] = samplesShown();
    const double columns = std::max(chart()->plotArea().width(), kFewestColumns);
    const bool thin = static_cast<double>(end - first) > kPointsAColumn * columns;
    const double perMs =
        columns / static_cast<double>(std::max<std::int64_t>(span.to - span.from, 1));
    for (std::size_t i = 0; i < series_.size(); ++i) {
        QList<QPointF> points;
        const auto pointOf = [this, i](std::size_t s) {
            return QPointF(static_cast<double>(history_.sampleMs(s)) / kMsPerSecond,
                           history_.value(s, columns_[i]));
        };
        if (!thin) {
            points.reserve(static_cast<qsizetype>(end - first));
            for (std::size_t s = first; s < end; ++s) {
                points.append(pointOf(s));
            }
        } else {
            // More samples than the plot has pixels: a pixel column's first, lowest, highest and
            // last draw the same line as all of them.
            points.reserve(static_cast<qsizetype>(kPointsAColumn * columns) + 4);
            std::size_t s = first;
            while (s < end) {
                const auto column = static_cast<std::int64_t>(
                    std::floor(static_cast<double>(history_.sampleMs(s) - span.from) * perMs));
                std::size_t low = s;
                std::size_t high = s;
                std::size_t next = s + 1;
                for (; next < end; ++next) {
                    const auto c = static_cast<std::int64_t>(std::floor(
                        static_cast<double>(history_.sampleMs(next) - span.from) * perMs));
                    if (c != column) {
                        break;
                    }
                    const double v = history_.value(next, columns_[i]);
                    low = v < history_.value(low, columns_[i]) ? next : low;
                    high = v > history_.value(high, columns_[i]) ? next : high;
                }
                std::array<std::size_t, 4> kept = {s, std::min(low, high), std::max(low, high),
                                                   next - 1};
                for (std::size_t k = 0; k < kept.size(); ++k) {
                    if (k == 0 || kept[k] != kept[k - 1]) {
                        points.append(pointOf(kept[k]));
                    }
                }
                s = next;
            }
        }
        series_[i]->replace(points);
    }
}

void FigureChart::refresh() {
    fitTimeAxis();
    fitValues();
    drawLines();
    setAccessibleDescription(description());
    if (pointerMs_) {
        point(mapFromGlobal(QCursor::pos()));
    }
    viewport()->update();
}

std::optional<std::size_t> FigureChart::sampleAt(std::int64_t ms) const {
    // The sample in force at ms: the last one taken at or before it.
    std::size_t lo = 0;
    std::size_t hi = history_.sampleCount();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (history_.sampleMs(mid) <= ms) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo == 0 ? std::nullopt : std::optional<std::size_t>(lo - 1);
}

double FigureChart::xOf(std::int64_t ms) const {
    return chart()->mapToPosition({static_cast<double>(ms) / kMsPerSecond, values_->min()}).x();
}

void FigureChart::fitValues() {
    const Span span = view_.span();
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    const std::size_t count = history_.sampleCount();
    // From the sample in force at the left edge to the last one inside the span.
    const std::size_t first = sampleAt(span.from).value_or(0);
    for (std::size_t i = 0; i < series_.size(); ++i) {
        if (!series_[i]->isVisible()) {
            continue;
        }
        for (std::size_t s = first; s < count && history_.sampleMs(s) <= span.to; ++s) {
            const double v = history_.value(s, columns_[i]);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low > high) {
        low = 0;
        high = 0;
    }
    // The figures are counts: the scale starts at nothing (or below, for a debt), and a small
    // one runs in whole steps.
    low = std::floor(std::min(low, 0.0));
    if (high - low <= kWholeSteps) {
        high = std::max(std::ceil(high), low + 1);
        values_->setRange(low, high);
        values_->setTickCount(static_cast<int>(high - low) + 1);
        return;
    }
    // Nice numbers change the tick count: each fit starts from the same one, so that the same
    // figures always get the same scale.
    values_->setTickCount(kValueTicks);
    values_->setRange(low, high);
    values_->applyNiceNumbers();
}

void FigureChart::fitTimeAxis() {
    const Span span = view_.span();
    for (const QString& label : time_->categoriesLabels()) {
        time_->remove(label);
    }
    const std::int64_t step = tickStep(span.to - span.from, kMostTicks);
    time_->setStartValue(static_cast<double>(span.from) / kMsPerSecond);
    for (std::int64_t t = (span.from + step - 1) / step * step; t <= span.to; t += step) {
        time_->append(qstr(tickLabel(t, step)), static_cast<double>(t) / kMsPerSecond);
    }
    time_->setRange(static_cast<double>(span.from) / kMsPerSecond,
                    static_cast<double>(span.to) / kMsPerSecond);
}

QString FigureChart::description() const {
    const Span span = view_.span();
    QString said = title_ + QStringLiteral(" over ") + qstr(spokenSpan(span.to - span.from));
    const std::optional<std::size_t> first = sampleAt(span.from);
    const std::optional<std::size_t> last = sampleAt(span.to);
    QStringList parts;
    for (std::size_t i = 0; i < series_.size() && last; ++i) {
        if (series_[i]->isVisible()) {
            const std::size_t from = first.value_or(0);
            parts << series_[i]->name().toLower() + QStringLiteral(" from ") +
                         numberText(history_.value(from, columns_[i])) + QStringLiteral(" to ") +
                         numberText(history_.value(*last, columns_[i]));
        }
    }
    if (!parts.isEmpty()) {
        said += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    return said;
}

QString FigureChart::eventsAt(QPoint at) const {
    const QRectF plot = chart()->plotArea();
    if (at.y() < plot.bottom() - kMarkHeight - kNearMark || at.y() > plot.bottom() + kNearMark) {
        return {};
    }
    const double left = std::max<double>(at.x() - kMarkHalfWidth - 1, plot.left());
    const double right = std::min<double>(at.x() + kMarkHalfWidth + 1, plot.right());
    if (left > right) {
        return {};
    }
    const auto msAt = [this](double x) {
        return std::llround(chart()->mapToValue({x, 0}, series_.front()).x() * kMsPerSecond);
    };
    const std::int64_t from = msAt(left);
    const std::int64_t to = msAt(right);
    const auto& events = history_.events();
    QStringList texts;
    for (auto it = firstEventFrom(events, from); it != events.end() && it->ms <= to; ++it) {
        texts << qstr(clockText(it->ms)) + QLatin1Char(' ') + qstr(displayed(it->text));
    }
    return texts.join(QLatin1Char('\n'));
}

void FigureChart::point(std::optional<QPoint> at) {
    QString text;
    pointerMs_.reset();
    const QRectF plot = chart()->plotArea();
    if (at && plot.contains(*at)) {
        const double seconds = chart()->mapToValue(*at, series_.front()).x();
        pointerMs_ = std::llround(seconds * kMsPerSecond);
        text = qstr(clockText(*pointerMs_));
        if (const std::optional<std::size_t> s = sampleAt(*pointerMs_)) {
            QStringList figures;
            for (std::size_t i = 0; i < series_.size(); ++i) {
                if (series_[i]->isVisible()) {
                    figures << series_[i]->name() + QLatin1Char(' ') +
                                   numberText(history_.value(*s, columns_[i]));
                }
            }
            if (!figures.isEmpty()) {
                text += QStringLiteral(": ") + figures.join(QStringLiteral(", "));
            }
        }
    }
    if (text != readout_) {
        readout_ = text;
        emit readoutChanged(readout_);
    }
    viewport()->update();
}

void FigureChart::wheelEvent(QWheelEvent* event) {
    const QRectF plot = chart()->plotArea();
    const double anchor =
        plot.width() > 0 ? (event->position().x() - plot.left()) / plot.width() : 0.5;
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) {
        view_.zoom(std::pow(kZoomStep, notches), anchor);
    }
    event->accept();
}

void FigureChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void FigureChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragFrom_) {
        const double width = chart()->plotArea().width();
        const Span span = view_.span();
        if (width > 0) {
            const double moved = (dragFrom_->x() - at.x()) / width;
            const auto ms = std::llround(moved * static_cast<double>(span.to - span.from));
            if (ms != 0) {
                view_.pan(ms);
                dragFrom_ = at;
            }
        }
    }
    point(at);
}

void FigureChart::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    unsetCursor();
    event->accept();
}

void FigureChart::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason why = event->reason();
    keyFocus_ = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
                why == Qt::ShortcutFocusReason;
    viewport()->update();
    QChartView::focusInEvent(event);
}

void FigureChart::focusOutEvent(QFocusEvent* event) {
    keyFocus_ = false;
    viewport()->update();
    QChartView::focusOutEvent(event);
}

void FigureChart::leaveEvent(QEvent* event) {
    point(std::nullopt);
    QChartView::leaveEvent(event);
}

void FigureChart::keyPressEvent(QKeyEvent* event) {
    const Span span = view_.span();
    const auto tenth = std::llround(static_cast<double>(span.to - span.from) * kPanStep);
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            view_.zoom(kZoomStep);
            break;
        case Qt::Key_Minus:
            view_.zoom(1 / kZoomStep);
            break;
        case Qt::Key_Left:
            view_.pan(-tenth);
            break;
        case Qt::Key_Right:
            view_.pan(tenth);
            break;
        case Qt::Key_Home:
            view_.reset();
            break;
        default:
            QChartView::keyPressEvent(event);
            return;
    }
    event->accept();
}

bool FigureChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString said = eventsAt(help->pos());
        if (said.isEmpty()) {
            QToolTip::hideText();
        } else {
            // Event texts hold the player's names: shown as they are, never as markup.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>") +
                                   said.toHtmlEscaped() + QStringLiteral("</p>"),
                               this);
        }
        return true;
    }
    return QChartView::viewportEvent(event);
}

void FigureChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const QRectF plot = chart()->plotArea();
    const Span span = view_.span();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kMark);
    // One mark a pixel column at most: a busy hour draws as a row of marks, not a smear.
    int lastColumn = std::numeric_limits<int>::min();
    const auto& events = history_.events();
    for (auto it = firstEventFrom(events, span.from); it != events.end() && it->ms <= span.to;
         ++it) {
        const int x = static_cast<int>(std::lround(xOf(it->ms)));
        if (x == lastColumn) {
            continue;
        }
        lastColumn = x;
        const double b = plot.bottom();
        const QPointF mark[3] = {{static_cast<double>(x), b - kMarkHeight},
                                 {static_cast<double>(x - kMarkHalfWidth), b},
                                 {static_cast<double>(x + kMarkHalfWidth), b}};
        painter->drawPolygon(mark, 3);
    }
    if (keyFocus_ && hasFocus()) {
        painter->setPen(QPen(kHeading, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(plot.adjusted(-3, -3, 3, 3));
    }
    if (pointerMs_) {
        painter->setPen(QPen(QColor(255, 255, 255, 110), 1));
        const double x = xOf(*pointerMs_);
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter->restore();
}

}  // namespace corvalund::ui::history
