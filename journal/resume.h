// Taking a game up again: its journal is replayed on the virtual clock at full speed into the
// game the window will show, before any window exists; boxes are answered as the journal
// answered them and links are not opened. The window is built on the state reached.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/platform.h"

namespace corvalund {
class Game;
class VirtualClock;
}  // namespace corvalund

namespace corvalund::script {
class LinePlayer;
}  // namespace corvalund::script

namespace corvalund::journal {

class Recorder;

// The platform the game is made with when it may be replayed or recorded: while a replay runs,
// message boxes and links go to it; afterwards to the desktop, and the recorder writes the time
// up to each box before it opens, so that a replay opens it at the same moment.
class PlatformTap final : public Platform {
public:
    explicit PlatformTap(Platform& desktop) : desktop_(desktop) {}

    void replayInto(script::LinePlayer* player) { player_ = player; }
    void recordInto(Recorder* recorder) { recorder_ = recorder; }

    void messageBox(const std::string& text) override;
    void openUrl(const std::string& url) override;
    std::string timeOfDay() override { return desktop_.timeOfDay(); }
    std::uint64_t randomSeed() override { return desktop_.randomSeed(); }

private:
    Platform& desktop_;
    script::LinePlayer* player_ = nullptr;
    Recorder* recorder_ = nullptr;
};

// The game a journal is replayed into, and what its head sets.
struct Target {
    Game& game;
    VirtualClock& clock;
    PlatformTap& platform;
    // Starts the game (its first screen), at the journal's first action.
    std::function<void()> start;
    // The time of day at the present virtual time, in seconds after midnight.
    std::function<void(int)> setTimeOfDayNow;
};

struct Replayed {
    bool ok = false;
    bool stopped = false;  // progress asked for the end: nothing was refused
    std::size_t line = 0;  // the refused line
    std::string error;
};

// Plays the journal's text into the target. atEnd runs when the text is over and before the
// boxes still open are answered (the recorder starts listening there, so that it writes their
// answers). A line the driver refuses, or a game that ended in the journal, is refused.
// progress, when given, is told after every line how many bytes of the text have been played,
// of how many; false from it stops the replay there (not ok, and stopped).
using ReplayTold = std::function<bool(std::size_t played, std::size_t of)>;
Replayed replay(const std::string& text, Target& target, const std::function<void()>& atEnd,
                const ReplayTold& progress = {});

}  // namespace corvalund::journal
