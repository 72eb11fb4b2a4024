// The desktop of a game the journal tests record or replay into, on the virtual clock.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/game.h"
#include "foundation/platform.h"
#include "foundation/seeding.h"
#include "foundation/virtual_clock.h"
#include "script/script_text.h"

namespace corvalund::journal {

// The desktop of a recorded game: seeds and the time of day as the driver draws them; the
// player takes boxMs of game time to read each message box before pressing its OK.
class Desk final : public Platform {
public:
    Desk(VirtualClock& clock, std::uint64_t seed) : clock_(clock), seed_(seed) {}
    Game* game = nullptr;
    std::int64_t boxMs = 1500;
    int boxes = 0;

    void messageBox(const std::string& /*text*/) override {
        ++boxes;
        clock_.advance(boxMs);
        game->input().answer();
    }
    void openUrl(const std::string& /*url*/) override {}
    std::string timeOfDay() override { return script::formatTimeOfDay(clock_.now() / 1000); }
    std::uint64_t randomSeed() override { return drawnSeed(seed_, clock_.now(), drawn_++); }

private:
    VirtualClock& clock_;
    std::uint64_t seed_;
    std::uint64_t drawn_ = 0;
};

}  // namespace corvalund::journal
