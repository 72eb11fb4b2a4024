// A scheduler on virtual time, for the script driver and the tests: time passes only when
// advance() says so, and every due tick runs in a fixed order.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/scheduler.h"

namespace corvalund {

class VirtualClock final : public Scheduler {
public:
    void arm(TickTimer& timer) override;
    void disarm(TickTimer& timer) override;

    // Lets ms milliseconds pass. Ticks due at the same moment run in the order in which their
    // timers were last started. A tick may let time pass again (a message box it opens keeps
    // the game running); the clock never goes back when that inner advance went further.
    void advance(std::int64_t ms);
    [[nodiscard]] std::int64_t now() const override { return now_; }
    // When the next tick is due, or -1 when no timer runs.
    [[nodiscard]] std::int64_t nextDue() const;
    [[nodiscard]] std::size_t armedCount() const { return entries_.size(); }

private:
    struct Entry {
        TickTimer* timer;
        std::int64_t due;
        std::uint64_t order;
    };

    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace corvalund
