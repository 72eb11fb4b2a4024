// A button or one-line box the game has disabled is still reached by Tab, so that a player by
// keys hears that it is there and why it waits ("needs the Sword Shop"). Qt never gives the
// focus to a disabled widget: such a control stays enabled to Qt and is only greyed, drawn as
// a disabled one, refusing what a disabled one refuses, and disabled to screen readers.
#pragma once

#include <optional>

class QAccessibleInterface;
class QEvent;
class QObject;
class QWidget;

namespace corvalund::ui {

class ElementWidget;

// What a greyed control makes of an event: nothing for one it handles as usual (Tab, a paint,
// a tool tip), false for one a disabled widget passes on unhandled (the mouse, typing, a menu),
// true for Enter or Space, which say why the control is greyed.
[[nodiscard]] std::optional<bool> greyedEvent(ElementWidget& control, QEvent& event);

// Within its scope the widget draws as a disabled one: its palette's disabled colours, its
// style's disabled state and its style sheet's ":disabled" rules, exactly.
class DrawnDisabled {
public:
    DrawnDisabled(QWidget& widget, bool on);
    DrawnDisabled(const DrawnDisabled&) = delete;
    DrawnDisabled& operator=(const DrawnDisabled&) = delete;
    ~DrawnDisabled();

private:
    QWidget& widget_;
    bool on_;
};

// The interface screen readers read the game's command buttons through, or nullptr for any
// other object: Qt's own, with the greyed state and no press while greyed.
QAccessibleInterface* accessibleButton(QObject* object);

}  // namespace corvalund::ui
