#include "ui/real_time_clock.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace corvalund::ui {

namespace {
std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealTimeClock::RealTimeClock(TimeSource source)
    : source_(source ? std::move(source) : TimeSource(steadyMs)) {
    wake_.setSingleShot(true);
    // The fast clock of the cheat page ticks every 50 ms: a coarse timer would make it jerk.
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, &owner_, [this] { catchUp(); });
}

RealTimeClock::~RealTimeClock() {
    wake_.stop();
}

void RealTimeClock::arm(TickTimer& timer) {
    clock_.arm(timer);
    if (catchingUp_ == 0) {
        reschedule();
    }
}

void RealTimeClock::disarm(TickTimer& timer) {
    clock_.disarm(timer);
    if (catchingUp_ == 0) {
        reschedule();
    }
}

void RealTimeClock::run() {
    base_ = clock_.now();
    realAtRun_ = source_();
    running_ = true;
    reschedule();
}

std::int64_t RealTimeClock::target() const {
    return base_ + (source_() - realAtRun_);
}

void RealTimeClock::catchUp() {
    if (!running_) {
        return;
    }
    // A tick may open a message box whose event loop wakes the clock again: that inner call
    // lets time pass on its own, and this one goes on where it left off.
    {
        struct Depth {
            int& n;
            explicit Depth(int& depth) : n(depth) { ++n; }
            Depth(const Depth&) = delete;
            Depth& operator=(const Depth&) = delete;
            ~Depth() { --n; }
        } depth(catchingUp_);
        const std::int64_t to = target();
        if (to > clock_.now()) {
            clock_.advance(to - clock_.now());
        }
    }
    reschedule();
}

void RealTimeClock::reschedule() {
    if (!running_) {
        return;
    }
    const std::int64_t due = clock_.nextDue();
    if (due < 0) {
        wake_.stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, due - target());
    wake_.start(static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max())));
}

}  // namespace corvalund::ui
