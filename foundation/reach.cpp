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
    if (takesText && element.kind() == Kind::TextBox &&
        static_cast<const TextBox&>(element).isLocked()) {
        return "locked";
    }
    return nullptr;
}

void pressEnter(TextBox& box) {
    Game::Event event(box.screen().game());
    const int code = box.keyPress(13);
    CommandButton* button = box.screen().defaultButton();
    const TextBox& shown = box;
    if (button != nullptr && box.screen().loaded() && whyUnreachable(*button, false) == nullptr) {
        button->click();
    } else if (code == 13 && shown.isMultiLine() && shown.screen().loaded() && !shown.isLocked() &&
               shown.room() >= 2) {
        box.setText(box.text() + "\r\n");
    }
    if (box.screen().loaded()) {
        box.keyUp(13);
    }
}

}  // namespace corvalund
