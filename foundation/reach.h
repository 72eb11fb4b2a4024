// What a player can reach: the rule every player-facing front end that does not draw real
// widgets (the script driver, the random players of the tests) applies before an action.
#pragma once

namespace corvalund {

class Element;

// Why a player could not act on the element now, or nullptr when they could: its screen must
// be loaded and visible (a child pane also needs the main window shown), the element shown
// and enabled together with its containers, and, for an action that changes text, the box
// not locked.
const char* whyUnreachable(const Element& element, bool takesText);

}  // namespace corvalund
