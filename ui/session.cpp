#include "ui/session.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "chronicle/history.h"
#include "foundation/outside_text.h"
#include "foundation/realm_events.h"
#include "game/corvalund.h"
#include "journal/file_names.h"
#include "journal/journal_file.h"
#include "journal/journal_lock.h"
#include "journal/kept_games.h"
#include "journal/recorder.h"
#include "journal/resume.h"
#include "journal/watch.h"
#include "script/line_player.h"
#include "script/moment.h"
#include "script/script_text.h"
#include "ui/announcer.h"
#include "ui/desktop_notifier.h"
#include "ui/history/history_window.h"
#include "ui/journal_rescue.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/replay_progress.h"
#include "ui/watch/transport.h"
#include "ui/watch/watch_from_here.h"

namespace corvalund::ui {

namespace {

// A progress line at least this often (real time, which is game time while the game runs).
constexpr int kProgressPeriodMs = 2000;
// Kept games started in one second, at most.
constexpr int kMostGamesASecond = 1000;

bool taken(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".lock"));
}

// The recorded session whose journal exit() brings up to date: Qt ends the program with exit()
// when the X server goes away, past every orderly end, and the time since the last line would
// be lost.
Session* recordedAtExit = nullptr;

void progressAtExit() {
    if (recordedAtExit != nullptr && recordedAtExit->recorder() != nullptr) {
        recordedAtExit->recorder()->progress();
    }
}

// Tells the session the moment its game is over.
class OnOver final : public RealmListener {
public:
    explicit OnOver(std::function<void()> over) : over_(std::move(over)) {}
    void happened(const RealmEvent& event) override {
        if (event.kind == EventKind::Over) {
            over_();
        }
    }

private:
    std::function<void()> over_;
};

// What the setup screen says when --resume-last found no game to take up: the player who
// started it from the desktop sees no standard error.
QString notTakenUpText(const QString& folder, const QStringList& passedBy) {
    constexpr qsizetype kNamed = 5;
    QString text = QStringLiteral(
                       "No game was taken up: no kept game in %1 was started and is not over. "
                       "A new game is set up.")
                       .arg(QDir::toNativeSeparators(folder));
    if (!passedBy.isEmpty()) {
        text += QStringLiteral("\n\nPassed by:");
        for (qsizetype i = 0; i < std::min(passedBy.size(), kNamed); ++i) {
            text += QStringLiteral("\n") + passedBy[i];
        }
        if (passedBy.size() > kNamed) {
            text += QStringLiteral("\nand %1 more").arg(passedBy.size() - kNamed);
        }
    }
    return text;
}

bool overByItsText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && journal::notesGameOver(file.readAll().toStdString());
}

}  // namespace

std::unique_ptr<Session> Session::open(const SessionOptions& options, Settings settings,
                                       std::ostream& err, RealTimeClock::TimeSource time,
                                       bool* givenUp) {
    bool stopped = false;
    if (givenUp == nullptr) {
        givenUp = &stopped;
    }
    *givenUp = false;
    const QString folder =
        options.keptGames.isEmpty() ? journal::keptGamesFolder() : options.keptGames;
    if (!options.watch.isEmpty()) {
        std::string error;
        auto session = watching(options.watch, options.at, std::move(settings), time, error);
        if (!session) {
            err << "corvalund: " << withoutControls(error) << '\n';
            return nullptr;
        }
        session->keptGames_ = folder;
        return session;
    }
    if (!options.resume.isEmpty()) {
        std::string error;
        auto session = resumed(options.resume, settings, time, false, options.stopReplay, error,
                               err, *givenUp);
        if (!session) {
            err << "corvalund: " << withoutControls(error) << '\n';
        }
        return session;
    }
    if (options.resumeLast) {
        // The game started last that got past its setup screen and is not over; one that
        // cannot be taken up is passed by, with why.
        QStringList passedBy;
        for (const journal::KeptFile& kept : journal::keptGames(folder)) {
            if (overByItsText(kept.path)) {
                continue;
            }
            std::string error;
            if (auto session = resumed(kept.path, settings, time, true, options.stopReplay, error,
                                       err, *givenUp)) {
                return session;
            }
            if (*givenUp) {
                err << "corvalund: " << withoutControls(error) << '\n';
                return nullptr;
            }
            if (!error.empty()) {
                err << "corvalund: skipping " << withoutControls(error) << '\n';
                passedBy << QString::fromStdString(displayed(error));
            }
        }
        err << "corvalund: no kept game in " << printed(folder.toStdString())
            << " was started and is not over; a new game is set up\n";
        auto session = made(std::move(settings), std::move(time));
        session->notTakenUp_ = notTakenUpText(folder, passedBy);
        return session;
    }
    auto session = made(std::move(settings), std::move(time));
    if (!options.record.isEmpty()) {
        if (!session->startRecording(options.record, err)) {
            return nullptr;
        }
    } else if (options.keepGames && !session->startKeeping(folder, err)) {
        return nullptr;
    }
    return session;
}

