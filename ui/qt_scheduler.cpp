#include "ui/qt_scheduler.h"

#include <QTimer>

#include "foundation/element.h"

namespace corvalund::ui {

QtScheduler::~QtScheduler() {
    for (auto& [tick, timer] : timers_) {
        timer->stop();
    }
    timers_.clear();
}

void QtScheduler::arm(TickTimer& tick) {
    auto [it, fresh] = timers_.try_emplace(&tick, nullptr);
    if (fresh) {
        it->second = new QTimer(&owner_);
        QObject::connect(it->second, &QTimer::timeout, it->second, [&tick] { tick.fire(); });
    }
    QTimer* timer = it->second;
    // The fast clock of the cheat page ticks every 50 ms and needs the precise kind.
    timer->setTimerType(tick.interval() < 500 ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->start(tick.interval());
}

void QtScheduler::disarm(TickTimer& tick) {
    const auto it = timers_.find(&tick);
    if (it == timers_.end()) {
        return;
    }
    it->second->stop();
    // The timer may be the one whose tick is being handled right now.
    it->second->deleteLater();
    timers_.erase(it);
}

}  // namespace corvalund::ui
