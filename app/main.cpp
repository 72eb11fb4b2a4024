// The program: the Qt window over the game, on a virtual clock that follows real time.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QSessionManager>
#include <QShortcut>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <future>
#include <iostream>
#include <memory>

#include "chronicle/history.h"
#include "foundation/outside_text.h"
#include "foundation/version.h"
#include "game/corvalund.h"
#include "journal/file_names.h"
#include "journal/history_of.h"
#include "journal/kept_games.h"
#include "shell/frm_gamestart.h"
#include "ui/display_guard.h"
#include "ui/history/history_window.h"
#include "ui/kept_games/kept_games_window.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/quit_signals.h"
#include "ui/real_time_clock.h"
#include "ui/replay_progress.h"
#include "ui/session.h"
#include "ui/watch/transport.h"
#include "ui/watch/watch_from_here.h"

#include "settings/settings.h"

namespace {

QString versionText() {
    const auto& v = corvalund::kVersion;
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// For the start-up benchmark: print a line and end once the first window has painted.
const QCommandLineOption kExitAfterFirstPaint(QStringLiteral("exit-after-first-paint"),
                                              QStringLiteral("End after the first paint."));

const QCommandLineOption kRecord(QStringLiteral("record"),
                                 QStringLiteral("Record the new game into FILE (a new or empty "
                                                "file), to be taken up again with --resume."),
                                 QStringLiteral("FILE"));
const QCommandLineOption kResume(QStringLiteral("resume"),
                                 QStringLiteral("Take up the game recorded in FILE where it was "
                                                "left, and go on recording it."),
                                 QStringLiteral("FILE"));
const QCommandLineOption kHistory(QStringLiteral("history"),
                                  QStringLiteral("Show the History window of the game recorded in "
                                                 "FILE, finished or not, without playing it."),
                                  QStringLiteral("FILE"));
const QCommandLineOption kCompare(QStringLiteral("compare"),
                                  QStringLiteral("With --history: draw the game recorded in FILE "
                                                 "beside it, on the same game time."),
                                  QStringLiteral("FILE"));
const QCommandLineOption kWatch(QStringLiteral("watch"),
                                QStringLiteral("Watch the game recorded in FILE, finished or not, "
                                               "from any moment, without changing it."),
                                QStringLiteral("FILE"));
const QCommandLineOption kAt(QStringLiteral("at"),
                             QStringLiteral("With --watch: open it at TIME of play (3600, "
                                            "1d 04:00, end; the end when not given)."),
                             QStringLiteral("TIME"));
const QCommandLineOption kGames(QStringLiteral("games"),
                                QStringLiteral("Show the kept games, to take one up, look at its "
                                               "history or remove it."));
const QCommandLineOption kResumeLast(QStringLiteral("resume-last"),
                                     QStringLiteral("Take up the kept game started last that is "
                                                    "not over (see keep_games)."));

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
    parser.addOption(kRecord);
    parser.addOption(kResume);
    parser.addOption(kResumeLast);
    parser.addOption(kGames);
    parser.addOption(kHistory);
    parser.addOption(kCompare);
    parser.addOption(kWatch);
    parser.addOption(kAt);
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

// The file named by an option, from the bytes of the command line: a name that is not UTF-8
// stays the file's own (journal/file_names.h), where Qt's value of it names no file.
QString fileOption(const QCommandLineParser& parser, const QCommandLineOption& option, int argc,
                   char** argv) {
    const QString value = parser.value(option);
    if (value.isEmpty()) {
        return value;
    }
    const char* bytes = corvalund::journal::optionBytes(
        option.names().constFirst().toLatin1().constData(), value, argc, argv);
    return bytes != nullptr ? corvalund::journal::fileNameFromBytes(bytes) : value;
}

// --history FILE: the History window of a journal's game, which is replayed without a window
// and written nowhere; a journal --resume would refuse is refused alike.
int showHistory(const QCommandLineParser& parser, int argc, char** argv) {
    if (parser.isSet(kRecord) || parser.isSet(kResume) || parser.isSet(kResumeLast)) {
        std::cerr << "corvalund: --history goes with none of --record, --resume and "
                     "--resume-last\n";
        return 2;
    }
    const QString path = fileOption(parser, kHistory, argc, argv);
    // The game compared is replayed beside this one, on a thread of its own, and given up with
    // it.
    std::atomic<bool> givenUp = false;
    std::string otherError;
    std::future<std::unique_ptr<corvalund::chronicle::History>> other;
    if (parser.isSet(kCompare)) {
        other = std::async(std::launch::async, [compared = fileOption(parser, kCompare, argc, argv),
                                                &otherError, &givenUp] {
            return corvalund::journal::historyOf(
                compared, otherError, [&givenUp](std::size_t, std::size_t) { return !givenUp; });
        });
    }
    std::string error;
    // A signal during the replay gives it up, as the progress dialog's Cancel does.
    const corvalund::ui::QuitSignals onSignal([] { QCoreApplication::exit(0); });
    corvalund::ui::ReplayProgress shown(QStringLiteral("Reading the history of the game..."),
                                        &corvalund::ui::QuitSignals::caught);
    std::unique_ptr<corvalund::chronicle::History> history = corvalund::journal::historyOf(
        path, error, [&shown](std::size_t played, std::size_t of) { return shown.at(played, of); });
    givenUp = !history;
    std::unique_ptr<corvalund::chronicle::History> compared = other.valid() ? other.get() : nullptr;
    if (!history) {
        if (error.empty()) {
            std::cerr << "corvalund: " << corvalund::printed(QFile::encodeName(path).toStdString())
                      << ": its history was not read, the replay was stopped\n";
            return 0;
        }
        std::cerr << "corvalund: " << corvalund::withoutControls(error) << '\n';
        return 2;
    }
    if (parser.isSet(kCompare) && !compared) {
        std::cerr << "corvalund: " << corvalund::withoutControls(otherError) << '\n';
        return 2;
    }
    corvalund::ui::history::HistoryWindow window(
        *history,
        QStringLiteral("Corvalund History: ") +
            QString::fromStdString(corvalund::displayed(QFileInfo(path).fileName().toStdString())),
        nullptr, std::move(compared));
    corvalund::ui::watch::offerWatchFromHere(window, *history, path);
    window.show();
    return QApplication::exec();
}

// Ctrl+O on the setup screen opens the Kept Games window; a game resumed from it is taken up
// by a program of its own, and this one, whose game never started, ends.
void keptGamesFromTheSetupScreen(corvalund::ui::Session& run) {
    if (run.game().loaded(corvalund::kGamestart) == nullptr) {
        return;
    }
    QWidget* setup = run.mirror().window(run.game().frmGamestart());
    if (setup == nullptr) {
        return;
    }
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), setup);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, setup, [&run, setup] {
        corvalund::ui::kept_games::KeptGamesWindow window(corvalund::journal::keptGamesFolder(),
                                                          setup);
        window.onResume = [&run](const QString& path) {
            if (QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--resume"), path})) {
                run.endByRequest();
            }
        };
        window.exec();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForInfo(argc, argv)) {
        QCoreApplication info(argc, argv);
        QCommandLineParser parser;
        describe(info, parser);  // prints and exits
        return 0;
    }