std::unique_ptr<Session> Session::made(Settings settings, RealTimeClock::TimeSource time) {
    std::unique_ptr<Session> session(new Session);
    session->clock_ = std::make_unique<RealTimeClock>(std::move(time));
    session->platform_ = std::make_unique<QtPlatform>(*session->clock_);
    session->tap_ = std::make_unique<journal::PlatformTap>(*session->platform_);
    session->game_ =
        std::make_unique<Corvalund>(*session->clock_, *session->tap_, std::move(settings));
    Corvalund& game = *session->game_;
    RealTimeClock& clock = *session->clock_;
    // Made before a replay or the start, it hears the whole game.
    session->history_ = std::make_unique<chronicle::History>(game, clock.virtualClock());
    game.input().setBeforeEach([&clock] { clock.catchUp(); });
    session->platform_->onAnswered = [&game] { game.input().answer(); };
    return session;
}

std::unique_ptr<Session> Session::resumed(const QString& path, Settings settings,
                                          const RealTimeClock::TimeSource& time, bool startedOnly,
                                          const std::function<bool()>& stop, std::string& error,
                                          std::ostream& notes, bool& givenUp) {
    auto journal = journal::openToResume(path, error);
    if (!journal) {
        return nullptr;
    }
    // The journal says whether cheats were on; the password is a stand-in of its own.
    settings.cheatPassword = journal->head.cheats
                                 ? std::optional<std::string>(std::string(script::kStandInPassword))
                                 : std::nullopt;
    auto session = made(std::move(settings), time);
    session->journal_ = std::make_unique<journal::OpenJournal>(std::move(*journal));
    if (!session->resume(path, startedOnly, stop, error, notes)) {
        givenUp = session->givenUp_;
        return nullptr;
    }
    return session;
}

std::unique_ptr<Session> Session::watching(const QString& path, const QString& at,
                                           Settings settings, const RealTimeClock::TimeSource& time,
                                           std::string& error) {
    const std::optional<script::Moment> moment =
        script::parseMoment(at.isEmpty() ? std::string("end") : at.toStdString());
    if (!moment) {
        error =
            "--at takes a time of play: seconds (3600), a duration (90m), days and a time "
            "(1d 04:00) or end";
        return nullptr;
    }
    // Only read: no lock is taken and nothing is written, so a game another copy is playing
    // can be watched as it stood.
    auto journal = journal::openToView(path, error);
    if (!journal) {
        return nullptr;
    }
    settings.cheatPassword = journal->head.cheats
                                 ? std::optional<std::string>(std::string(script::kStandInPassword))
                                 : std::nullopt;
    // A recording tells the desktop nothing.
    settings.notify = false;
    auto session = made(std::move(settings), time);
    Session& s = *session;
    s.platform_->setSeed(journal->head.seed);
    const journal::Target target{*s.game_, s.clock_->virtualClock(), *s.tap_,
                                 [&s] { s.game_->start(); },
                                 [&s](int seconds) { s.platform_->setTimeOfDayNow(seconds); }};
    QtPlatform& desk = *s.platform_;
    s.watch_ = journal::Watch::start(
        path, std::move(journal->text), journal->head, target,
        {[&desk] { return desk.drawn(); }, [&desk] { return desk.timeOfDayAtStart(); },
         [&desk](std::uint64_t drawn, int at) { desk.restoreDraws(drawn, at); }},
        error);
    if (!s.watch_) {
        return nullptr;
    }
    // The history is the whole game's, as the journal was read; the jumps after tell it nothing.
    s.history_->finish();
    s.watch_->goTo(s.watch_->clockOf(*moment));
    // The journal's lines play through the funnel; a player's order does not.
    s.game_->input().setGate([&s] {
        if (s.watch_->replaying()) {
            return true;
        }
        if (s.transport_) {
            s.transport_->refused();
        }
        return false;
    });
    s.path_ = path;
    s.resumed_ = true;
    return session;
}

