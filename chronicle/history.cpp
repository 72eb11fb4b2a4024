/*
 * Samples the realm's figures into fixed blocks and writes the samples, the owned counts and the
 * events out as text. Events and whole minutes only mark a moment as due: happened() and leaving()
 * set it, watchNext() passes the nearer one to the clock, and leaving() samples it as the clock
 * moves past. A read goes through catchUp() first, which brings the moment in progress up to date,
 * so even const reads can write the mutable sample state. Slots below count_ are kept; the slot at
 * count_ is provisional while passing_ is set.
 */
#include "chronicle/history.h"

#include <algorithm>
#include <array>

#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/outside_text.h"
#include "foundation/text.h"
#include "game/corvalund.h"

namespace corvalund::chronicle {

namespace {

constexpr std::int64_t kMinute = 60000;

// A sample's figures, in the order of columns(); the two incomes are the history's own.
void fill(double* row, const RealmFigures& f, double goldPaid, double manaPaid) {
    const double values[kFigureCount] = {
        f.gold,     f.mana,       f.people,    f.employed,  f.jobless,          f.jobs,
        f.military, f.miners,     f.gatherers, f.rating,    f.manaStrength,     f.miningEfficiency,
        f.homes,    f.workplaces, f.otherJobs, f.surveyors, f.unemploymentRate, goldPaid,
        manaPaid,   f.letters,    f.parcels,
    };
    std::copy(std::begin(values), std::end(values), row);
}

// Positions of goldPaid and manaPaid in fill() and columns(). sample() reads them back from a row,
// so the three must change together.
constexpr std::size_t kGoldIncome = 17;
constexpr std::size_t kManaIncome = 18;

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
        {"homes", "Homes", 5},
        {"workplaces", "Workplaces", 5},
        {"other_jobs", "Other jobs", 5},
        {"surveyors", "Surveyors", 5},
        {"unemployment_rate", "Unemployment rate", 6},
        {"gold_income", "Gold income", 7},
        {"mana_income", "Mana income", 7},
        {"letters", "Letters", 8},
        {"parcels", "Parcels", 8},
    };
    return all;
}

History::History(Game& game, VirtualClock& clock)
    : game_(&game), realm_(dynamic_cast<Corvalund*>(&game)), clock_(&clock) {
    game.events().listen(*this);
    const RealmEvents& events = game.events();
    if (events.started() && !events.over()) {
        // Made during a game: the minutes from the next one on.
        const std::int64_t played = events.gameMs();
        // Rounds up to a whole minute: 90000 ms played gives 120000, while exactly 120000 stays
        // 120000 and that minute is still sampled.
        nextMinute_ = (played + kMinute - 1) / kMinute * kMinute;
        watchNext();
    }
}

History::~History() {
    stop();
}

// While the game lives its clock does too: a game holds its scheduler.
void History::stop() {
    // The destructor also comes here after finish() or silenced(), when the pointers are already
    // null.
    if (!finished()) {
        game_->events().unlisten(*this);
        if (clock_->watcher() == this) {
            clock_->watch(nullptr, VirtualClock::kNoMoment);
        }
    }
    game_ = nullptr;
    realm_ = nullptr;
    clock_ = nullptr;
    passing_ = false;
}

void History::silenced() {
    // The game's screens are going: nothing more can be read from them. Its clock is still
    // there, as a game holds its scheduler.
    game_ = nullptr;
    realm_ = nullptr;
    if (clock_->watcher() == this) {
        clock_->watch(nullptr, VirtualClock::kNoMoment);
    }
    clock_ = nullptr;
    // The provisional sample is dropped from the count here, whereas finish() turns it into a kept
    // one.
    passing_ = false;
}

void History::finish() {
    if (finished()) {
        return;
    }
    // catchUp() either keeps the current moment, if it is due, or leaves it provisional. In the
    // second case the next call writes the same slot again as a kept sample.
    catchUp();
    if (passing_) {
        sample(clock_->now(), false);  // the moment the game stands at is its last
    }
    stop();
}

