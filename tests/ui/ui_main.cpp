// The widget tests need one QApplication for the whole run, on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include "ui/look.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot raise or grab; it says so for every window.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("This plugin does not support"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    corvalund::ui::applyLook(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
