// Where timer ticks come from: the Qt event loop in the game, a virtual clock in the script
// driver and the tests.
#pragma once

#include <cstdint>

namespace corvalund {

class TickTimer;

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Starts counting the timer's Interval from now; the first tick comes one Interval later.
    // Arming an armed timer restarts it.
    virtual void arm(TickTimer& timer) = 0;
    virtual void disarm(TickTimer& timer) = 0;
    // The time the ticks are counted on, in ms.
    [[nodiscard]] virtual std::int64_t now() const = 0;
};

}  // namespace corvalund