void History::happened(const RealmEvent& event) {
    if (event.kind == EventKind::Income) {
        // Summed into the next sample kept, and no moment of its own.
        goldPaid_ += event.gold;
        manaPaid_ += event.mana;
        if (event.subject == Subject::Tax) {
            taxPaid_ += event.gold;
        }
        return;
    }
    if (event.kind == EventKind::Empty) {
        return;  // nothing was ordered
    }
    events_.push_back(event);
    const RealmEvents& realm = game_->events();
    if (!realm.started()) {
        return;  // told before Start: the first sample, at Start, shows where it left the realm
    }
    if (event.kind == EventKind::Start) {
        // Makes game time 0 due, so the first sample falls at Start itself.
        nextMinute_ = 0;
    }
    if (event.kind == EventKind::Over) {
        overAt_ = event.ms;
        // A minute equal to Game Over is still sampled. With the end at 150000 ms, a next minute
        // of 180000 is cancelled, but one of 150000 or less stays.
        if (nextMinute_ != VirtualClock::kNoMoment && nextMinute_ > overAt_) {
            nextMinute_ = VirtualClock::kNoMoment;
        }
    }
    // A clock cheat changes when the next minute falls on the clock: watchNext asks anew.
    eventMoment_ = clock_->now();
    watchNext();
}

std::int64_t History::nextMinuteAt() const {
    return nextMinute_ == VirtualClock::kNoMoment ? VirtualClock::kNoMoment
                                                  : game_->events().clockMsAt(nextMinute_);
}

void History::watchNext() {
    // Taking the smaller value relies on kNoMoment being greater than any real moment, so an unset
    // side never wins.
    clock_->watch(this, std::min(nextMinuteAt(), eventMoment_));
}

void History::leaving(std::int64_t to) {
    // The bound is strict: a moment equal to the one the clock is going to has not run yet and
    // stays due.
    for (std::int64_t moment = std::min(nextMinuteAt(), eventMoment_); moment < to;
         moment = std::min(nextMinuteAt(), eventMoment_)) {
        // An event on a whole minute makes both due at once; one sample then settles both.
        const bool minute = nextMinuteAt() == moment;
        sample(moment, false);
        if (eventMoment_ == moment) {
            eventMoment_ = VirtualClock::kNoMoment;
        }
        if (minute) {
            nextMinute_ += kMinute;
            if (nextMinute_ > overAt_) {
                nextMinute_ = VirtualClock::kNoMoment;
            }
        }
    }
    watchNext();
}

void History::sample(std::int64_t moment, bool passing) const {
    // inSample_ stops an onSample handler that reads the history from starting another sample
    // inside this one.
    if (finished() || game_->ended() || inSample_) {
        return;
    }
    const std::int64_t ms = game_->events().gameMsAt(moment);
    // A kept sample with the same game time is overwritten instead of followed by a second one. A
    // provisional sample never overwrites it.
    const bool again = !passing && count_ > 0 && sampleMs(count_ - 1) == ms;
    const std::size_t slot = again ? count_ - 1 : count_;
    // Slots are filled one after another, so at most one block is missing: slot 1024 opens the
    // second block at position 0.
    if (slot / kBlock == blocks_.size()) {
        blocks_.push_back(std::make_unique<Block>());
    }
    Block& block = *blocks_[slot / kBlock];
    const std::size_t at = slot % kBlock;
    double* row = &block.values[at * kFigureCount];
    const RealmFigures figures = realm_ == nullptr ? RealmFigures{} : readFigures(*realm_);
    std::array<double, kFigureCount> before{};
    std::copy(row, row + kFigureCount, before.begin());
    // What was paid since the last sample kept; taken again, the moment keeps what it had.
    const double goldPaid = (again ? before[kGoldIncome] : 0) + goldPaid_;
    // The running sums were cleared when the moment was first kept, so a retake adds to the stored
    // income: 300 kept and 50 paid since gives 350.
    const double manaPaid = (again ? before[kManaIncome] : 0) + manaPaid_;
    const double taxPaid = (again ? block.tax[at] : 0) + taxPaid_;
    block.ms[at] = ms;
    fill(row, figures, goldPaid, manaPaid);
    block.tax[at] = taxPaid;
    // Returns before the sums are cleared and count_ grows, so the same income is counted again in
    // the sample that is finally kept.
    if (passing) {
        passing_ = true;
        ownedPassing_ = figures.owned;
        return;
    }
    passing_ = false;
    goldPaid_ = 0;
    manaPaid_ = 0;
    taxPaid_ = 0;
    if (again) {
        // A retake removes its own changes and compares with the counts before this sample, not
        // with its first take. A count going 3, 4 and back to 3 within one moment leaves no
        // change.
        std::erase_if(owned_, [slot](const OwnedChange& c) { return c.sample == slot; });
    } else {
        ownedBefore_ = ownedLast_;
        ++count_;
    }
    for (std::size_t kind = 0; kind < kOwnedKinds; ++kind) {
        // Slot 0 records every kind, zeros included, as the base for later changes.
        if (slot == 0 || figures.owned[kind] != ownedBefore_[kind]) {
            owned_.push_back({static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(kind),
                              figures.owned[kind]});
        }
    }
    ownedLast_ = figures.owned;
    // A retake that leaves the row's figures as they were does not call onSample.
    const bool changed = !again || !std::equal(before.begin(), before.end(), row);
    if (changed && onSample) {
        inSample_ = true;
        onSample();
        inSample_ = false;
    }
}

