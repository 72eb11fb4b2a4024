// Enter in an order box places the order of its sheet, as Enter on a form presses its default
// button: the keyboard player types "2" into Homes and presses Enter. A mouse player sees
// nothing new. When the order cannot be placed, the reason the sheet shows is the answer.
#pragma once

#include <string>

namespace corvalund {
class CommandButton;
class Element;
}  // namespace corvalund

namespace corvalund::ui {

// The button Enter in this element presses: for an order box, the one button of its sheet
// (the frame it sits in); else, or where the sheet has none or several, the screen's default
// button. nullptr when there is none.
[[nodiscard]] CommandButton* enterButton(const Element& focused);

// Why the button cannot be pressed now, as the sheet shows it: the text of its sheet's locked
// box ("You have insufficent workers to hire."), or else what the button says while disabled.
[[nodiscard]] std::string whyNotPressable(const CommandButton& button);

}  // namespace corvalund::ui
