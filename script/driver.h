// The script driver: plays the real game from a script, on a virtual clock, without a display.
// main() only reads the command line and the settings; everything else is here, so that the
// tests can run scripts from strings and read what they print.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/settings.h"

namespace corvalund::script {

struct Options {
    // Every random draw depends only on this, the virtual time and the draws before it; without
    // it the generator is seeded from the real clock, as in the game.
    std::optional<std::uint64_t> seed;
    // The time of day at virtual time 0, in seconds after midnight.
    int timeOfDay = 0;
};

// Exit statuses of a run.
inline constexpr int kAllHeld = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kScriptError = 2;

// Starts the program and plays the script line by line. Values, message boxes, links and FAIL
// lines go to out, flushed per line; an error goes to err and stops the run.
int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings);

}  // namespace corvalund::script

namespace corvalund {
class Game;
class Platform;
class Scheduler;
}  // namespace corvalund

namespace corvalund::script {

// The game a run plays and the screen that starts it; run() plays Corvalund from its setup
// screen, the driver's tests play small games of their own.
struct GameMaker {
    std::function<std::unique_ptr<Game>(Scheduler&, Platform&, Settings)> make;
    int firstScreen = 0;
};

// The maker of run(): Corvalund from its setup screen.
GameMaker corvalundMaker();

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings, const GameMaker& maker);
// The same, and finished is shown the game as the script left it (every message box answered)
// before it goes: how a replay is compared with a game taken up from the same journal.
int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings, const GameMaker& maker,
        const std::function<void(const Game&)>& finished);

// `--until`: plays the journal up to the moment and writes the journal of that moment to out,
// its lines up to there and a last wait that reaches it, for `--resume` to take up. Nothing
// is written when the journal is refused (why goes to err, worded as a run words it).
int until(std::istream& journal, std::string_view moment, std::ostream& out, std::ostream& err,
          Settings settings);

}  // namespace corvalund::script