QString Session::playFromHere(std::string& error) {
    if (!watch_) {
        return {};
    }
    const QString folder = keptGames_.isEmpty() ? journal::keptGamesFolder() : keptGames_;
    std::error_code madeFolder;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), madeFolder);
    if (madeFolder) {
        error = "cannot make the folder of kept games " + folder.toStdString() + ": " +
                madeFolder.message();
        return {};
    }
    std::string text = watch_->journalHere();
    text += journal::fromNoteLine(journal::fileNameBytes(QFileInfo(path_).fileName()).toStdString(),
                                  game_->events().gameMs());
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1; n < kMostGamesASecond; ++n) {
        const QString path = journal::keptGameName(folder, now, n);
        if (taken(path)) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            continue;  // another copy took the name first
        }
        const auto size = static_cast<qint64>(text.size());
        if (file.write(text.data(), size) != size || !file.flush()) {
            error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
            file.remove();
            return {};
        }
        return path;
    }
    error = "no free name for a kept game in " + folder.toStdString();
    return {};
}

bool Session::startKeeping(const QString& folder, std::ostream& err) {
    std::error_code madeFolder;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), madeFolder);
    if (madeFolder) {
        err << "corvalund: cannot make the folder of kept games " << printed(folder.toStdString())
            << ": " << madeFolder.message() << '\n';
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1;; ++n) {
        const QString path = journal::keptGameName(folder, now, n);
        if (taken(path)) {
            continue;
        }
        // Copies started in the same second race for a name: one another copy has just taken
        // is passed by, as one taken before.
        std::ostringstream refused;
        if (startRecording(path, refused)) {
            kept_ = true;
            return true;
        }
        if (!taken(path) || n >= kMostGamesASecond) {
            err << refused.str();
            return false;
        }
    }
}

bool Session::startRecording(const QString& path, std::ostream& err) {
    std::string error;
    const bool existed = journal::stateOf(path).exists;
    auto journal = journal::openNew(path, error);
    if (!journal) {
        err << "corvalund: " << withoutControls(error) << '\n';
        return false;
    }
    journal_ = std::make_unique<journal::OpenJournal>(std::move(*journal));
    recorder_ = std::make_unique<journal::Recorder>(
        std::move(journal_->file), [this] { return clock_->now(); }, std::string(), path);
    recorder_->holdLock(std::move(journal_->lock));
    if (!recorder_->writeHead(
            {platform_->seed(), script::formatTimeOfDay(platform_->timeOfDayAtStart()),
             game_->settings().cheatPassword.has_value()},
            error)) {
        // Not even the head fits: a game recorded nowhere is not started as if it were.
        recorder_.reset();
        journal_.reset();
        err << "corvalund: cannot write " << printed(path.toStdString()) << ": "
            << withoutControls(error) << "; nothing is started\n";
        if (!existed) {
            journal::removeFile(path);
        }
        return false;
    }
    path_ = path;
    return true;
}

