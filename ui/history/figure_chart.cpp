#include "ui/history/figure_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineSeries>
#include <QLocale>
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
#include "ui/history/event_marks.h"
#include "ui/history/time_view.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

constexpr double kMsPerSecond = 1000.0;
// Lines on the value axis before nice numbers adjust them.
constexpr int kValueTicks = 5;
// A scale up to this many runs in steps of one.
constexpr double kWholeSteps = 10;
// The lane of the marks under the time axis, the size of a mark, and how far apart two marks
// must be to be drawn apart (a merged one says its count beside it).
constexpr double kLaneHeight = 16;
constexpr double kMarkSize = 10;
constexpr double kMarksApart = 26;
// The events a tooltip lists, at most.
constexpr int kMostTold = 12;
// A wheel notch narrows the span by a fifth; + and - do the same, the arrows move a tenth.
constexpr double kZoomStep = 0.8;
constexpr double kPanStep = 0.1;
// Before the chart is laid out, its plot is counted this wide.
constexpr double kFewestColumns = 400;
// The lines are drawn again for a plot this much wider or narrower.
constexpr double kRedrawnWider = 0.1;
// Lines of one chart are drawn widest first: one lying on another still shows around it.
constexpr std::array<double, 4> kWidths = {4.0, 2.5, 1.6, 1.0};

const QColor kGround(53, 53, 53);
const QColor kHeading(255, 128, 0);

QString numberText(double v) {
    return qstr(NumText(v));
}

// The axes' numbers in the locale's digit groups; a machine with no locale (C) groups by
// thousands as English does.
QLocale groupingLocale() {
    QLocale locale;
    if (locale.language() == QLocale::C) {
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

// A line of a game compared says whose it is: "Gold (Bea of Lorn)".
QString lineName(const Figure& figure, const Drawn& game, bool compared) {
    const QString name = figureName(figure);
    return compared ? name + QStringLiteral(" (") + game.who + u')' : name;
}

}  // namespace

FigureChart::FigureChart(const ChartPlan& plan, const std::vector<Drawn>& games, TimeView& view,
                         const EventFilter& events, QWidget* parent)
    : QChartView(parent),
      history_(*games.front().history),
      title_(plan.title),
      view_(view),
      events_(events) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(kGround);
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    chart->setTitle(title_);
    chart->setLocale(groupingLocale());
    chart->setLocalizeNumbers(true);
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSizeF(9);
    heading.setBold(true);
    chart->setTitleFont(heading);
    chart->setTitleBrush(kHeading);

    values_ = new QValueAxis;
    values_->setLabelFormat(QStringLiteral("%.0f"));
    values_->setTitleText(plan.unit);
    QFont unit = values_->titleFont();
    unit.setPointSizeF(7.5);
    unit.setBold(false);
    values_->setTitleFont(unit);
    time_ = new QCategoryAxis;
    time_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(time_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    setChart(chart);
    addLines(plan, games);

    // The right-most time label is centred on its tick: half of it needs room past the plot.
    const double halfLabel =
        QFontMetricsF(time_->labelsFont()).horizontalAdvance(QStringLiteral("00d 00:00:00")) / 2;
    ownMargins_ = QMargins(4, 4, static_cast<int>(std::ceil(halfLabel)) + 2,
                           static_cast<int>(kLaneHeight) + 4);
    placePlot();
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(170);
    setAccessibleName(title_);
    // A wider or narrower plot draws its lines with more or fewer points, and its time axis with
    // more or fewer labels.
    // The points are in game time, not pixels: a plot a few pixels wider or narrower draws the
    // same points as well.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        if (std::abs(plot.width() - axisWidth_) >= 1) {
            axisWidth_ = plot.width();
            fitTimeAxis();
        }
        if (drawnWidth_ == 0 ||
            std::abs(plot.width() - drawnWidth_) > kRedrawnWider * drawnWidth_) {
            stale_ = true;
            if (inView()) {
                drawLines();
            }
        }
        emit plotMoved();
    });
}

void FigureChart::addLines(const ChartPlan& plan, const std::vector<Drawn>& games) {
    std::vector<QColor> colors;
    for (std::size_t g = 0; g < games.size(); ++g) {
        for (std::size_t f = 0; f < plan.figures.size(); ++f) {
            auto* line = new QLineSeries;
            line->setName(lineName(plan.figures[f], games[g], g > 0));
            chart()->addSeries(line);
            line->attachAxis(time_);
            line->attachAxis(values_);
            QPen pen = line->pen();
            pen.setWidthF(kWidths[std::min(f, kWidths.size() - 1)]);
            if (g == 0) {
                colors.push_back(pen.color());
            } else {
                // A game compared: the same colour as this game's line, dashed and thinner.
                pen.setColor(colors[f]);
                pen.setStyle(Qt::DashLine);
                pen.setWidthF(std::max(1.5, pen.widthF() * 0.6));
            }
            pen.setCapStyle(Qt::FlatCap);
            line->setPen(pen);
            lines_.push_back({games[g].history, plan.figures[f], line, g > 0, {}, {}});
        }
    }
}