    corvalund::ui::DisplayGuard display;
    QApplication app(argc, argv);
    display.opened();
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

    if (parser.isSet(kHistory)) {
        return showHistory(parser, argc, argv);
    }
    if (parser.isSet(kCompare)) {
        std::cerr << "corvalund: --compare goes with --history\n";
        return 2;
    }

    corvalund::Settings settings = corvalund::readSettings(std::cerr);

    corvalund::ui::SessionOptions options;
    options.watch = fileOption(parser, kWatch, argc, argv);
    options.at = parser.value(kAt);
    if (parser.isSet(kAt) && !parser.isSet(kWatch)) {
        std::cerr << "corvalund: --at goes with --watch\n";
        return 2;
    }
    if (parser.isSet(kWatch) &&
        (parser.isSet(kRecord) || parser.isSet(kResume) || parser.isSet(kResumeLast))) {
        std::cerr << "corvalund: --watch goes with none of --record, --resume and "
                     "--resume-last\n";
        return 2;
    }
    options.record = fileOption(parser, kRecord, argc, argv);
    options.resume = fileOption(parser, kResume, argc, argv);
    options.resumeLast = parser.isSet(kResumeLast);
    if (parser.isSet(kGames)) {
        // The list first; the game chosen is then taken up as --resume takes it up, or watched
        // as --watch watches it.
        corvalund::ui::kept_games::KeptGamesWindow window(corvalund::journal::keptGamesFolder());
        window.onResume = [&options](const QString& path) { options.resume = path; };
        window.onWatch = [&options](const QString& path) { options.watch = path; };
        if (window.exec() != QDialog::Accepted ||
            (options.resume.isEmpty() && options.watch.isEmpty())) {
            return 0;
        }
    }
    options.keepGames = settings.keepGames;
    if (static_cast<int>(!options.record.isEmpty()) + static_cast<int>(!options.resume.isEmpty()) +
            static_cast<int>(options.resumeLast) >
        1) {
        std::cerr << "corvalund: --record, --resume and --resume-last go one at a time\n";
        return 2;
    }
    // A signal, or the end of the desktop session, ends the game as Quit does, its journal
    // brought up to date first; one during the replay of a game taken up gives the replay up.
    corvalund::ui::Session* running = nullptr;
    const corvalund::ui::QuitSignals onSignal([&running] {
        if (running != nullptr) {
            running->endByRequest();
        }
    });
    options.stopReplay = &corvalund::ui::QuitSignals::caught;

    // The game runs on the script driver's virtual clock, advanced by real time; every player
    // action first lets the ticks that are due run. A game taken up again is replayed first.
    bool givenUp = false;
    const auto session =
        corvalund::ui::Session::open(options, std::move(settings), std::cerr, {}, &givenUp);
    if (!session) {
        // Given up by the player or a signal, the journal left as it was: nothing failed.
        return givenUp ? 0 : 2;
    }
    corvalund::ui::Session& run = *session;
    session->onEnded = [&run] { QCoreApplication::exit(run.exitStatus()); };
    running = &run;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&run](QSessionManager& /*session*/) { run.endByRequest(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&run] { run.endByRequest(); });

    run.begin();
    if (run.transport() != nullptr) {
        // Play from here: a new kept game from this moment, taken up by a program of its own.
        run.transport()->onPlayFromHere = [&run] {
            std::string error;
            const QString path = run.playFromHere(error);
            if (path.isEmpty()) {
                std::cerr << "corvalund: " << error << '\n';
                return;
            }
            if (QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--resume"), path})) {
                QCoreApplication::exit(0);
            }
        };
    }
    if (run.game().ended()) {
        return run.exitStatus();
    }
    keptGamesFromTheSetupScreen(run);
    return QApplication::exec();
}