bool Session::resume(const QString& path, bool startedOnly, const std::function<bool()>& stop,
                     std::string& error, std::ostream& notes) {
    resumed_ = true;
    platform_->setSeed(journal_->head.seed);
    journal::Target target{*game_, clock_->virtualClock(), *tap_, [this] { game_->start(); },
                           [this](int seconds) { platform_->setTimeOfDayNow(seconds); }};
    bool writable = true;
    ReplayProgress shown(QStringLiteral("Taking up the game where it was left..."), stop);
    // The recorder listens from the end of the journal on, so that the boxes still open there
    // are answered in it too.
    const journal::Replayed replayed = journal::replay(
        journal_->text, target,
        [&] {
            // A finished game is shown as it stands, and its journal is left as it is.
            if (game_->over()) {
                return;
            }
            writable = journal::appendAfterWholeLines(*journal_, error);
            if (writable) {
                recorder_ = std::make_unique<journal::Recorder>(
                    std::move(journal_->file), [this] { return clock_->now(); },
                    std::move(journal_->text), path);
                recorder_->holdLock(std::move(journal_->lock));
                game_->input().setListener(recorder_.get());
            }
        },
        [&shown](std::size_t played, std::size_t of) { return shown.at(played, of); });
    if (replayed.stopped) {
        givenUp_ = true;
        error = path.toStdString() + ": not taken up, its replay was stopped at line " +
                std::to_string(replayed.line) + "; the journal is left as it was";
        return false;
    }
    if (!replayed.ok || !writable) {
        game_->input().setListener(nullptr);
        if (writable) {
            error = journal::atLine(path, replayed.line, replayed.error);
        }
        return false;
    }
    if (startedOnly && (!game_->events().started() || game_->over())) {
        game_->input().setListener(nullptr);
        error.clear();
        return false;
    }
    if (journal_->cut) {
        notes << "corvalund: " << printed(path.toStdString())
              << ": the last line was cut off (the game stopped while writing it); taken up "
                 "after line "
              << journal_->lines << '\n';
    }
    // The resumed game shows the real time of day, and its journal says so.
    const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    platform_->setTimeOfDayNow(now);
    game_->timeOfDaySet();
    if (recorder_) {
        recorder_->writeTimeOfDay(script::formatTimeOfDay(now));
    }
    path_ = path;
    return true;
}

Session::~Session() {
    if (recordedAtExit == this) {
        recordedAtExit = nullptr;
    }
    if (game_) {
        game_->input().setListener(nullptr);
    }
    if (tap_) {
        tap_->recordInto(nullptr);
    }
    recorder_.reset();
    if (journal_) {
        journal::releaseLock(std::move(journal_->lock));
    }
}

void Session::begin() {
    mirror_ = std::make_unique<Mirror>(*game_);
    if (watch_) {
        // Watched: the windows show the moment, the clock stands until the bar moves it.
        mirror_->onMainWindow = [this](QWidget& window) {
            auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &window);
            key->setContext(Qt::WindowShortcut);
            QObject::connect(key, &QShortcut::activated, &window, [this] { showHistory(); });
        };
        mirror_->adoptLoaded();
        transport_ = std::make_unique<watch::Transport>(*watch_, *game_, *mirror_);
        transport_->onClose = [this] {
            if (onEnded) {
                onEnded();
            }
        };
        transport_->place();
        return;
    }
    mirror_->onEnded = [this] { programEnded(); };
    mirror_->onMainWindow = [this](QWidget& window) {
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &window);
        key->setContext(Qt::WindowShortcut);
        QObject::connect(key, &QShortcut::activated, &window, [this] { showHistory(); });
    };
    if (game_->settings().notify) {
        notifier_ = std::make_unique<DesktopNotifier>(
            game_->events(), QDBusConnection::sessionBus(), awayFromTheGame);
    }
    if (recorder_) {
        game_->input().setListener(recorder_.get());
        tap_->recordInto(recorder_.get());
        overHeard_ = std::make_unique<OnOver>([this] { noteGameOver(); });
        game_->events().listen(*overHeard_);
        recorder_->keepProgress(kProgressPeriodMs, [this] {
            clock_->catchUp();
            noteGameOver();
        });
        // Up to the last tick only: no handler of the game runs inside exit().
        static const bool registered = std::atexit(progressAtExit) == 0;
        recordedAtExit = registered ? this : nullptr;
    }
    if (resumed_) {
        mirror_->adoptLoaded();
        clock_->run();
        noteGameOver();
        // A finished game taken up again: the end is news to the player coming back to it,
        // said once, as it was when it came.
        if (game_->over() && mirror_->announcer() != nullptr) {
            mirror_->announcer()->say(QStringLiteral("Game Over."));
        }
        return;
    }
    clock_->run();
    game_->start();
    tellWhyNotTakenUp();
}

