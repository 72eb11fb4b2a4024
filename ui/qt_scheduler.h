// The game's timers on the Qt event loop: one QTimer for every armed TickTimer. They go on
// firing in the nested loop of a message box.
#pragma once

#include <QObject>

#include <unordered_map>

#include "foundation/scheduler.h"

class QTimer;

namespace corvalund::ui {

class QtScheduler final : public Scheduler {
public:
    QtScheduler() = default;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;
    ~QtScheduler() override;

    void arm(TickTimer& timer) override;
    void disarm(TickTimer& timer) override;

    [[nodiscard]] std::size_t armedCount() const { return timers_.size(); }

private:
    QObject owner_;  // parent of the QTimers, so that those still pending go with it
    std::unordered_map<TickTimer*, QTimer*> timers_;
};

}  // namespace corvalund::ui
