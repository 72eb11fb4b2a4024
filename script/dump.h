// Every field of the game at once, one line each, in a fixed order: what a replay is compared
// by. Each line is `FIELD VALUE` with the value in its printed form, so that `expect ` before a
// line checks it.
#pragma once

#include <string>
#include <string_view>

namespace corvalund {
class Game;
}  // namespace corvalund

namespace corvalund::script {

// For every screen in the order of registration its Loaded flag, and for a loaded one its
// Visible, Top and Left, then every property of each of its elements in the screen's order
// (Caption, the same as Text, is not repeated).
void dumpGame(const Game& game, std::string& out);

// Where two dumps part: `line N: "A" against "B"`, or empty when they are equal.
std::string dumpDifference(std::string_view a, std::string_view b);

}  // namespace corvalund::script
