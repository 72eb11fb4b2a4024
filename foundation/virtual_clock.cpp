/*
 * Runs armed timers on a clock that moves only on request. Arming adds an entry with a due time;
 * advancing repeatedly picks the earliest entry within the span, moves the clock there and fires
 * it. Handlers may change the entries or advance the clock themselves.
 */
#include "foundation/virtual_clock.h"

#include <algorithm>

#include "foundation/element.h"

namespace corvalund {

void VirtualClock::arm(TickTimer& timer) {
    // Restarting replaces the entry, so a timer has one at most, with a new order number; firing
    // keeps the old number.
    disarm(timer);
    entries_.push_back(Entry{&timer, now_ + timer.interval(), nextOrder_++});
}

void VirtualClock::disarm(TickTimer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

void VirtualClock::advance(std::int64_t ms) {
    advanceUntil(ms, {});
}

std::int64_t VirtualClock::advanceUntil(std::int64_t ms, const std::function<bool()>& stop) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due <= target && (next == entries_.end() || it->due < next->due ||
                                      (it->due == next->due && it->order < next->order))) {
                next = it;
            }
        }
        if (next == entries_.end()) {
            break;
        }
        moveTo(next->due);
        // The next tick is one Interval after this one; the handler may rearm or stop it.
        next->due += next->timer->interval();
        // The handler may change entries_, so `next` is not used after this call.
        next->timer->fire();
        if (stop && stop()) {
            return std::max<std::int64_t>(target - now_, 0);
        }
    }
    if (target > now_) {
        moveTo(target);
    }
    return 0;
}

void VirtualClock::advanceRepeating(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    if (entries_.size() == 1 && entries_.front().timer->interval() > 0 &&
        entries_.front().due <= target) {
        Entry& only = entries_.front();
        const std::int64_t interval = only.timer->interval();
        // With due 1000, interval 1000 and target 5500, passed is 4: due becomes 5000, the clock
        // 4999, and advance() fires once.
        if (const std::int64_t passed = (target - only.due) / interval; passed > 0) {
            only.due += passed * interval;
            moveTo(only.due - 1);
        }
    }
    advance(target - now_);
}

std::int64_t VirtualClock::nextDue() const {
    // -1 also marks that no entry has been seen yet.
    std::int64_t due = -1;
    for (const Entry& e : entries_) {
        if (due < 0 || e.due < due) {
            due = e.due;
        }
    }
    return due;
}

}  // namespace corvalund
