// What the game asks of the desktop, on Qt: the message box, the browser, the time of day and
// the seeds of the random source.
#pragma once

#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/platform.h"

namespace corvalund::ui {

class RealTimeClock;

class QtPlatform final : public Platform {
public:
    // The time of day and the seeds follow the game's clock, as the script driver draws them,
    // so that a game replays from its seed, its time of day at start and its waits.
    explicit QtPlatform(RealTimeClock& clock);

    void messageBox(const std::string& text) override;
    void openUrl(const std::string& url) override;
    std::string timeOfDay() override;
    std::uint64_t randomSeed() override;

    // The seed every random draw of this game comes from: picked from a high-resolution clock
    // when the program starts, or set before the game starts.
    [[nodiscard]] std::uint64_t seed() const { return seed_; }
    void setSeed(std::uint64_t seed) { seed_ = seed; }
    // The time of day at virtual time 0, in seconds after midnight: the wall clock's when the
    // program starts.
    [[nodiscard]] int timeOfDayAtStart() const { return startSeconds_; }
    // From now on the time of day reads seconds (after midnight) at the present virtual time.
    void setTimeOfDayNow(int seconds);
    // The seeds drawn so far; a watched game's checkpoints keep it with the time of day.
    [[nodiscard]] std::uint64_t drawn() const { return drawn_; }
    void restoreDraws(std::uint64_t drawn, int timeOfDayAtStart) {
        drawn_ = drawn;
        startSeconds_ = timeOfDayAtStart;
    }

    // Told when the player has answered a message box (the game's input funnel hears it).
    std::function<void()> onAnswered;

    // Only a web address with a host is handed to the browser; anything else opens nothing.
    static bool isWebAddress(const QUrl& url);

private:
    RealTimeClock& clock_;
    std::uint64_t seed_;
    std::uint64_t drawn_ = 0;
    int startSeconds_;
};

}  // namespace corvalund::ui
