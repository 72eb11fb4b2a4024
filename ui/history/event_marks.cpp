/*
 * Decides which events are marked on the charts and draws the marks. EventFilter keeps a flag per
 * kind and signals changes, marksOver reads those flags while it walks the events of a time range
 * and merges crowded ones, and drawMark paints a single mark in the colour from kindColor.
 * markIcon paints through drawMark too, so icons and marks share their shapes. EventKind values
 * serve as array indices, and events must come sorted by time.
 */
#include "ui/history/event_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace corvalund::ui::history {

namespace {

std::size_t at(EventKind kind) {
    // The value indexes shown_ and the tally in marksOver, so kinds must number from 0 to below
    // kEventKindCount.
    return static_cast<std::size_t>(kind);
}

}  // namespace

// The history keeps no payment of income and no order of nothing: neither is marked.
const std::vector<EventKind>& markedKinds() {
    // The check boxes of ChartPage stand in this order and are looked up by position in it.
    static const std::vector<EventKind> kinds{
        EventKind::Start,  EventKind::Order, EventKind::Refusal, EventKind::Done,
        EventKind::Report, EventKind::Cheat, EventKind::Over,
    };
    return kinds;
}

QString kindLabel(EventKind kind) {
    switch (kind) {
        case EventKind::Start:
            return QStringLiteral("Start");
        case EventKind::Order:
            return QStringLiteral("Orders");
        case EventKind::Refusal:
            return QStringLiteral("Refusals");
        case EventKind::Done:
            return QStringLiteral("Jobs done");
        case EventKind::Report:
            return QStringLiteral("Spy reports");
        case EventKind::Over:
            return QStringLiteral("Game Over");
        case EventKind::Cheat:
            return QStringLiteral("Cheats");
        case EventKind::Income:
            return QStringLiteral("Income");
        case EventKind::Empty:
            return QStringLiteral("Empty orders");
    }
    return {};
}

QColor kindColor(EventKind kind) {
    switch (kind) {
        case EventKind::Start:
        case EventKind::Over:
            return {255, 160, 40};
        case EventKind::Order:
            return {110, 190, 255};
        case EventKind::Refusal:
            return {255, 90, 90};
        case EventKind::Done:
            return {120, 220, 120};
        case EventKind::Report:
            return {240, 220, 90};
        case EventKind::Cheat:
            return {220, 130, 255};
        case EventKind::Income:
        case EventKind::Empty:
            break;
    }
    return {180, 180, 180};
}

void drawMark(QPainter& painter, EventKind kind, QPointF c, double size) {
    // c is the centre: at (7, 7) with size 10, r is 5 and the triangle of an order runs from (7,
    // 2) to (2, 12) and (12, 12).
    const double r = size / 2;
    const QColor color = kindColor(kind);
    // The caller's pen, brush and hints come back at restore, so a case must leave by break, not
    // return.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.setBrush(color);
    switch (kind) {
        case EventKind::Start:
        case EventKind::Over: {
            // A flag: a pole and its pennant, the pennant to the right at Start, left at the end.
            const double side = kind == EventKind::Start ? 1 : -1;
            painter.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
            const QPointF pennant[3] = {
                {c.x(), c.y() - r}, {c.x() + side * r, c.y() - r / 2}, {c.x(), c.y()}};
            painter.drawPolygon(pennant, 3);
            break;
        }
        case EventKind::Order: {
            const QPointF up[3] = {
                {c.x(), c.y() - r}, {c.x() - r, c.y() + r}, {c.x() + r, c.y() + r}};
            painter.drawPolygon(up, 3);
            break;
        }
        case EventKind::Refusal:
            painter.setPen(QPen(color, 2));
            painter.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
            painter.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
            break;
        case EventKind::Done:
            painter.drawEllipse(c, r, r);
            break;
        case EventKind::Report: {
            const QPointF diamond[4] = {
                {c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
            painter.drawPolygon(diamond, 4);
            break;
        }
        case EventKind::Cheat: {
            painter.setPen(QPen(color, 2));
            painter.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
            painter.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
            break;
        }
        case EventKind::Income:
        case EventKind::Empty:
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c, r - 1, r - 1);
            break;
    }
    painter.restore();
}

QIcon markIcon(EventKind kind) {
    QPixmap square(14, 14);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // A mark of 10 in a square of 14 leaves 2 pixels on each side for the pen's width.
    drawMark(painter, kind, QPointF(7, 7), 10);
    return QIcon(square);
}

EventFilter::EventFilter(QObject* parent) : QObject(parent) {
    for (const EventKind kind : markedKinds()) {
        shown_[at(kind)] = true;
    }
}

void EventFilter::setShown(EventKind kind, bool shown) {
    // Setting the value it already has sends no signal, and so causes no repaint.
    if (shown_[at(kind)] != shown) {
        shown_[at(kind)] = shown;
        emit changed();
    }
}

std::vector<Mark> marksOver(const std::vector<RealmEvent>& events, const EventFilter& filter,
                            std::int64_t from, std::int64_t to,
                            const std::function<double(std::int64_t)>& x, double apart) {
    std::vector<Mark> marks;
    // Both ends of the range count. The search needs events in order of ms.
    auto it = std::lower_bound(events.begin(), events.end(), from,
                               [](const RealmEvent& e, std::int64_t ms) { return e.ms < ms; });
    std::array<std::size_t, kEventKindCount> kinds{};
    const auto close = [&] {
        Mark& mark = marks.back();
        // The kind seen most often names the mark; on a tie the one with the lowest value wins, as
        // max_element returns the first.
        const auto most = std::max_element(kinds.begin(), kinds.end());
        mark.kind = static_cast<EventKind>(most - kinds.begin());
        kinds.fill(0);
    };
    double startX = 0;
    for (; it != events.end() && it->ms <= to; ++it) {
        if (!filter.shows(it->kind)) {
            continue;
        }
        // Index among all events, hidden ones included: a mark's range can span hidden events,
        // while its count leaves them out.
        const auto index = static_cast<std::size_t>(it - events.begin());
        const double here = x(it->ms);
        // Measured from the mark's first event, not its last, so a long dense run breaks up
        // instead of merging whole. With apart 10, events at 0, 6 and 12 give one mark at 3
        // counting two, and another at 12.
        if (marks.empty() || here - startX >= apart) {
            if (!marks.empty()) {
                close();
            }
            startX = here;
            marks.push_back({here, index, index + 1, 0, it->kind});
        }
        Mark& mark = marks.back();
        mark.end = index + 1;
        ++mark.count;
        ++kinds[at(it->kind)];
        // A merged mark stands in the middle of what it counts.
        mark.x = (startX + here) / 2;
    }
    // The last mark has no successor to close it; with no marks there is no back() to touch.
    if (!marks.empty()) {
        close();
    }
    return marks;
}

}  // namespace corvalund::ui::history
