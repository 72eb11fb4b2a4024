#include "ui/session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTime>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/recorder.h"
#include "journal/resume.h"
#include "script/line_player.h"
#include "script/script_text.h"
#include "shell/frm_main1.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"

namespace corvalund::ui {

namespace {

// A progress line at least this often (real time, which is game time while the game runs).
constexpr int kProgressPeriodMs = 2000;
// The note a journal gets once its game is over; --resume-last passes such games by.
constexpr std::string_view kGameOverNote = "Game Over.";
// Kept games started in one second, at most.
constexpr int kMostGamesASecond = 1000;

// A kept game's name: the time it started, and a number after it when several start in the
// same second.
QString keptGameName(const QString& folder, const QString& stamp, int n) {
    return folder + QLatin1Char('/') + stamp +
           (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + QStringLiteral(".cvs");
}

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

}  // namespace

QString keptGamesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/games");
}

QString lastKeptGame(const QString& folder) {
    const QFileInfoList games =
        QDir(folder).entryInfoList({QStringLiteral("*.cvs")}, QDir::Files, QDir::Time);
    const QByteArray over = "\n# " + QByteArray(kGameOverNote.data()) + "\n";
    for (const QFileInfo& game : games) {
        QFile file(game.filePath());
        if (file.open(QIODevice::ReadOnly) && !file.readAll().contains(over)) {
            return game.filePath();
        }
    }
    return {};
}

std::unique_ptr<Session> Session::open(const SessionOptions& options, Settings settings,
                                       std::ostream& err, RealTimeClock::TimeSource time) {
    std::unique_ptr<Session> session(new Session);
    QString resumed = options.resume;
    const QString folder = options.keptGames.isEmpty() ? keptGamesFolder() : options.keptGames;
    if (options.resumeLast) {
        resumed = lastKeptGame(folder);
        if (resumed.isEmpty()) {
            err << "corvalund: no kept game to take up in " << folder.toStdString() << '\n';
            return nullptr;
        }
    }
    std::string error;
    if (!resumed.isEmpty()) {
        auto journal = journal::openToResume(resumed, error);
        if (!journal) {
            err << "corvalund: " << error << '\n';
            return nullptr;
        }
        // The journal says whether cheats were on; the password is a stand-in of its own.
        settings.cheatPassword =
            journal->head.cheats ? std::optional<std::string>(std::string(script::kStandInPassword))
                                 : std::nullopt;
        session->journal_ = std::make_unique<journal::OpenJournal>(std::move(*journal));
    }
    session->clock_ = std::make_unique<RealTimeClock>(std::move(time));
    session->platform_ = std::make_unique<QtPlatform>(*session->clock_);
    session->tap_ = std::make_unique<journal::PlatformTap>(*session->platform_);
    session->game_ =
        std::make_unique<Corvalund>(*session->clock_, *session->tap_, std::move(settings));
    Corvalund& game = *session->game_;
    RealTimeClock& clock = *session->clock_;
    game.input().setBeforeEach([&clock] { clock.catchUp(); });
    session->platform_->onAnswered = [&game] { game.input().answer(); };
    if (session->journal_) {
        if (!session->resume(resumed, err)) {
            return nullptr;
        }
    } else if (!options.record.isEmpty() || options.keepGames) {
        if (!options.record.isEmpty()) {
            if (!session->startRecording(options.record, err)) {
                return nullptr;
            }
            return session;
        }
        if (!QDir().mkpath(folder)) {
            err << "corvalund: cannot make the folder of kept games " << folder.toStdString()
                << '\n';
            return nullptr;
        }
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        for (int n = 1;; ++n) {
            const QString path = keptGameName(folder, stamp, n);
            if (taken(path)) {
                continue;
            }
            // Copies started in the same second race for a name: one another copy has just
            // taken is passed by, as one taken before.
            std::ostringstream refused;
            if (session->startRecording(path, refused)) {
                break;
            }
            if (!taken(path) || n >= kMostGamesASecond) {
                err << refused.str();
                return nullptr;
            }
        }
    }
    return session;
}

bool Session::startRecording(const QString& path, std::ostream& err) {
    std::string error;
    const bool existed = QFileInfo::exists(path);
    auto journal = journal::openNew(path, error);
    if (!journal) {
        err << "corvalund: " << error << '\n';
        return false;
    }
    journal_ = std::make_unique<journal::OpenJournal>(std::move(*journal));
    recorder_ = std::make_unique<journal::Recorder>(std::move(journal_->file),
                                                    [this] { return clock_->now(); });
    recorder_->writeHead({platform_->seed(), script::formatTimeOfDay(platform_->timeOfDayAtStart()),
                          game_->settings().cheatPassword.has_value()});
    if (recorder_->failing()) {
        // Not even the head fits: a game recorded nowhere is not started as if it were.
        recorder_->abandon();
        recorder_.reset();
        err << "corvalund: " << path.toStdString()
            << ": the journal cannot be written; nothing is started\n";
        if (!existed) {
            QFile::remove(path);
        }
        return false;
    }
    return true;
}

bool Session::resume(const QString& path, std::ostream& err) {
    resumed_ = true;
    platform_->setSeed(journal_->head.seed);
    journal::Target target{*game_, clock_->virtualClock(), *tap_, [this] { game_->start(); },
                           [this](int seconds) { platform_->setTimeOfDayNow(seconds); }};
    std::string error;
    bool writable = true;
    // The recorder listens from the end of the journal on, so that the boxes still open there
    // are answered in it too.
    const journal::Replayed replayed = journal::replay(journal_->text, target, [&] {
        writable = journal::appendAfterWholeLines(*journal_, error);
        if (writable) {
            recorder_ = std::make_unique<journal::Recorder>(std::move(journal_->file),
                                                            [this] { return clock_->now(); });
            game_->input().setListener(recorder_.get());
        }
    });
    if (!replayed.ok || !writable) {
        game_->input().setListener(nullptr);
        err << "corvalund: "
            << (writable ? journal::atLine(path, replayed.line, replayed.error) : error) << '\n';
        return false;
    }
    if (journal_->cut) {
        err << "corvalund: " << path.toStdString()
            << ": the last line was cut off (the game stopped while writing it); taken up after "
               "line "
            << journal_->lines << '\n';
    }
    // The resumed game shows the real time of day, and its journal says so.
    const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    platform_->setTimeOfDayNow(now);
    recorder_->writeTimeOfDay(script::formatTimeOfDay(now));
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
}

void Session::begin() {
    mirror_ = std::make_unique<Mirror>(*game_);
    mirror_->onEnded = [this] { programEnded(); };
    if (recorder_) {
        game_->input().setListener(recorder_.get());
        tap_->recordInto(recorder_.get());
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
        return;
    }
    clock_->run();
    game_->start();
}

void Session::endByRequest() {
    if (game_->ended()) {
        return;
    }
    byRequest_ = true;
    if (recorder_) {
        clock_->catchUp();
        recorder_->progress();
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
        recorder_->progress();
    }
    if (onEnded) {
        onEnded();
    }
}

void Session::noteGameOver() {
    if (overNoted_ || !recorder_ || !game_->over()) {
        return;
    }
    overNoted_ = true;
    recorder_->progress();
    recorder_->writeNote(kGameOverNote);
}

}  // namespace corvalund::ui
