// A game's state at a moment, copied out and put back: what a watched game jumps by, backwards
// as quickly as forwards. It holds everything the game's later course depends on: which screens
// are loaded and where, every element's state, the timers with their due times and their order,
// the random source, the realm's event stream. Not the platform's draws (the front end keeps
// those) and not who listens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/element_base.h"
#include "foundation/realm_events.h"

namespace corvalund {

class Game;
class VirtualClock;

class Snapshot {
public:
    // The game and its clock as they stand, between two events (no box open).
    static Snapshot take(const Game& game, const VirtualClock& clock);

    // Puts the game back as it stood: the screens it lacks are loaded and those it had not are
    // unloaded (its view hears both), every element that differs is written (its view hears only
    // that), then the clock, the random source and the event stream are set. Nothing is raised
    // and nobody listening hears anything.
    void restore(Game& game, VirtualClock& clock) const;

    [[nodiscard]] std::int64_t clockMs() const { return now_; }
    // What it holds in memory.
    [[nodiscard]] std::size_t bytes() const;

private:
    struct ElementState {
        std::string text;
        Color foreColor = 0;
        bool enabled = true;
        bool visible = true;
        float value = 0;                   // a progress bar's
        int selected = -1;                 // a list's
        int interval = 0;                  // a timer's
        std::vector<std::string> strings;  // a list's items, or a status bar's panels
    };
    struct ScreenState {
        int id = 0;
        bool visible = false;
        int top = 0;
        int left = 0;
        std::vector<ElementState> elements;
    };
    struct Due {
        int screen = 0;
        std::size_t element = 0;
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };

    friend struct SnapshotAccess;

    std::vector<ScreenState> screens_;  // the main window first, then the others by id
    std::vector<Due> dues_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::mt19937_64 random_;
    RealmEvents::State events_;
};

}  // namespace corvalund
