/*
 * Records the realm's figures as timed rows, together with its events, and writes both out as
 * text. It asks the clock to watch the nearer of the next whole minute and the latest event's
 * moment, and leaving takes the sample as the clock moves past it, so a row shows all that
 * happened at that moment. Readers go through catchUp, which samples the present moment early.
 * finish or silenced ends the recording and clears game_ and clock_.
 */
#include "chronicle/history.h"

#include <algorithm>
#include <array>

#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/screen.h"
#include "foundation/text.h"

namespace corvalund::chronicle {

namespace {

// In the clock's milliseconds; minutes are counted from the game's start.
constexpr std::int64_t kMinute = 60000;

// Where each figure lives, in the order of columns().
struct Field {
    std::string_view screen;
    std::string_view element;
};

// Entry i supplies the value under column i, so this table and columns() change together.
constexpr std::array<Field, kFigureCount> kFields{{
    {"frmMain1", "lblGold"},
    {"frmMain1", "lblMana"},
    {"frmCorvalund", "lblPeople"},
    {"frmCorvalund", "lblEmployed"},
    {"frmMain1", "lblJobless"},
    {"frmCorvalund", "lblJobs"},
    {"frmCorvalund", "lblMilitarysize"},
    {"frmCorvalund", "lblMiners"},
    {"frmCorvalund", "lblGatherers"},
    {"frmMain1", "lblScore"},
    // The research pane's totals ("150000/500000"): the points each line has reached.
    {"frmResearch", "lblMana"},
    {"frmResearch", "lblMine"},
}};

}  // namespace

const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {"gold", "Gold", 0},
        {"mana", "Mana", 0},
        {"people", "People", 1},
        {"employed", "Employed", 1},
        {"jobless", "Jobless", 1},
        {"jobs", "Jobs", 1},
        {"military", "Military", 2},
        {"miners", "Miners", 2},
        {"gatherers", "Mana gatherers", 2},
        {"rating", "Rating", 3},
        {"mana_strength", "Mana Strength", 4},
        {"mining_efficiency", "Mining Efficiency", 4},
    };
    return all;
}

History::History(Game& game, VirtualClock& clock) : game_(&game), clock_(&clock) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // Looked up once here; sample treats a negative id as a screen it cannot read.
        screenIds_[i] = game.screenId(kFields[i].screen);
    }
    game.events().listen(*this);
    const RealmEvents& events = game.events();
    if (events.started() && !events.over()) {
        // Made during a game: the minutes from the next one on.
        const std::int64_t played = events.gameMs();
        // Rounds up to a whole minute of play: 125000 ms gives 180000, while exactly 120000 stays,
        // so a minute being reached now is still sampled.
        nextMinute_ = events.startedAt() + (played + kMinute - 1) / kMinute * kMinute;
        watchNext();
    }
}

History::~History() {
    stop();
}

// While the game lives its clock does too: a game holds its scheduler.
void History::stop() {
    // Makes a second call, such as the destructor's after finish, do nothing, as both pointers are
    // null by then.
    if (!finished()) {
        game_->events().unlisten(*this);
        // Withdraws the watch only if it is still this object's, so another watcher is left in
        // place.
        if (clock_->watcher() == this) {
            clock_->watch(nullptr, VirtualClock::kNoMoment);
        }
    }
    game_ = nullptr;
    clock_ = nullptr;
}

void History::silenced() {
    // The game's screens are going: nothing more can be read from them. Its clock is still
    // there, as a game holds its scheduler.
    game_ = nullptr;
    if (clock_->watcher() == this) {
        clock_->watch(nullptr, VirtualClock::kNoMoment);
    }
    clock_ = nullptr;
}

void History::finish() {
    // Must precede stop, which clears the pointers that sampling needs.
    catchUp();
    stop();
}

void History::happened(const RealmEvent& event) {
    // Stored before the started check, so events from before Start reach the event log though they
    // cause no sample.
    events_.push_back(event);
    const RealmEvents& realm = game_->events();
    if (!realm.started()) {
        return;  // told before Start: the first sample, at Start, shows where it left the realm
    }
    const std::int64_t now = clock_->now();
    if (event.kind == EventKind::Start) {
        // Makes the start itself the first sampled minute, at 0 ms.
        nextMinute_ = now;
    }
    if (event.kind == EventKind::Over) {
        overAt_ = now;
        // A minute falling exactly on the end is kept; a later one is dropped.
        if (nextMinute_ > now) {
            nextMinute_ = VirtualClock::kNoMoment;
        }
    }
    eventMoment_ = now;
    watchNext();
}

