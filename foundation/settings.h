// The game's settings, read once at start-up by the front end.
#pragma once

#include <optional>
#include <string>

namespace corvalund {

struct Settings {
    // The web site of the three links: an http or https address with a host, or nothing.
    std::optional<std::string> site;
    // The cheat password: eight lowercase letters, or nothing (every cheat is then refused).
    std::optional<std::string> cheatPassword;
    // Whether every game is recorded into the folder of kept games (the window only).
    bool keepGames = false;
    // Whether a job done, a spy report and the end of the game are told to the desktop while
    // no window of the game is active (the window only).
    bool notify = false;
};

}  // namespace corvalund
