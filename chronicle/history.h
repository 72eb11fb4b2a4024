// The realm's history: its figures sampled over game time, and its events. Headless; fed live
// by a game as it is played, or by a journal as it replays, alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/realm_events.h"
#include "foundation/virtual_clock.h"
#include "game/realm_figures.h"

namespace corvalund {
class Corvalund;
class Game;
}  // namespace corvalund

namespace corvalund::chronicle {

// One figure of a sample: its CSV name, its title for a reader, and the axis it shares with
// figures of its scale: 0 gold and mana; 1 people, employed, jobless, jobs; 2 military,
// miners, gatherers; 3 rating; 4 the research levels that raise the income; 5 homes,
// workplaces, other jobs, surveyors; 6 the unemployment rate; 7 the income; 8 the mail sent.
struct Column {
    std::string_view name;
    std::string_view title;
    int axis;
};

// The figures after "seconds", in the order of the CSV.
const std::vector<Column>& columns();
inline constexpr std::size_t kFigureCount = 21;

// A sample every minute of game time from Start (0, 60, 120 ... seconds) up to and including
// Game Over, and one at the moment of every event; one sample a moment. A sample holds the
// figures once everything at its moment has run (what `get` prints after a `wait` that ends
// there): it is taken as the clock leaves the moment, or when the history is read, and then
// taken again as the moment goes on. Until Game Over the moment the clock stands at is the last
// sample whenever the history is read, though it is kept only if it is one of those moments (or
// when the history is finished there). Game time is the game's own: a second of it a tick of
// the game's clock, however fast the clock runs.
class History final : public RealmListener, private ClockWatcher {
public:
    // Listens from now on: made before the start or a replay, it has the whole game. The figures
    // are those of a game of Corvalund; any other game's read 0.
    History(Game& game, VirtualClock& clock);
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    ~History() override;

    // The number of samples, the moment the clock stands at included.
    [[nodiscard]] std::size_t sampleCount() const;
    // Game time of a sample, in ms since Start.
    [[nodiscard]] std::int64_t sampleMs(std::size_t sample) const {
        return blocks_[sample / kBlock]->ms[sample % kBlock];
    }
    // A figure of a sample, as its field reads (readNumber); column indexes columns().
    [[nodiscard]] double value(std::size_t sample, std::size_t column) const {
        return blocks_[sample / kBlock]->values[sample % kBlock * kFigureCount + column];
    }
    // Of a sample's gold income, what the tax paid.
    [[nodiscard]] double taxIncome(std::size_t sample) const {
        return blocks_[sample / kBlock]->tax[sample % kBlock];
    }
    // How many of a counted kind (ownedKindName) the realm had at a sample.
    [[nodiscard]] double owned(std::size_t sample, std::size_t kind) const;
    // Every event heard but the payments of income (which the samples sum) and the orders of
    // nothing, the ones before Start too.
    [[nodiscard]] const std::vector<RealmEvent>& events() const { return events_; }
    // Whether it has stopped listening: finish() was called, or the game is gone.
    [[nodiscard]] bool finished() const { return game_ == nullptr; }
    // Stops listening, the moment the clock stands at taken as the last sample. Called before
    // the game goes when the history is to outlive it.
    void finish();

    // "seconds,gold,mana,..." and then a row a sample, numbers as the game writes them.
    void writeCsv(std::string& out) const;
    // "seconds,what,count" and then a row for each counted kind at the first sample, and for
    // each that changed at a later one.
    void writeOwned(std::string& out) const;
    // "SECONDS KIND TEXT" a line, the text kept to its line (CR, LF, tab, backslash escaped).
    void writeEvents(std::string& out) const;

    // The bytes the samples and events hold in memory.
    [[nodiscard]] std::size_t memoryBytes() const;

    // After each new sample (and after the moment in progress changed): the window follows.
    std::function<void()> onSample;

private:
    void happened(const RealmEvent& event) override;
    void silenced() override;
    void leaving(std::int64_t to) override;

    // Takes (or takes again) the sample of a moment, in clock ms; a passing one is the moment
    // the clock stands at, shown but not kept.
    void sample(std::int64_t moment, bool passing) const;
    // Takes the moment the clock stands at.
    void catchUp() const;
    // The next minute to sample, in clock ms, or none.
    [[nodiscard]] std::int64_t nextMinuteAt() const;
    // Asks the clock for the next moment to sample.
    void watchNext();
    void stop();

    struct OwnedChange {
        std::uint32_t sample;
        std::uint32_t kind;
        double count;
    };

    Game* game_;
    Corvalund* realm_;  // the same game, when it is one of Corvalund
    VirtualClock* clock_;
    std::int64_t nextMinute_ = VirtualClock::kNoMoment;   // game ms
    std::int64_t eventMoment_ = VirtualClock::kNoMoment;  // clock ms of an event unsampled
    std::int64_t overAt_ = VirtualClock::kNoMoment;       // game ms of Game Over
    std::vector<RealmEvent> events_;
    // Income paid since the last sample kept: gold (the tax of it apart) and mana.
    mutable double goldPaid_ = 0;
    mutable double taxPaid_ = 0;
    mutable double manaPaid_ = 0;
    // The samples in blocks of a fixed size: a long game never holds twice what it needs, and
    // a block once filled never moves. The counts by kind are kept as their changes.
    static constexpr std::size_t kBlock = 1024;
    struct Block {
        std::array<std::int64_t, kBlock> ms;
        std::array<double, kBlock * kFigureCount> values;
        std::array<double, kBlock> tax;
    };
    mutable std::vector<std::unique_ptr<Block>> blocks_;
    mutable std::size_t count_ = 0;  // the samples kept
    mutable bool passing_ = false;   // the slot after them holds the moment in progress
    mutable std::vector<OwnedChange> owned_;
    mutable std::array<double, kOwnedKinds> ownedBefore_{};  // before the last sample kept
    mutable std::array<double, kOwnedKinds> ownedLast_{};    // at the last sample kept
    mutable std::array<double, kOwnedKinds> ownedPassing_{};
    mutable bool inSample_ = false;
};

}  // namespace corvalund::chronicle