double FigureChart::Line::at(std::size_t sample) const {
    if (figure.kind == Figure::Kind::Column) {
        return history->value(sample, figure.column);
    }
    return sample < values.size() ? values[sample] : figureAt(*history, sample, figure);
}

void FigureChart::setSeriesShown(std::size_t i, bool shown) {
    lines_[i].series->setVisible(shown);
    refresh();
}

void FigureChart::drawLines() {
    stale_ = false;
    const Span span = view_.span();
    drawnWidth_ = chart()->plotArea().width();
    const double columns = std::max(drawnWidth_, kFewestColumns);
    for (const Line& line : lines_) {
        line.series->replace(drawnPoints(
            *line.history, [&line](std::size_t s) { return line.at(s); }, span, columns));
    }
}

bool FigureChart::inView() const {
    // The plot is drawn on the viewport, which covers the view.
    return isVisible() && !viewport()->visibleRegion().isEmpty();
}

void FigureChart::drawIfStale() {
    // Before the chart is laid out, its lines wait for the width of their plot.
    if (stale_ && !chart()->plotArea().isEmpty()) {
        drawLines();
    }
}

void FigureChart::paintEvent(QPaintEvent* event) {
    drawIfStale();
    QChartView::paintEvent(event);
}

void FigureChart::refresh() {
    fitTimeAxis();
    measureLines();
    fitValues();
    // A chart scrolled out of view draws its lines when it comes into view.
    stale_ = true;
    if (inView()) {
        drawIfStale();
    }
    setAccessibleDescription(description());
    if (pointerMs_) {
        point(mapFromGlobal(QCursor::pos()));
    }
    viewport()->update();
}

double FigureChart::xOf(std::int64_t ms) const {
    // Only x is wanted; the bottom of the value axis just serves as a y that lies on the chart.
    return chart()->mapToPosition({static_cast<double>(ms) / kMsPerSecond, values_->min()}).x();
}

std::int64_t FigureChart::msAt(double x) const {
    return std::llround(chart()->mapToValue({x, 0}, lines_.front().series).x() * kMsPerSecond);
}

void FigureChart::measureLines() {
    const Span span = view_.span();
    for (Line& line : lines_) {
        line.shown = {};
        const chronicle::History& history = *line.history;
        if (line.figure.kind != Figure::Kind::Column) {
            line.values = figureValues(history, line.figure);
        }
        const std::optional<std::size_t> last = sampleAt(history, span.to);
        if (!line.series->isVisible() || !last) {
            continue;
        }
        // From the sample in force at the left edge to the last one inside the span.
        const std::size_t from = sampleAt(history, span.from).value_or(0);
        Shown& shown = line.shown;
        shown.any = true;
        shown.first = line.at(from);
        shown.low = shown.first;
        shown.high = shown.first;
        for (std::size_t s = from + 1; s <= *last; ++s) {
            const double v = line.at(s);
            shown.low = std::min(shown.low, v);
            shown.high = std::max(shown.high, v);
        }
        shown.last = line.at(*last);
    }
}

