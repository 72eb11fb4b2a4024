/*
 * Finds the button Enter presses among those sharing the focused element's container, and the
 * words for one that cannot be pressed; both searches walk the screen's element list afresh and
 * keep no state.
 */
#include "ui/order_keys.h"

#include <algorithm>

#include "foundation/element.h"
#include "foundation/screen.h"

namespace corvalund::ui {

namespace {

bool isOrderBox(const Element& e) {
    const auto* box = dynamic_cast<const TextBox*>(&e);
    return box != nullptr && box->digitsOnly() && !box->isLocked() && !box->isMultiLine();
}

// A sentence, not a figure: the sheet's price per home is a locked box too.
bool saysWhy(const std::string& text) {
    // One ASCII letter is enough: "$1,200" and an empty text are passed over.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

CommandButton* enterButton(const Element& focused) {
    Screen& screen = focused.screen();
    // Without a container, the comparison below would match the buttons lying directly on the
    // screen.
    if (isOrderBox(focused) && focused.container() != nullptr) {
        CommandButton* only = nullptr;
        int buttons = 0;
        for (Element* e : screen.elements()) {
            if (e->container() == focused.container() && e->kind() == Kind::CommandButton) {
                only = static_cast<CommandButton*>(e);
                ++buttons;
            }
        }
        if (buttons == 1) {
            return only;
        }
    }
    return screen.defaultButton();
}

std::string whyNotPressable(const CommandButton& button) {
    for (const Element* e : button.screen().elements()) {
        const auto* box = dynamic_cast<const TextBox*>(e);
        // The first match in the screen's element order wins; a box out of view gives no reason.
        if (box != nullptr && box->isLocked() && e->container() == button.container() &&
            e->shownWithContainers() && saysWhy(e->text())) {
            return e->text();
        }
    }
    return button.speech().description();
}

}  // namespace corvalund::ui
