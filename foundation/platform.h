// What the game asks of the desktop beyond its screens.
#pragma once

#include <cstdint>
#include <string>

namespace corvalund {

class Platform {
public:
    virtual ~Platform() = default;
    // A modal box titled "Corvalund" with one OK button; returns when the player presses OK.
    virtual void messageBox(const std::string& text) = 0;
    // Hands a web address to the user's browser; the answer is ignored.
    virtual void openUrl(const std::string& url) = 0;
    // The time of day, 24-hour, "HH:MM:SS".
    virtual std::string timeOfDay() = 0;
    // A fresh seed for the random source, from a high-resolution clock.
    virtual std::uint64_t randomSeed() = 0;
};

}  // namespace corvalund
