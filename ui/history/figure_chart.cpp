#include "ui/history/figure_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "ui/history/time_view.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

constexpr double kMsPerSecond = 1000.0;
// Ticks on the time axis, at most.
constexpr int kMostTicks = 8;
// Lines on the value axis before nice numbers adjust them.
constexpr int kValueTicks = 5;
// An event's mark, and how near the pointer must come to it to tell its text.
constexpr int kMarkHalfWidth = 4;
constexpr int kMarkHeight = 7;
constexpr int kNearMark = 5;
// A wheel notch narrows the span by a fifth; + and - do the same, the arrows move a tenth.
constexpr double kZoomStep = 0.8;
constexpr double kPanStep = 0.1;
// New samples up to this many are added one by one, more as one list.
constexpr std::size_t kFewNewSamples = 8;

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
    takeNewSamples();
}

void FigureChart::setSeriesShown(std::size_t i, bool shown) {
    series_[i]->setVisible(shown);
    refresh();
}

void FigureChart::takeNewSamples() {
    const std::size_t count = history_.sampleCount();
    if (count == 0) {
        return;
    }
    // The last sample taken may have been taken again since: its moment went on.
    const std::size_t from = taken_ == 0 ? 0 : taken_ - 1;
    const auto pointOf = [this](std::size_t s, std::size_t i) {
        return QPointF(static_cast<double>(history_.sampleMs(s)) / kMsPerSecond,
                       history_.value(s, columns_[i]));
    };
    for (std::size_t i = 0; i < series_.size(); ++i) {
        QLineSeries& line = *series_[i];
        if (count - from > kFewNewSamples) {
            // Many at once (the window opening on a long game): one list, one redraw.
            QList<QPointF> points = line.points();
            points.resize(static_cast<qsizetype>(from));
            points.reserve(static_cast<qsizetype>(count));
            for (std::size_t s = from; s < count; ++s) {
                points.append(pointOf(s, i));
            }
            line.replace(points);
            continue;
        }
        for (std::size_t s = from; s < count; ++s) {
            if (s < static_cast<std::size_t>(line.count())) {
                if (line.at(static_cast<qsizetype>(s)) != pointOf(s, i)) {
                    line.replace(static_cast<int>(s), pointOf(s, i));
                }
            } else {
                line.append(pointOf(s, i));
            }
        }
    }
    taken_ = count;
}

void FigureChart::refresh() {
    fitTimeAxis();
    fitValues();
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
    std::size_t first = sampleAt(span.from).value_or(0);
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
        high = 1;
    }
    if (high - low < 1) {
        // A flat line sits in the middle of a band of one.
        low = std::floor(low);
        high = low + 1;
        low = std::min(low, 0.0);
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
        texts << qstr(clockText(it->ms)) + QLatin1Char(' ') + qstr(it->text);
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
    if (pointerMs_) {
        painter->setPen(QPen(QColor(255, 255, 255, 110), 1));
        const double x = xOf(*pointerMs_);
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter->restore();
}

}  // namespace corvalund::ui::history
