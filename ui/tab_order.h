// The order in which Tab visits a screen's controls: the order of its design, read as a page.
#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace corvalund {
class Element;
class Screen;
}  // namespace corvalund

namespace corvalund::ui {

// The widgets of the screen's elements that Tab stops at, in reading order. The elements of
// one container are cut, wherever a strip of bare ground runs across all of them, into bands
// taken top to bottom, or else, where a wide one runs down through all of them, into columns
// taken left to right, and each part is read the same way; what no strip parts is read in rows,
// left to right. A container is read whole at its place. So a box and its button read one
// after the other, frames side by side one after the other, and a table set in two groups side
// by side down the first group.
[[nodiscard]] std::vector<QWidget*> tabOrder(
    const Screen& screen, const std::function<QWidget*(const Element&)>& widgetOf);

}  // namespace corvalund::ui