void Session::tellWhyNotTakenUp() {
    const Screen* shown = game_->loaded(kGamestart);
    QWidget* setup = shown != nullptr ? mirror_->window(*shown) : nullptr;
    if (notTakenUp_.isEmpty() || setup == nullptr) {
        return;
    }
    // Over the setup screen, once it is shown; a note of the window, not of the game, so the
    // journal of a game kept from here does not hear it.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Corvalund"), notTakenUp_,
                                QMessageBox::Ok, setup);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QTimer::singleShot(0, box, [box] { box->open(); });
}

void Session::showHistory() {
    if (!historyWindow_) {
        historyWindow_ = std::make_unique<history::HistoryWindow>(
            *history_, QStringLiteral("Corvalund History"));
        if (watch_) {
            // Watched already: the game goes to the row's moment here.
            watch::offerWatchFromHere(*historyWindow_, *history_, [this](std::int64_t gameMs) {
                if (transport_) {
                    transport_->jumpTo(watch_->clockOf(gameMs));
                }
            });
        } else if (!path_.isEmpty()) {
            watch::offerWatchFromHere(*historyWindow_, *history_, path_);
        }
    }
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

void Session::endByRequest() {
    if (watch_) {
        // A recording has nothing to write: the program just ends (a Quit of the game's own
        // would be refused as a player's order, and a signal left it running).
        if (!byRequest_) {
            byRequest_ = true;
            if (onEnded) {
                onEnded();
            }
        }
        return;
    }
    if (game_->ended()) {
        return;
    }
    byRequest_ = true;
    if (recorder_) {
        clock_->catchUp();
        if (!overNoted_) {
            recorder_->progress();
        }
    }
    endAsQuit(*game_);
}

void Session::programEnded() {
    if (recorder_) {
        // The player's Quit (or Cancel) is not kept: the journal holds the game as it stood,
        // to be taken up again.
        if (!byRequest_) {
            recorder_->dropLastAction();
        }
        if (!overNoted_) {
            recorder_->progress();
        }
        keepWhatIsUnwritten();
    }
    if (kept_ && !game_->events().started()) {
        forgetKeptGame();
    }
    if (onEnded) {
        onEnded();
    }
}

void Session::keepWhatIsUnwritten() {
    if (!recorder_->unwritten() || (kept_ && !game_->events().started())) {
        return;
    }
    // Asked only of the player who quit: an end by request (a signal, the desktop logging out)
    // has no one to answer, and the journal's own line on standard error says what is missing.
    if (!byRequest_ && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        JournalRescue rescue(*recorder_);
        if (askJournalFile) {
            rescue.askFile = askJournalFile;
        }
        if (rescue.run() != JournalRescue::Outcome::GivenUp) {
            return;
        }
    }
    exitStatus_ = 1;
}

void Session::forgetKeptGame() {
    // A game that never got past its setup screen is no game to take up again.
    game_->input().setListener(nullptr);
    tap_->recordInto(nullptr);
    if (recordedAtExit == this) {
        recordedAtExit = nullptr;
    }
    recorder_.reset();
    journal_.reset();
    journal::removeFile(path_);
    kept_ = false;
}

void Session::noteGameOver() {
    if (overNoted_ || !recorder_ || !game_->over()) {
        return;
    }
    overNoted_ = true;
    recorder_->progress();
    recorder_->writeNote(journal::kGameOverNote);
    // The time that passes from now on changes nothing but the time of day.
    recorder_->stopProgress();
    if (recordedAtExit == this) {
        recordedAtExit = nullptr;
    }
}

}  // namespace corvalund::ui
