// SIGINT, SIGTERM and SIGHUP end the program as Quit does: the signal handler only writes a
// byte into a pipe, and the event loop hears it through a QSocketNotifier.
#pragma once

#include <signal.h>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace corvalund::ui {

class QuitSignals {
public:
    explicit QuitSignals(std::function<void()> onSignal);
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals();

    // Whether a signal has come since these were set up: read where the event loop does not
    // run (a replay before the window), so that it too ends at once and in order.
    [[nodiscard]] static bool caught();

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_[3] = {};  // what each signal did before, restored at the end
};

}  // namespace corvalund::ui
