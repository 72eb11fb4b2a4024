// The desktop of a replay nobody watches live: the journal answers its boxes and no link opens;
// the seeds and the time of day are drawn as the window draws them, so that the replay is the
// game. `--history` replays on it, and so do the tests of a watched game.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/platform.h"
#include "foundation/seeding.h"
#include "foundation/virtual_clock.h"
#include "script/script_text.h"

namespace corvalund::journal {

class Unseen final : public Platform {
public:
    Unseen(const VirtualClock& clock, std::uint64_t seed) : clock_(clock), seed_(seed) {}

    void messageBox(const std::string& /*text*/) override {}
    void openUrl(const std::string& /*url*/) override {}
    std::string timeOfDay() override {
        return script::formatTimeOfDay(startSeconds_ + clock_.now() / 1000);
    }
    std::uint64_t randomSeed() override { return drawnSeed(seed_, clock_.now(), drawn_++); }

    void setTimeOfDayNow(int seconds) {
        const auto elapsed = static_cast<int>(clock_.now() / 1000 % kDay);
        startSeconds_ = ((seconds - elapsed) % kDay + kDay) % kDay;
    }

    // What a watched game's checkpoints keep of it.
    [[nodiscard]] std::uint64_t drawn() const { return drawn_; }
    [[nodiscard]] int timeOfDayAtStart() const { return startSeconds_; }
    void restore(std::uint64_t drawn, int startSeconds) {
        drawn_ = drawn;
        startSeconds_ = startSeconds;
    }

private:
    static constexpr int kDay = 86400;
    const VirtualClock& clock_;
    std::uint64_t seed_;
    std::uint64_t drawn_ = 0;
    int startSeconds_ = 0;
};

}  // namespace corvalund::journal
