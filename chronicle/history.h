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

namespace corvalund {
class Game;
}  // namespace corvalund

namespace corvalund::chronicle {

// One figure of a sample: its CSV name, its title for a reader, and the axis it shares with
// figures of its scale: 0 gold and mana; 1 people, employed, jobless, jobs; 2 military,
// miners, gatherers; 3 rating; 4 the research levels that raise the income.
struct Column {
    std::string_view name;
    std::string_view title;
    int axis;
};

// The figures after "seconds", in the order of the CSV.
const std::vector<Column>& columns();
inline constexpr std::size_t kFigureCount = 12;

// A sample every minute of game time from Start (0, 60, 120 ... seconds) up to and including
// Game Over, and one at the moment of every event; one sample a moment. A sample holds the
// figures once everything at its moment has run (what `get` prints after a `wait` that ends
// there): it is taken as the clock leaves the moment, or when the history is read, and then
// taken again as the moment goes on.
class History final : public RealmListener, private ClockWatcher {
public:
    // Listens from now on: made before the start or a replay, it has the whole game.
    History(Game& game, VirtualClock& clock);
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    ~History() override;

    // The number of samples, the moment in progress included.
    [[nodiscard]] std::size_t sampleCount() const;
    // Game time of a sample, in ms since Start.
    [[nodiscard]] std::int64_t sampleMs(std::size_t sample) const {
        return blocks_[sample / kBlock]->ms[sample % kBlock];
    }
    // A figure of a sample, as its field reads (readNumber); column indexes columns().
    [[nodiscard]] double value(std::size_t sample, std::size_t column) const {
        return blocks_[sample / kBlock]->values[sample % kBlock * kFigureCount + column];
    }
    // Every event heard, the ones before Start too.
    [[nodiscard]] const std::vector<RealmEvent>& events() const { return events_; }
    // Whether it has stopped listening: finish() was called, or the game is gone.
    [[nodiscard]] bool finished() const { return game_ == nullptr; }
    // Stops listening, the moment in progress taken as the last sample. Called before the game
    // goes when the history is to outlive it.
    void finish();

    // "seconds,gold,mana,..." and then a row a sample, numbers as the game writes them.
    void writeCsv(std::string& out) const;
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

    // Takes (or takes again) the sample of a moment, in clock ms.
    void sample(std::int64_t moment) const;
    // Takes the moment the clock stands at, when it is one to sample.
    void catchUp() const;
    // Asks the clock for the next moment to sample.
    void watchNext();
    void stop();

    Game* game_;
    VirtualClock* clock_;
    std::array<int, kFigureCount> screenIds_{};           // of each figure's screen; -1 where none
    std::int64_t nextMinute_ = VirtualClock::kNoMoment;   // clock ms
    std::int64_t eventMoment_ = VirtualClock::kNoMoment;  // clock ms of an event unsampled
    std::int64_t overAt_ = VirtualClock::kNoMoment;       // clock ms of Game Over
    std::vector<RealmEvent> events_;
    // The samples in blocks of a fixed size: a long game never holds twice what it needs, and
    // a block once filled never moves.
    static constexpr std::size_t kBlock = 1024;
    struct Block {
        std::array<std::int64_t, kBlock> ms;
        std::array<double, kBlock * kFigureCount> values;
    };
    mutable std::vector<std::unique_ptr<Block>> blocks_;
    mutable std::size_t count_ = 0;
    mutable bool inSample_ = false;
};

}  // namespace corvalund::chronicle
