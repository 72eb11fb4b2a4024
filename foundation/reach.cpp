/*
 * Tests what can stand in the player's way from the outside inwards (screen, main window,
 * containers, lock) and gives the first obstacle found as a fixed text. Enter is left to the
 * game's input object.
 */
#include "foundation/reach.h"

#include "foundation/game.h"

namespace corvalund {

const char* whyUnreachable(const Element& element, bool takesText) {
    const Screen& screen = element.screen();
    if (!screen.loaded()) {
        return "not loaded";
    }
    if (!screen.visible()) {
        return "screen hidden";
    }
    if (screen.kind() == ScreenKind::Child) {
        const Screen* main = screen.game().mainWindow();
        if (main == nullptr || !main->visible()) {
            return "main window hidden";
        }
    }
    if (!element.shownWithContainers()) {
        return "hidden";
    }
    if (!element.enabledWithContainers()) {
        return "disabled";
    }
    // The kind is tested before the cast, which is valid for a text box only.
    if (takesText && element.kind() == Kind::TextBox &&
        static_cast<const TextBox&>(element).isLocked()) {
        return "locked";
    }
    return nullptr;
}

void pressEnter(TextBox& box) {
    box.screen().game().input().pressEnter(box);
}

}  // namespace corvalund
