// What the tests see inside the virtual clock and no caller of it needs.
#pragma once

#include <cstddef>

#include "foundation/virtual_clock.h"

namespace corvalund {

struct VirtualClockProbe {
    // The timers armed now: every running timer, none of a stopped or unloaded one.
    static std::size_t armedCount(const VirtualClock& clock) { return clock.entries_.size(); }
};

}  // namespace corvalund
