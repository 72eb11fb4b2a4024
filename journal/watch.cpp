/*
 * Plays a journal's text through the game once in steps of the clock, taking snapshots between the
 * steps, and later moves the game by restoring a snapshot and playing the lines that remain. at_
 * is the journal place that the game, its clock and the desk must agree on: play moves it
 * forwards, goTo may also set it back. The marks are gathered during the first reading alone,
 * since the listener is attached only then, so later jumps add no duplicates.
 */
#include "journal/watch.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <utility>

#include "foundation/game.h"
#include "foundation/virtual_clock.h"
#include "journal/journal_file.h"
#include "script/driver.h"
#include "script/line_player.h"

namespace corvalund::journal {

namespace {

// Checkpoints over the whole game, at most, and never closer than a minute of the clock.
constexpr std::int64_t kCheckpoints = 64;
constexpr std::int64_t kClosestMs = 60'000;

// What a replay prints is nobody's to read.
class Discard final : public std::streambuf {
protected:
    // not_eof turns even an end-of-file argument into a success value, so the stream over this
    // buffer never goes into a failed state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*s*/, std::streamsize n) override { return n; }
};

// The lines play into the watched game, which starts at the journal's first action.
class WatchStage final : public script::Stage {
public:
    WatchStage(const Target& target, bool& started) : target_(target), started_(started) {}

