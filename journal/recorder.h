// The journal's writer: every action the player takes, one line of the script language each,
// after the `wait` since the line before, appended and flushed before the action takes effect,
// so that a kill loses at most the action under way and the time since the last line.
#pragma once

#include <QFile>
#include <QLockFile>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/input.h"

namespace corvalund::journal {

// What makes a run repeatable, written at the head of a journal.
struct Head {
    std::uint64_t seed = 0;
    std::string timeOfDay = "00:00:00";  // at virtual time 0
    bool cheats = false;                 // whether a cheat password was configured
};

class Recorder final : public InputListener {
public:
    // The game's virtual time, in ms.
    using Now = std::function<std::int64_t()>;

    // Appends to file, which is open for writing without a buffer; before holds the lines written
    // before (the journal's, all of the file), so that the journal can be written anew. name is
    // the journal's path (as journal/file_names.h holds it), when the file was opened without it.
    Recorder(std::unique_ptr<QFile> file, Now now, std::string before = {}, QString name = {});
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() override;

    // The first lines of a new journal, written whole or not at all: false, with the system's
    // reason in error, when they cannot be (a game recorded nowhere is not started).
    bool writeHead(const Head& head, std::string& error);
    // The time of day at the present virtual time: a resumed game shows the real one.
    void writeTimeOfDay(std::string_view hhmmss);
    // A comment line: a replay skips it.
    void writeNote(std::string_view note);

    void heard(const Action& action) override;
    // Writes the wait since the last line, if time has passed: before a message box opens (so
    // that a replay opens it at the same moment), on the progress timer and at every orderly end.
    void progress();
    // The action heard last ended the program (Quit, or Cancel on the setup screen): it goes
    // from the journal, which then holds the game as it stood just before, to be taken up again.
    // Nothing goes when a line was written or time passed after it. After stopProgress, the wait
    // written for it goes too.
    void dropLastAction();

    // Writes progress every period of real time, after catchUp has brought the clock up to date.
    void keepProgress(int periodMs, std::function<void()> catchUp);

    [[nodiscard]] const QString& fileName() const { return name_; }
    // The lock file beside the journal goes with the recorder, and is made again with the
    // journal should someone remove it with its folder.
    void holdLock(std::unique_ptr<QLockFile> lock) { lock_ = std::move(lock); }

    // Some of the game is not in the file at the journal's path: lines the device had no room
    // for, or a journal that could not be written anew where it was taken away.
    [[nodiscard]] bool unwritten() const { return !pending_.empty() || misplaced_; }
    // The lines of the game that are not in the journal's file, and the system's reason.
    [[nodiscard]] std::size_t unwrittenLines() const;
    [[nodiscard]] const std::string& whyUnwritten() const { return reason_; }
    // Tries once more to write what is not written; whether the journal is now whole.
    bool tryAgain();
    // Writes the whole journal, as it would stand, into the file at path (replaced whole or
    // not at all); false, with the system's reason in error, when it cannot be. The game is
    // then kept there, and nothing more is written at the journal's own path.
    bool saveAs(const QString& path, std::string& error);

    // The game is over: the progress timer stops, and time passing is written only before what
    // the player still does (the cheat page can change a game that is over).
    void stopProgress();

private:
    void waitLine();
    void write(const std::string& line);
    void writePending();
    // Whether the file at the journal's path is still the one written, as long as written; if
    // not (removed, replaced, cut short by someone else), the journal is written anew there.
    // The last try of what is not written, and a line on standard error for what is lost.
    void finish();
    void keepInPlace();
    bool writeAnew(std::string& reason);
    void renewLock();

    friend struct RecorderProbe;  // what the tests see inside (tests/journal/recorder_probe.h)

    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QFile> file_;
    QString name_;
    Now now_;
    std::int64_t lastLine_ = 0;
    qint64 written_ = 0;        // the length of the journal in the file
    std::string text_;          // what the file holds: the journal's first written_ bytes
    std::string pending_;       // what follows it, not written yet
    qint64 lastActionAt_ = -1;  // where the last line starts, when it is an action's
    qint64 lastCutAt_ = -1;     // where the journal ends without that action
    bool failing_ = false;
    bool misplaced_ = false;
    bool savedElsewhere_ = false;
    std::string reason_;  // why the last write failed
    bool over_ = false;   // the game is over: time passing is written only before an action
    std::string line_;    // reused for every line
    std::unique_ptr<QTimer> progress_;
};

// The longest time of play a progress line lets pass: a kill loses no more than this.
inline constexpr std::int64_t kProgressGapMs = 8000;

}  // namespace corvalund::journal