void History::watchNext() {
    // The minimum works because kNoMoment, standing for nothing due, compares above any real
    // moment.
    clock_->watch(this, std::min(nextMinute_, eventMoment_));
}

void History::leaving(std::int64_t to) {
    // Stops short of the target, where more may still happen. With the next minute at 60000 and a
    // move to 180000, it samples 60000 and 120000 and leaves 180000 pending.
    for (std::int64_t moment = std::min(nextMinute_, eventMoment_); moment < to;
         moment = std::min(nextMinute_, eventMoment_)) {
        sample(moment);
        // Both checks are needed: an event on a whole minute is served by one sample and must
        // clear both.
        if (eventMoment_ == moment) {
            eventMoment_ = VirtualClock::kNoMoment;
        }
        if (nextMinute_ == moment) {
            nextMinute_ = moment + kMinute > overAt_ ? VirtualClock::kNoMoment : moment + kMinute;
        }
    }
    watchNext();
}

void History::sample(std::int64_t moment) const {
    // inSample_ stops recursion when onSample calls a reader that catches up.
    if (finished() || game_->ended() || inSample_) {
        return;
    }
    const std::int64_t ms = moment - game_->events().startedAt();
    // A second sample of the same moment overwrites the last row instead of adding one.
    const bool again = count_ > 0 && sampleMs(count_ - 1) == ms;
    if (!again) {
        if (count_ % kBlock == 0) {
            blocks_.push_back(std::make_unique<Block>());
        }
        blocks_.back()->ms[count_ % kBlock] = ms;
        ++count_;
    }
    // With twelve figures a row, the third row of a block starts at offset 24.
    double* row = &blocks_.back()->values[(count_ - 1) % kBlock * kFigureCount];
    bool changed = !again;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // Reads only screens already loaded; an unknown or unloaded screen, or a missing element,
        // counts as 0.
        const Screen* screen = screenIds_[i] < 0 ? nullptr : game_->loaded(screenIds_[i]);
        const Element* element = screen == nullptr ? nullptr : screen->find(kFields[i].element);
        const double value = element == nullptr ? 0.0 : element->number();
        changed = changed || *row != value;
        *row++ = value;
    }
    // A repeated sample that alters nothing is not announced.
    if (changed && onSample) {
        inSample_ = true;
        onSample();
        inSample_ = false;
    }
}

void History::catchUp() const {
    // The pending moment is not cleared, so leaving samples it again and replaces this early row
    // with the final figures.
    if (!finished() && std::min(nextMinute_, eventMoment_) == clock_->now()) {
        sample(clock_->now());
    }
}

std::size_t History::sampleCount() const {
    catchUp();
    return count_;
}

void History::writeCsv(std::string& out) const {
    // Taken first, as it may add the present moment's row.
    const std::size_t count = sampleCount();
    out += "seconds";
    for (const Column& column : columns()) {
        out += ',';
        out += column.name;
    }
    out += '\n';
    const std::size_t width = columns().size();
    for (std::size_t i = 0; i < count; ++i) {
        out += NumText(static_cast<double>(sampleMs(i)) / 1000.0);
        for (std::size_t c = 0; c < width; ++c) {
            out += ',';
            out += NumText(value(i, c));
        }
        out += '\n';
    }
}

void History::writeEvents(std::string& out) const {
    // Needs no catchUp, since events are stored as they happen.
    for (const RealmEvent& event : events_) {
        out += NumText(static_cast<double>(event.ms) / 1000.0);
        out += ' ';
        out += eventKindName(event.kind);
        out += ' ';
        appendOneLine(out, event.text);
        out += '\n';
    }
}

std::size_t History::memoryBytes() const {
    std::size_t bytes = sizeof(*this) + blocks_.capacity() * sizeof(blocks_[0]) +
                        blocks_.size() * sizeof(Block) + events_.capacity() * sizeof(RealmEvent);
    for (const RealmEvent& event : events_) {
        // Short texts lie inside the string object, already counted with events_; a capacity above
        // an empty string's means separate storage, plus one for the terminator.
        if (event.text.capacity() > std::string().capacity()) {
            bytes += event.text.capacity() + 1;
        }
    }
    return bytes;
}

}  // namespace corvalund::chronicle