void FigureChart::fitValues() {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const Line& line : lines_) {
        if (line.shown.any) {
            low = std::min(low, line.shown.low);
            high = std::max(high, line.shown.high);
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
    // As many labels as fit whole side by side, each a label's width and a gap apart.
    const QFontMetricsF metrics(time_->labelsFont());
    const double width = std::max(chart()->plotArea().width(), kFewestColumns / 2);
    const auto fitting = [&](const QString& widest) {
        return std::max(2, static_cast<int>(width / (metrics.horizontalAdvance(widest) + 14)));
    };
    std::int64_t step = tickStep(span.to - span.from, fitting(QStringLiteral("00d 00:00:00")));
    // Labels of coarser steps are shorter: more of them may fit.
    const std::int64_t finer =
        tickStep(span.to - span.from, fitting(qstr(tickLabel(span.to, step)) + u'0'));
    if (tickLabel(span.to, finer).size() == tickLabel(span.to, step).size()) {
        step = finer;
    }
    time_->setStartValue(static_cast<double>(span.from) / kMsPerSecond);
    for (std::int64_t t = (span.from + step - 1) / step * step; t <= span.to; t += step) {
        time_->append(qstr(tickLabel(t, step)), static_cast<double>(t) / kMsPerSecond);
    }
    time_->setRange(static_cast<double>(span.from) / kMsPerSecond,
                    static_cast<double>(span.to) / kMsPerSecond);
}

std::pair<double, double> FigureChart::ownGutters() const {
    const QRectF plot = chart()->plotArea();
    return {plot.left() - extraLeft_, chart()->size().width() - plot.right() - extraRight_};
}

void FigureChart::setGutters(double left, double right) {
    const auto [ownLeft, ownRight] = ownGutters();
    const double wantLeft = std::max(left - ownLeft, 0.0);
    const double wantRight = std::max(right - ownRight, 0.0);
    if (std::abs(wantLeft - extraLeft_) >= 0.5 || std::abs(wantRight - extraRight_) >= 0.5) {
        extraLeft_ = std::round(wantLeft);
        extraRight_ = std::round(wantRight);
        placePlot();
    }
}

void FigureChart::placePlot() {
    chart()->setMargins(
        ownMargins_ + QMargins(static_cast<int>(extraLeft_), 0, static_cast<int>(extraRight_), 0));
}

QString FigureChart::description() const {
    const Span span = view_.span();
    QString said = title_ + QStringLiteral(" over ") + qstr(spokenSpan(span.to - span.from));
    QStringList parts;
    for (const Line& line : lines_) {
        const Shown& shown = line.shown;
        if (shown.any) {
            parts << line.series->name().toLower() + QStringLiteral(" from ") +
                         numberText(shown.first) + QStringLiteral(" to ") + numberText(shown.last) +
                         QStringLiteral(", lowest ") + numberText(shown.low) +
                         QStringLiteral(", highest ") + numberText(shown.high);
        }
    }
    if (!parts.isEmpty()) {
        said += QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    }
    return said;
}

QRectF FigureChart::lane() const {
    const QRectF plot = chart()->plotArea();
    const double bottom = chart()->size().height() - 2;
    return {plot.left() - kMarkSize, bottom - kLaneHeight, plot.width() + 2 * kMarkSize,
            kLaneHeight};
}

QString FigureChart::eventsAt(QPoint at) const {
    const QRectF band = lane().adjusted(0, -3, 0, 3);
    if (!band.contains(at)) {
        return {};
    }
    const Span span = view_.span();
    const auto& events = history_.events();
    const std::vector<Mark> marks = marksOver(
        events, events_, span.from, span.to, [this](std::int64_t ms) { return xOf(ms); },
        kMarksApart);
    const auto mark = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) {
        return std::abs(m.x - at.x()) <= kMarksApart / 2;
    });
    if (mark == marks.end()) {
        return {};
    }
    QStringList texts;
    for (std::size_t e = mark->first; e < mark->end; ++e) {
        if (!events_.shows(events[e].kind)) {
            continue;
        }
        if (texts.size() == kMostTold) {
            texts << QStringLiteral("and %1 more").arg(mark->count - kMostTold);
            break;
        }
        texts << qstr(clockText(events[e].ms)) + QLatin1Char(' ') + qstr(displayed(events[e].text));
    }
    return texts.join(QLatin1Char('\n'));
}

void FigureChart::point(std::optional<QPoint> at) {
    QString text;
    pointerMs_.reset();
    const QRectF plot = chart()->plotArea();
    if (at && plot.contains(*at)) {
        pointerMs_ = msAt(at->x());
        text = qstr(clockText(*pointerMs_));
        QStringList figures;
        for (const Line& line : lines_) {
            const std::optional<std::size_t> s = sampleAt(*line.history, *pointerMs_);
            if (line.series->isVisible() && s) {
                figures << line.series->name() + QLatin1Char(' ') +
                               numberText(figureAt(*line.history, *s, line.figure));
            }
        }
        if (!figures.isEmpty()) {
            text += QStringLiteral(": ") + figures.join(QStringLiteral(", "));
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
    // The pointer's place as a share of the plot's width, 0 at the left edge and 1 at the right,
    // handed to the view as the point to zoom about.
    const double anchor =
        plot.width() > 0 ? (event->position().x() - plot.left()) / plot.width() : 0.5;
    // Qt reports 120 for one notch of a common wheel. Two notches forward scale the span by 0.8 *
    // 0.8 = 0.64, one back by 1.25.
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
            // The content follows the hand: dragging 40 pixels to the right on a plot 400 wide
            // gives -0.1, so a span of an hour moves six minutes back.
            const double moved = (dragFrom_->x() - at.x()) / width;
            const auto ms = std::llround(moved * static_cast<double>(span.to - span.from));
            // The starting point moves on only when the view was panned, so that moves too small
            // for a millisecond add up instead of getting lost.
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
    // The focus frame is for those who came by the keyboard; a click gives the focus without it.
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
        // On many keyboards plus is Shift with the equals key, so it works without Shift too.
        case Qt::Key_Equal:
            view_.zoom(kZoomStep);
            break;
        case Qt::Key_Minus:
            // The exact inverse, 1.25, so that a minus undoes a plus.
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
            // Returns without accepting, which leaves it to the base class whether the key goes on
            // to the parent.
            return;
    }
    event->accept();
}

bool FigureChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString said = eventsAt(help->pos());
        // An empty text also takes down a tip still showing from an earlier mark.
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
    const QRectF band = lane();
    QFont small = painter->font();
    small.setPointSizeF(7);
    painter->setFont(small);
    const double middle = band.center().y();
    for (const Mark& mark : marksOver(
             history_.events(), events_, span.from, span.to,
             [this](std::int64_t ms) { return xOf(ms); }, kMarksApart)) {
        drawMark(*painter, mark.kind, QPointF(mark.x, middle), kMarkSize);
        if (mark.count > 1) {
            // A merged mark says how many it stands for.
            painter->setPen(QColor(235, 235, 235));
            painter->drawText(
                QRectF(mark.x + kMarkSize / 2 + 1, band.top(), kMarksApart, band.height()),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(mark.count));
        }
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
