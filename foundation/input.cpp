#include "foundation/input.h"

#include <string>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/reach.h"
#include "foundation/screen.h"
#include "foundation/text.h"

namespace corvalund {

namespace {
Action on(Action::Kind kind, Element* element, Screen* screen) {
    Action a;
    a.kind = kind;
    a.element = element;
    a.screen = screen;
    return a;
}
}  // namespace

int Input::press(TextBox& box, int code) {
    Action a = on(Action::Kind::Press, &box, &box.screen());
    a.code = code;
    tell(a);
    return box.keyPress(code);
}

bool Input::splice(TextBox& box, std::size_t at, std::size_t count, std::string_view text) {
    Action a = on(Action::Kind::Splice, &box, &box.screen());
    a.at = at;
    a.count = count;
    a.text = text;
    tell(a);
    Game::Event event(game_);
    return box.splice(at, count, text);
}

void Input::release(TextBox& box, int code, int shift) {
    Action a = on(Action::Kind::Release, &box, &box.screen());
    a.code = code;
    a.shift = shift;
    tell(a);
    box.keyUp(code, shift);
}

bool Input::paste(TextBox& box, std::string_view clip) {
    Action a = on(Action::Kind::Paste, &box, &box.screen());
    a.text = clip;
    tell(a);
    return box.paste(clip);
}

void Input::select(ListControl& list, int index) {
    if (index < 0 || index >= list.listCount() || index == list.listIndex()) {
        return;
    }
    Action a = on(Action::Kind::Select, &list, &list.screen());
    a.code = index;
    tell(a);
    Game::Event event(game_);
    list.selectIndex(index);
}

void Input::click(Element& element) {
    tell(on(Action::Kind::Click, &element, &element.screen()));
    element.click();
}

void Input::close(Screen& screen) {
    // No window of this game closes by its close box; the action is still the player's.
    tell(on(Action::Kind::Close, nullptr, &screen));
}

void Input::answer() {
    tell(on(Action::Kind::Answer, nullptr, nullptr));
}

void Input::typeChar(TextBox& box, char32_t ch) {
    // In a window Tab moves the focus out of a one-line box before the box hears the key.
    if (ch == U'\t' && !box.isMultiLine()) {
        return;
    }
    Game::Event event(game_);
    const int code = press(box, static_cast<int>(ch));
    const TextBox& shown = box;
    const std::string& text = shown.text();
    if (code == 8) {
        if (!text.empty()) {
            std::size_t cut = text.size() - 1;
            // Step back over UTF-8 continuation bytes to remove one whole character.
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
                --cut;
            }
            splice(box, cut, text.size() - cut, {});
        }
    } else if (code == 13 || code == 10) {
        // Enter starts a new line in a multi-line box and types nothing in a one-line box.
        if (shown.isMultiLine() && shown.room() >= 2) {
            splice(box, text.size(), 0, code == 13 ? "\r\n" : "\n");
        }
    } else if (code >= 32 || code == 9) {
        const std::string typed = utf8FromCodePoint(static_cast<char32_t>(code));
        if (shown.room() >= utf16Length(typed)) {
            splice(box, text.size(), 0, typed);
        }
    }
    release(box, code == 0 ? static_cast<int>(ch) : code);
}

void Input::pressEnter(TextBox& box) {
    Game::Event event(game_);
    const int code = press(box, 13);
    CommandButton* button = box.screen().defaultButton();
    const TextBox& shown = box;
    if (button != nullptr && box.screen().loaded() && whyUnreachable(*button, false) == nullptr) {
        click(*button);
    } else if (code == 13 && shown.isMultiLine() && shown.screen().loaded() && !shown.isLocked() &&
               shown.room() >= 2) {
        splice(box, shown.text().size(), 0, "\r\n");
    }
    if (box.screen().loaded()) {
        release(box, 13);
    }
}

}  // namespace corvalund