    // started_ refers to the Watch's own flag, so the new stage made for each piece does not start
    // the game again. The flag is set before start() runs, so a call back into game() from there
    // cannot start it twice.
    Game& game() override {
        if (!started_) {
            started_ = true;
            target_.start();
        }
        return target_.game;
    }
    [[nodiscard]] bool gameMade() const override { return started_; }
    VirtualClock& clock() override { return target_.clock; }
    // The game was made with the head's seed and cheats.
    void seed(std::uint64_t /*seed*/) override {}
    void cheats(bool /*on*/) override {}
    void timeOfDayNow(int seconds) override { target_.setTimeOfDayNow(seconds); }

private:
    const Target& target_;
    bool& started_;
};

// The realm's events as the timeline marks them.
class Marker final : public RealmListener {
public:
    Marker(const VirtualClock& clock, std::vector<Mark>& marks) : clock_(clock), marks_(marks) {}
    void happened(const RealmEvent& event) override {
        if (event.kind != EventKind::Income && event.kind != EventKind::Empty) {
            marks_.push_back({clock_.now(), event.ms, event.kind, event.text});
        }
    }

private:
    const VirtualClock& clock_;
    std::vector<Mark>& marks_;
};

// Journal order: the line decides first, then how far into it. {4, 500} comes before {5, 0}, and
// equal cuts are not before each other.
bool before(script::JournalTimes::Cut a, script::JournalTimes::Cut b) {
    return a.line < b.line || (a.line == b.line && a.into < b.into);
}

}  // namespace

// Members are built in the order the class declares them, text_ ahead of times_, so times_ reads
// the text already moved in and not the emptied parameter. Keep that order in the class.
Watch::Watch(std::string text, Head head, const Target& target, Desk desk)
    : text_(std::move(text)),
      head_(std::move(head)),
      times_(text_),
      target_(target),
      desk_(std::move(desk)) {}

Watch::~Watch() = default;

std::unique_ptr<Watch> Watch::start(const QString& path, std::string text, Head head,
                                    const Target& target, Desk desk, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Watch> watch(
        new Watch(std::move(text), std::move(head), target, std::move(desk)));
    std::size_t line = 0;
    if (!watch->readWhole(line, error)) {
        error = atLine(path, line, error);
        return nullptr;
    }
    return watch;
}

std::int64_t Watch::now() const {
    return target_.clock.now();
}

// A timer counts only if due after now. With now 5000, the next line at 9000, a timer due at 7000
// and the end at 60000, the answer is 7000. It is never less than now.
std::int64_t Watch::nextChange() const {
    const std::int64_t now = this->now();
    std::int64_t next = std::min(times_.nextLineAfter(now), endMs());
    if (const std::int64_t due = target_.clock.nextDue(); due > now) {
        next = std::min(next, due);
    }
    return std::max(next, now);
}

std::int64_t Watch::clockOf(std::int64_t gameMs) const {
    return std::clamp<std::int64_t>(clockMap_.clockOf(gameMs), 0, endMs());
}

std::int64_t Watch::gameOf(std::int64_t clockMs) const {
    return clockMap_.gameOf(clockMs);
}

std::int64_t Watch::clockOf(const script::Moment& moment) const {
    return moment.end ? endMs() : clockOf(moment.gameMs);
}

bool Watch::readWhole(std::size_t& line, std::string& error) {
    Marker marker(target_.clock, marks_);
    target_.game.events().listen(marker);
    // A two-hour journal gives 7,200,000 / 64 = 112,500 ms between steps; one of half an hour
    // would give 28,125 and gets 60,000.
    const std::int64_t spacing = std::max(endMs() / kCheckpoints, kClosestMs);
    bool refused = false;
    std::int64_t t = 0;
    for (;;) {
        // The last step is cut to the end: a journal of 150,000 ms is played to 0, 60,000, 120,000
        // and then 150,000, though t is 180,000 by then.
        const script::JournalTimes::Cut to = times_.cutAt(std::min(t, endMs()));
        const script::JournalTimes::Cut from = at_;
        error_.clear();
        play(to);
        if (!error_.empty()) {
            line = errorLine_;
            error = error_;
            refused = true;
            break;
        }
        // The end is noticed only after a whole piece, so the line reported is the one the piece
        // began at.
        if (target_.game.ended()) {
            line = from.line + 1;
            error = "the program had ended there; there is nothing to watch";
            refused = true;
            break;
        }
        // A box open at the cut was answered by the end of the piece, so a snapshot here would
        // hold an answer the journal had not given yet.
        if (!answered_) {
            checkpoint();
        }
        if (t >= endMs()) {
            break;
        }
        t += spacing;
    }
    // The marker is a local, so a refusal has to leave the loop by break and pass here too, or the
    // game would keep a dangling listener.
    target_.game.events().unlisten(marker);
    return !refused;
}

void Watch::play(script::JournalTimes::Cut to) {
    std::string chunk;
    // The first lines are the journal's head; every later piece is a journal of its own.
    const bool prefixed = at_.line > 0 || at_.into > 0;
    if (prefixed) {
        chunk = "journal 1\n";
    }
    const std::size_t skipped = (prefixed ? 1 : 0) + (at_.into > 0 ? 1 : 0);
    const std::size_t firstLine = at_.line + (at_.into > 0 ? 1 : 0);
    times_.text(at_, to, chunk);
    if (chunk.empty()) {
        return;
    }
    Discard discard;
    std::ostream out(&discard);
    WatchStage stage(target_, started_);
    script::LinePlayer player(stage, out);
    player.atEnd = [this] { answered_ = target_.game.messageBoxOpen(); };
    player.afterLine = [this] {
        const RealmEvents& events = target_.game.events();
        if (events.started() && !clockMap_.startMs()) {
            clockMap_.started(events.startedAt());
        }
        // Jumps replay stretches already mapped, so only a clock beyond mappedTo_ adds a point.
        // mapped_ lets the first point in even at clock 0, which is not greater than the initial
        // mappedTo_.
        if (!mapped_ || target_.clock.now() > mappedTo_) {
            clockMap_.add(target_.clock.now(), events.gameMs());
            mappedTo_ = target_.clock.now();
            mapped_ = true;
        }
    };
    answered_ = false;
    target_.platform.replayInto(&player);
    replaying_ = true;
    std::stringbuf in(chunk, std::ios::in);
    const int status = player.play(in);
    replaying_ = false;
    // The player is a local of this call, so the platform must let go of it before the return.
    target_.platform.replayInto(nullptr);
    if (!started_) {
        stage.game();  // the game starts with its journal, its first action or not
    }
    if (status == script::kScriptError) {
        error_ = player.error();
        const std::size_t at = player.errorLine();
        errorLine_ = at <= skipped ? at_.line + 1 : firstLine + (at - skipped);
    }
    at_ = to;
}

// readWhole calls this as it moves forwards, so the cuts stay in ascending order, which the search
// in goTo relies on.
void Watch::checkpoint() {
    if (!checkpoints_.empty() && checkpoints_.back().cut == at_) {
        return;
    }
    checkpoints_.push_back({at_, Snapshot::take(target_.game, target_.clock), desk_.drawn(),
                            desk_.timeOfDayAtStart()});
}

void Watch::goTo(std::int64_t clockMs) {
    const script::JournalTimes::Cut to =
        times_.cutAt(std::clamp<std::int64_t>(clockMs, 0, endMs()));
    // The last checkpoint at or before the moment.
    const auto after = std::find_if(checkpoints_.begin(), checkpoints_.end(),
                                    [&to](const Checkpoint& c) { return before(to, c.cut); });
    const Checkpoint* from = after == checkpoints_.begin() ? nullptr : &*std::prev(after);
    // After an answered box the game has gone past its moment, so even a jump to the same place or
    // later must begin from a checkpoint.
    const bool back = before(to, at_) || answered_;
    // Far ahead, the checkpoint on the way is nearer than the moment the game stands at.
    const bool ahead = from != nullptr && before(at_, from->cut);
    if ((back || ahead) && from != nullptr) {
        // Game, clock, desk and at_ go back together: with a stale count of drawn seeds, the lines
        // played next would draw other seeds than in the first reading.
        from->state.restore(target_.game, target_.clock);
        desk_.restore(from->drawn, from->timeOfDayAtStart);
        at_ = from->cut;
        answered_ = false;
    }
    if (before(at_, to)) {
        play(to);
    }
}

std::string Watch::journalHere() const {
    std::string text;
    times_.text({}, at_, text);
    return text;
}

std::size_t Watch::checkpointBytes() const {
    std::size_t n = 0;
    for (const Checkpoint& c : checkpoints_) {
        n += sizeof c + c.state.bytes();
    }
    return n;
}

}  // namespace corvalund::journal
