// The realm's events as the History window marks them, in a lane of their own under each chart:
// a shape and a colour a kind (told apart by the shape alone too), the kinds the player chose to
// see, and marks too close to tell apart at the zoom shown merged into one that counts them.
#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/realm_events.h"

class QPainter;

namespace corvalund::ui::history {

// The kinds a player can pick: the history keeps no income events.
[[nodiscard]] const std::vector<EventKind>& markedKinds();
// "Orders", "Refusals": the kind in the filter.
[[nodiscard]] QString kindLabel(EventKind kind);
[[nodiscard]] QColor kindColor(EventKind kind);
// The mark of a kind, centred at `at`, `size` pixels across.
void drawMark(QPainter& painter, EventKind kind, QPointF at, double size);
[[nodiscard]] QIcon markIcon(EventKind kind);

// Which kinds are marked; shared by the charts of a window.
class EventFilter final : public QObject {
    Q_OBJECT

public:
    explicit EventFilter(QObject* parent = nullptr);
    [[nodiscard]] bool shows(EventKind kind) const {
        return shown_[static_cast<std::size_t>(kind)];
    }
    void setShown(EventKind kind, bool shown);

signals:
    void changed();

private:
    std::array<bool, kEventKindCount> shown_{};
};

// One mark of the lane: the events it stands for, [first, end) of the history's events.
struct Mark {
    double x = 0;  // where it is drawn
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t count = 0;              // the events of the kinds shown among them
    EventKind kind = EventKind::Order;  // the commonest of them
};

// The marks of the events shown between two times: x is where an event's time lies, and events
// closer than `apart` pixels go into one mark.
[[nodiscard]] std::vector<Mark> marksOver(const std::vector<RealmEvent>& events,
                                          const EventFilter& filter, std::int64_t from,
                                          std::int64_t to,
                                          const std::function<double(std::int64_t)>& x,
                                          double apart);

}  // namespace corvalund::ui::history