void History::catchUp() const {
    if (finished() || inSample_) {
        return;
    }
    const std::int64_t now = clock_->now();
    // The due marks are left set, so leaving() takes this moment again once everything in it has
    // run.
    if (std::min(nextMinuteAt(), eventMoment_) == now) {
        sample(now, false);
        return;
    }
    passing_ = false;
    const RealmEvents& events = game_->events();
    // No provisional sample before Start, after Game Over, or when the last kept sample already
    // reaches the present.
    if (!events.started() || events.over() ||
        (count_ > 0 && sampleMs(count_ - 1) >= events.gameMsAt(now))) {
        return;
    }
    sample(now, true);
}

std::size_t History::sampleCount() const {
    catchUp();
    return count_ + (passing_ ? 1 : 0);
}

double History::owned(std::size_t sample, std::size_t kind) const {
    if (passing_ && sample == count_) {
        return ownedPassing_[kind];
    }
    // Changes are stored in sample order, so the first match from the back is the count in force.
    // With 2 at sample 0 and 5 at sample 7, sample 6 gives 2.
    for (auto c = owned_.rbegin(); c != owned_.rend(); ++c) {
        if (c->kind == kind && c->sample <= sample) {
            return c->count;
        }
    }
    return 0;
}

void History::writeCsv(std::string& out) const {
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

void History::writeOwned(std::string& out) const {
    // Comes before the loop because it may take a sample and so alter owned_.
    const std::size_t count = sampleCount();
    out += "seconds,what,count\n";
    const auto row = [&out, this](std::size_t sample, std::size_t kind, double n) {
        out += NumText(static_cast<double>(sampleMs(sample)) / 1000.0);
        out += ',';
        out += ownedKindName(kind);
        out += ',';
        out += NumText(n);
        out += '\n';
    };
    for (const OwnedChange& change : owned_) {
        row(change.sample, change.kind, change.count);
    }
    // The provisional sample has no entries in owned_, so its differences are worked out here;
    // with nothing kept yet, every kind is written.
    if (count > count_) {
        for (std::size_t kind = 0; kind < kOwnedKinds; ++kind) {
            if (count_ == 0 || ownedPassing_[kind] != ownedLast_[kind]) {
                row(count_, kind, ownedPassing_[kind]);
            }
        }
    }
}

void History::writeEvents(std::string& out) const {
    for (const RealmEvent& event : events_) {
        out += NumText(static_cast<double>(event.ms) / 1000.0);
        out += ' ';
        out += eventKindName(event.kind);
        out += ' ';
        appendPrinted(out, event.text);
        out += '\n';
    }
}

std::size_t History::memoryBytes() const {
    std::size_t bytes = sizeof(*this) + blocks_.capacity() * sizeof(blocks_[0]) +
                        blocks_.size() * sizeof(Block) + events_.capacity() * sizeof(RealmEvent) +
                        owned_.capacity() * sizeof(OwnedChange);
    // Text short enough for the string's inline buffer is already inside sizeof(RealmEvent) and
    // adds 0; longer text adds its capacity and the terminator.
    const auto heap = [](const std::string& text) {
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    };
    for (const RealmEvent& event : events_) {
        bytes += heap(event.text) + heap(event.countdown) + heap(event.ruler) + heap(event.realm) +
                 heap(event.detail) + event.items.capacity() * sizeof(EventItem);
        for (const EventItem& item : event.items) {
            bytes += heap(item.name);
        }
    }
    return bytes;
}

}  // namespace corvalund::chronicle
