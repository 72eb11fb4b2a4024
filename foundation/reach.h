// What a player can reach: the rule every player-facing front end that does not draw real
// widgets (the script driver, the random players of the tests) applies before an action.
#pragma once

namespace corvalund {

class Element;
class TextBox;

// Why a player could not act on the element now, or nullptr when they could: its screen must
// be loaded and visible (a child pane also needs the main window shown), the element shown
// and enabled together with its containers, and, for an action that changes text, the box
// not locked.
const char* whyUnreachable(const Element& element, bool takesText);

// Enter pressed in a box the player reached: KeyPress 13; then the screen's default button
// is clicked if the player can reach it, or else a multi-line box starts a new line; KeyUp 13
// last, unless the click unloaded the box's screen (Start does).
void pressEnter(TextBox& box);

}  // namespace corvalund
