// A kept game watched from any moment: its journal is only read (no lock, nothing written), and
// replayed once into the game a window shows, checkpoints of the game's state kept on the way;
// the game then goes to any moment, forwards by playing the lines between, backwards (or far
// ahead) from the checkpoint before the moment. What the game shows at a moment is what it
// showed then: the game of `corvalund-script --until` of that moment.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/realm_events.h"
#include "foundation/snapshot.h"
#include "journal/recorder.h"
#include "journal/resume.h"
#include "script/moment.h"

namespace corvalund::journal {

// An event of the realm on the timeline: its kind and sentence, when it happened.
struct Mark {
    std::int64_t clockMs = 0;
    std::int64_t gameMs = 0;
    EventKind kind = EventKind::Order;
    std::string text;
};

// The platform's own state, which a checkpoint keeps too: the seeds drawn, the time of day.
struct Desk {
    std::function<std::uint64_t()> drawn;
    std::function<int()> timeOfDayAtStart;
    std::function<void(std::uint64_t drawn, int timeOfDayAtStart)> restore;
};

class Watch {
public:
    // Replays the journal's text (of a file openToView has read: its head made the game) whole
    // into target's game, which has not started; nothing, with error worded as a resume words
    // it ("FILE line N: ..."), when it is refused or its program ended in it. The game is left
    // at the journal's end.
    static std::unique_ptr<Watch> start(const QString& path, std::string text, Head head,
                                        const Target& target, Desk desk, std::string& error);
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch();

    // The clock of the game: where it stands, where the journal ends, where the game started.
    [[nodiscard]] std::int64_t now() const;
    [[nodiscard]] std::int64_t endMs() const { return times_.endMs(); }
    [[nodiscard]] std::int64_t startMs() const { return clockMap_.startMs().value_or(0); }
    // Game time against the clock (0 before Start).
    [[nodiscard]] std::int64_t clockOf(std::int64_t gameMs) const;
    [[nodiscard]] std::int64_t gameOf(std::int64_t clockMs) const;
    // The clock of a moment a player names: its game time, or the end.
    [[nodiscard]] std::int64_t clockOf(const script::Moment& moment) const;
    // The realm's events, in order, but for the payments of income and the orders of nothing.
    [[nodiscard]] const std::vector<Mark>& marks() const { return marks_; }
    [[nodiscard]] const Head& head() const { return head_; }

    // The next moment of the clock after now at which the game shown can change: a timer of
    // the game's due, or a line of the journal; at most the end.
    [[nodiscard]] std::int64_t nextChange() const;
    // Takes the game to a moment of the clock, within the journal.
    void goTo(std::int64_t clockMs);
    // Whether the game is playing the journal's lines (a jump under way): its actions are the
    // journal's, not a player's.
    [[nodiscard]] bool replaying() const { return replaying_; }

    // The journal of the moment the game stands at: its lines up to there and a wait to it.
    [[nodiscard]] std::string journalHere() const;

    [[nodiscard]] std::size_t checkpointCount() const { return checkpoints_.size(); }
    [[nodiscard]] std::size_t checkpointBytes() const;

private:
    struct Checkpoint {
        script::JournalTimes::Cut cut;
        Snapshot state;
        std::uint64_t drawn = 0;
        int timeOfDayAtStart = 0;
    };

    Watch(std::string text, Head head, const Target& target, Desk desk);
    // Plays the whole journal, keeping checkpoints: false, with the line and why, if refused.
    bool readWhole(std::size_t& line, std::string& error);
    // Plays the lines from the place the game stands at to a later one.
    void play(script::JournalTimes::Cut to);
    void checkpoint();

    std::string text_;
    Head head_;
    script::JournalTimes times_;
    Target target_;
    Desk desk_;
    script::GameClock clockMap_;
    std::vector<Mark> marks_;
    std::vector<Checkpoint> checkpoints_;
    script::JournalTimes::Cut at_;
    // A box was open where the last play stopped: the end of its lines answered it, which the
    // game had not done then, so the way on starts from a checkpoint.
    bool answered_ = false;
    bool replaying_ = false;
    bool started_ = false;
    // The game time against the clock, heard up to mappedTo_ as the journal was read.
    bool mapped_ = false;
    std::int64_t mappedTo_ = 0;
    std::string error_;  // of the last play
    std::size_t errorLine_ = 0;
};

}  // namespace corvalund::journal
