#include "ui/quit_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <iterator>

namespace corvalund::ui {

namespace {

int pipeFds[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;

// A hang-up (the terminal or the session going away) ends the game as a kill or Ctrl+C does.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onQuitSignal(int /*signal*/) {
    signalled = 1;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
        }
        if (onSignal_) {
            onSignal_();
        }
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        struct sigaction& before = before_[i];
        ::sigaction(kQuitSignals[i], nullptr, &before);
        // Started under nohup, the game is meant to outlive the terminal.
        if (kQuitSignals[i] == SIGHUP && before.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(kQuitSignals[i], &action, nullptr);
    }
}

bool QuitSignals::caught() {
    return signalled != 0;
}

QuitSignals::~QuitSignals() {
    if (!notifier_) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        ::sigaction(kQuitSignals[i], &before_[i], nullptr);
    }
}

}  // namespace corvalund::ui
