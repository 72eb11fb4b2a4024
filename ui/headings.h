// Headings set side by side in a row of a table, at a scale above one.
#pragma once

#include <functional>

class QWidget;

namespace corvalund {
class Element;
class Screen;
}  // namespace corvalund

namespace corvalund::ui {

// A heading that starts where the heading before it in its row ends, whose text nearly fills
// its cell ("You Own", "Ordering"), is set two pixels in when the screen scales the game up:
// drawn at 1.5 times, the rounded glyphs grow into the gap between the two until the pair
// reads as one phrase. At 96 dpi nothing moves.
void spaceAbuttingHeadings(const Screen& screen,
                           const std::function<QWidget*(const Element&)>& widgetOf);

}  // namespace corvalund::ui
