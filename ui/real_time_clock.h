// The window's clock: the same virtual clock the script driver runs, advanced by the real time
// that passes. One precise single-shot timer wakes it when the next tick is due, and every
// player action catches it up first, so that ticks and actions reach the game in one order,
// the one a replay of the same waits gives.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

#include "foundation/scheduler.h"
#include "foundation/virtual_clock.h"

namespace corvalund::ui {

class RealTimeClock final : public Scheduler {
public:
    // Milliseconds of a monotonic clock; the steady clock unless a test gives its own.
    using TimeSource = std::function<std::int64_t()>;

    explicit RealTimeClock(TimeSource source = {});
    RealTimeClock(const RealTimeClock&) = delete;
    RealTimeClock& operator=(const RealTimeClock&) = delete;
    ~RealTimeClock() override;

    void arm(TickTimer& timer) override;
    void disarm(TickTimer& timer) override;

    // Follows real time from now on, from the virtual time the clock stands at (0 at the start
    // of a game, the replayed time when a journal is taken up). Until then time passes only by
    // advancing the virtual clock itself, as a replay does.
    void run();
    [[nodiscard]] bool running() const { return running_; }

    // Runs every tick that real time has made due, in the virtual clock's order.
    void catchUp();
    // A message box is about to run its own event loop, in which the game goes on: the clock
    // wakes for the next tick even when that box was opened by a tick.
    void keepTicking() { reschedule(); }
    // The virtual time, in ms.
    [[nodiscard]] std::int64_t now() const override { return clock_.now(); }
    [[nodiscard]] VirtualClock& virtualClock() { return clock_; }

private:
    // Tests with a time source of their own look at its wake-up and stop it through it
    // (tests/ui/clock_test.cpp).
    friend struct RealTimeClockProbe;

    // The virtual time real time has reached.
    [[nodiscard]] std::int64_t target() const;
    void reschedule();

    VirtualClock clock_;
    TimeSource source_;
    QObject owner_;
    QTimer wake_;
    bool running_ = false;
    // Catch-ups under way: the timers a tick arms are looked at once, when it is over.
    int catchingUp_ = 0;
    // Virtual time = base_ + (source_() - realAtRun_) while running.
    std::int64_t base_ = 0;
    std::int64_t realAtRun_ = 0;
};

}  // namespace corvalund::ui
