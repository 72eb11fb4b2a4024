// The program: the Qt window over the game, on a virtual clock that follows real time.
#include <QApplication>
#include <QCommandLineParser>
#include <QSessionManager>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <memory>

#include "foundation/version.h"
#include "game/corvalund.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/quit_signals.h"
#include "ui/real_time_clock.h"

#include "settings/settings.h"

namespace {

QString versionText() {
    const auto& v = corvalund::kVersion;
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// For the start-up benchmark: print a line and end once the first window has painted.
const QCommandLineOption kExitAfterFirstPaint(QStringLiteral("exit-after-first-paint"),
                                              QStringLiteral("End after the first paint."));

void describe(QCoreApplication& app, QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("corvalund"));
    QCoreApplication::setApplicationVersion(versionText());
    parser.setApplicationDescription(
        QStringLiteral("Corvalund, a real-time realm-management game."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption exitAfterPaint = kExitAfterFirstPaint;
    exitAfterPaint.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterPaint);
    parser.process(app);
}

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::cout << "painted" << std::endl;
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// --help and --version answer without a display.
bool asksForInfo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForInfo(argc, argv)) {
        QCoreApplication info(argc, argv);
        QCommandLineParser parser;
        describe(info, parser);  // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvalund.Corvalund"));
    QCommandLineParser parser;
    describe(app, parser);
    FirstPaint firstPaint;
    if (parser.isSet(kExitAfterFirstPaint.names().constFirst())) {
        app.installEventFilter(&firstPaint);
    }

    // Arial 8.25 pt, the font of every screen (fontconfig gives a metric-compatible one), and
    // the dark ground.
    corvalund::ui::applyLook(app);

    corvalund::Settings settings = corvalund::readSettings(std::cerr);

    // The game runs on the script driver's virtual clock, advanced by real time; every player
    // action first lets the ticks that are due run.
    corvalund::ui::RealTimeClock clock;
    corvalund::ui::QtPlatform platform(clock);
    corvalund::Corvalund game(clock, platform, std::move(settings));
    game.input().setBeforeEach([&clock] { clock.catchUp(); });
    platform.onAnswered = [&game] { game.input().answer(); };
    corvalund::ui::Mirror mirror(game);
    mirror.onEnded = [] { QCoreApplication::exit(0); };

    // A signal, or the end of the desktop session, ends the game as Quit does.
    const corvalund::ui::QuitSignals onSignal([&game] { corvalund::ui::endAsQuit(game); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&game](QSessionManager& /*session*/) { corvalund::ui::endAsQuit(game); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&game] { corvalund::ui::endAsQuit(game); });

    clock.run();
    game.start();
    if (game.ended()) {
        return 0;
    }
    return QApplication::exec();
}
