// A scheduler on virtual time, for the script driver and the tests: time passes only when
// advance() says so, and every due tick runs in a fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "foundation/scheduler.h"

namespace corvalund {

// Told when the clock is about to leave a moment it was asked to watch: everything due at that
// moment has run, and nothing of a later one has.
class ClockWatcher {
public:
    virtual ~ClockWatcher() = default;
    // The clock stands at or before the watched moment and is about to move to `to`, past it.
    // The watcher may ask for another moment (or none) before it returns.
    virtual void leaving(std::int64_t to) = 0;
};

class VirtualClock final : public Scheduler {
public:
    void arm(TickTimer& timer) override;
    void disarm(TickTimer& timer) override;

    // Lets ms milliseconds pass. Ticks due at the same moment run in the order in which their
    // timers were last started. A tick may let time pass again (a message box it opens keeps
    // the game running); the clock never goes back when that inner advance went further.
    void advance(std::int64_t ms);
    // The same, but it stops after the first tick after which stop() holds; what is left of
    // the span, in ms (0 when all of it passed).
    std::int64_t advanceUntil(std::int64_t ms, const std::function<bool()>& stop);
    // The same, when every tick that can fall due does again what the tick before it did, but
    // for the moment it reads (a game that is over: only the main window's clock runs): with
    // one timer armed, the ticks before its last in the span are passed over, so that any span
    // takes the same time and leaves what the last tick wrote.
    void advanceRepeating(std::int64_t ms);
    [[nodiscard]] std::int64_t now() const override { return now_; }
    // When the next tick is due, or -1 when no timer runs.
    [[nodiscard]] std::int64_t nextDue() const;

    // One watcher at a time: it is told before the clock moves past `moment`; kNoMoment (or
    // nullptr) watches nothing. A cheap comparison per tick until then.
    static constexpr std::int64_t kNoMoment = std::numeric_limits<std::int64_t>::max();
    void watch(ClockWatcher* watcher, std::int64_t moment) {
        watcher_ = watcher;
        watchAt_ = watcher == nullptr ? kNoMoment : moment;
    }
    [[nodiscard]] const ClockWatcher* watcher() const { return watcher_; }

private:
    // A watched game's checkpoints copy the state out and put it back (foundation/snapshot.h).
    friend struct SnapshotAccess;
    // Tests count the timers armed through it (tests/core/clock_probe.h).
    friend struct VirtualClockProbe;

    void moveTo(std::int64_t to) {
        if (to > watchAt_) {
            watcher_->leaving(to);
        }
        now_ = to;
    }

    struct Entry {
        TickTimer* timer;
        std::int64_t due;
        std::uint64_t order;
    };

    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    ClockWatcher* watcher_ = nullptr;
    std::int64_t watchAt_ = kNoMoment;
};

}  // namespace corvalund
