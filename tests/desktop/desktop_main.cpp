// The desktop tests run on a session bus of their own, so that nothing they send or own reaches
// the desktop of whoever runs them, and on the offscreen platform.
#include <QApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>

#include "tests/desktop/private_bus.h"

namespace corvalund::ui {
namespace {
bool busOfOurOwn = false;
}  // namespace

bool onPrivateBus() {
    return busOfOurOwn;
}

}  // namespace corvalund::ui

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QProcess daemon;
    if (!GTEST_FLAG_GET(list_tests)) {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (daemon.waitForStarted(10'000) && daemon.waitForReadyRead(10'000)) {
            // Read before anything connects to the session bus, which takes its address once.
            qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
            corvalund::ui::busOfOurOwn = true;
        } else {
            std::cerr << "no dbus-daemon to run a session bus: the desktop tests are skipped\n";
        }
    }
    const int status = RUN_ALL_TESTS();
    if (daemon.state() != QProcess::NotRunning) {
        daemon.terminate();
        daemon.waitForFinished(10'000);
    }
    return status;
}
