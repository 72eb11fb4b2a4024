// Playing without a mouse: the focus mark a keyboard player sees, the labels that act when
// clicked made into controls that keys and assistive technology press as well, and the game's
// codes for the keys a box receives.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace corvalund {
class Element;
}

namespace corvalund::ui {

// Sets up, once for the program: watching how the focus moves, drawing the focus mark, and the
// accessible interface of pressable labels. The mirror calls it.
void setUpKeyboardPlay();

// w has the focus and got it by keys (Tab, Shift+Tab, a shortcut): only then is its focus mark
// drawn, so that a mouse player sees the screens as they always were.
[[nodiscard]] bool showsKeyboardFocus(const QWidget& w);

// Whether the player's last key or button press was a key.
[[nodiscard]] bool playingByKeys();

// The element's shortcut (its design's key, "Alt+1") presses its widget from anywhere in window.
void addShortcut(QWidget& window, const Element& element, QWidget* widget);

// Called at the end of a Pressable widget's constructor, so that assistive technology sees it as
// one even if it asked about the widget while it was being made.
void pressableMade(QWidget& w);

// The game's codes for a key: the character code KeyPress receives, or 0 for keys that give
// none (arrows, Delete, Shift+Insert), which never reach KeyPress; the key code KeyUp
// receives, letters and digits as their upper-case characters and the others by the usual
// table of key codes; and the shift state, Shift 1, Ctrl 2, Alt 4.
[[nodiscard]] int keyPressCode(const QKeyEvent& event);
[[nodiscard]] int keyUpCode(const QKeyEvent& event);
[[nodiscard]] int shiftState(Qt::KeyboardModifiers mods);

// A widget that a click acts on, and that Enter, Space and an accessible press act on too.
class Pressable {
public:
    Pressable() = default;
    Pressable(const Pressable&) = delete;
    Pressable& operator=(const Pressable&) = delete;
    virtual ~Pressable() = default;

    // As a click, if the player could click it now.
    virtual void press() = 0;
    // A link to a web address rather than a control of the game.
    [[nodiscard]] virtual bool opensAddress() const = 0;
    // The key that presses it from anywhere in its window ("Alt+1"), or empty.
    [[nodiscard]] virtual QString shortcut() const = 0;
};

}  // namespace corvalund::ui
