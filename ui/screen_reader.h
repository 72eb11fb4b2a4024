// What the widgets tell screen readers beyond each widget's own name: the caption label that
// labels a box or a list, and panes that report themselves shown while on screen.
#pragma once

#include <functional>

class QAccessibleInterface;
class QComboBox;
class QObject;
class QWidget;

namespace corvalund {
class Element;
class Screen;
}  // namespace corvalund

namespace corvalund::ui {

// Every pane (an MDI sub-window) reports itself shown while it is. Once for the program.
void setUpScreenReaders();

// The interface screen readers read one of the game's one-line boxes through, or nullptr for
// any other object (accessible_text_box.cpp).
QAccessibleInterface* accessibleTextBox(QObject* object);

// A drop-down list shows another value: screen readers are told, to read it out.
void listValueChanged(QComboBox& list);

// Links each box and list of the screen to the caption label its name is read from.
void linkCaptions(const Screen& screen, const std::function<QWidget*(const Element&)>& widgetOf);

}  // namespace corvalund::ui
