// One run of the window: the game on its clock and platform, its mirror, and, when the player
// asked for one, its journal: a new game recorded into a file, or a recorded game taken up
// again by replaying its journal before any window is built.
#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "foundation/settings.h"
#include "ui/real_time_clock.h"

namespace corvalund {
class Corvalund;
class RealmListener;
}  // namespace corvalund

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::journal {
class PlatformTap;
class Recorder;
class Watch;
struct OpenJournal;
}  // namespace corvalund::journal

namespace corvalund::ui::history {
class HistoryWindow;
}  // namespace corvalund::ui::history

namespace corvalund::ui::watch {
class Transport;
}  // namespace corvalund::ui::watch

namespace corvalund::ui {

class DesktopNotifier;
class Mirror;
class QtPlatform;

struct SessionOptions {
    QString record;           // --record FILE
    QString resume;           // --resume FILE
    bool resumeLast = false;  // --resume-last
    // The keep_games setting: every game is recorded into the folder of kept games.
    bool keepGames = false;
    // The folder of kept games; empty for the default (journal::keptGamesFolder()).
    QString keptGames;
    // Asked between the lines of a replay: true gives it up (a signal came), as the progress
    // dialog's Cancel does.
    std::function<bool()> stopReplay;
    QString watch;  // --watch FILE
    QString at;     // --at TIME: the moment it opens at (the end when empty)
};

class Session {
public:
    // Makes the game and, for a resume, replays its journal. Nothing when the journal is
    // refused or its replay given up: why has been written to err, nothing was started or
    // shown, and the journal is left as it was, unlocked. givenUp, when given, says which.
    static std::unique_ptr<Session> open(const SessionOptions& options, Settings settings,
                                         std::ostream& err, RealTimeClock::TimeSource time = {},
                                         bool* givenUp = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Builds the windows (of the screens a resume has loaded) and lets the clock follow real
    // time: the game starts, or runs on from where its journal left it.
    void begin();

    // An orderly end that is not the player's own action (a signal, the session logging out,
    // the application quitting): the last progress is written first, then every screen goes.
    void endByRequest();

    [[nodiscard]] Corvalund& game() const { return *game_; }
    [[nodiscard]] Mirror& mirror() const { return *mirror_; }
    [[nodiscard]] RealTimeClock& clock() const { return *clock_; }
    [[nodiscard]] QtPlatform& platform() const { return *platform_; }
    // The realm's history, from the start of the game on: a resumed game's too, rebuilt while
    // its journal replayed.
    [[nodiscard]] chronicle::History& history() const { return *history_; }
    // Shows the History window of this game (Ctrl+H in the main window), made the first time.
    void showHistory();
    // The History window, or nullptr until it is first shown.
    [[nodiscard]] history::HistoryWindow* historyWindow() const { return historyWindow_.get(); }
    // The journal being written, or nullptr when this game is not recorded.
    [[nodiscard]] journal::Recorder* recorder() const { return recorder_.get(); }

    // A kept game only watched (--watch): its journal, read only, and the transport bar; both
    // nullptr for a game that is played.
    [[nodiscard]] journal::Watch* watched() const { return watch_.get(); }
    [[nodiscard]] watch::Transport* transport() const { return transport_.get(); }
    // The watched game from here on becomes a new kept game: the journal of this moment is
    // written into the folder of kept games (the original is left as it is) and taken up by a
    // program of its own. Its path, or empty (with why in error).
    QString playFromHere(std::string& error);

    // Called when the program has ended.
    std::function<void()> onEnded;
    // The program's exit status once it has ended: 1 when the journal lacks part of the game
    // (the player gave it up, or an end by request left no time to ask), else 0.
    [[nodiscard]] int exitStatus() const { return exitStatus_; }
    // Asks where to save a journal the disk had no room for (see JournalRescue); a file dialog
    // unless set.
    std::function<QString(const QString& suggested)> askJournalFile;

private:
    Session() = default;
    static std::unique_ptr<Session> made(Settings settings, RealTimeClock::TimeSource time);
    // The session of the game path holds; nothing, with error saying why, when it cannot be
    // taken up (and error empty when startedOnly passes by one that never started), or givenUp
    // when its replay was stopped.
    static std::unique_ptr<Session> resumed(const QString& path, Settings settings,
                                            const RealTimeClock::TimeSource& time, bool startedOnly,
                                            const std::function<bool()>& stop, std::string& error,
                                            std::ostream& notes, bool& givenUp);
    static std::unique_ptr<Session> watching(const QString& path, const QString& at,
                                             Settings settings,
                                             const RealTimeClock::TimeSource& time,
                                             std::string& error);
    bool startKeeping(const QString& folder, std::ostream& err);
    bool startRecording(const QString& path, std::ostream& err);
    bool resume(const QString& path, bool startedOnly, const std::function<bool()>& stop,
                std::string& error, std::ostream& notes);
    void programEnded();
    // --resume-last took up no game: a box over the setup screen says why.
    void tellWhyNotTakenUp();
    // A journal that lacks part of the game as the program ends: the player chooses, in a box.
    void keepWhatIsUnwritten();
    void forgetKeptGame();
    void noteGameOver();

    std::unique_ptr<RealTimeClock> clock_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<journal::PlatformTap> tap_;
    std::unique_ptr<Corvalund> game_;
    std::unique_ptr<chronicle::History> history_;  // goes before the game it listens to
    std::unique_ptr<Mirror> mirror_;
    std::unique_ptr<journal::OpenJournal> journal_;
    std::unique_ptr<journal::Recorder> recorder_;
    std::unique_ptr<history::HistoryWindow> historyWindow_;  // goes before the history it shows
    // With the notify setting: news told to the desktop while the player is away, from the
    // game's start or the end of its replay on; after the game, so it stops listening first.
    std::unique_ptr<DesktopNotifier> notifier_;
    std::unique_ptr<RealmListener> overHeard_;  // writes the journal's Game Over note
    std::unique_ptr<journal::Watch> watch_;
    std::unique_ptr<watch::Transport> transport_;  // goes before the mirror it sits in
    QString keptGames_;                            // the folder Play from here writes into
    QString path_;                                 // of the journal
    QString notTakenUp_;  // why --resume-last took up no game; empty when it did, or was not asked
    bool kept_ = false;   // a kept game this session began
    bool resumed_ = false;
    bool givenUp_ = false;  // the replay was stopped before its end
    bool byRequest_ = false;
    bool overNoted_ = false;
    int exitStatus_ = 0;
};

}  // namespace corvalund::ui
