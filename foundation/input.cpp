/*
 * Carries the player's actions to the elements. A basic action such as press or click is dropped
 * while a message box is open; otherwise it opens a Game::Event, describes itself as an Action,
 * passes admit() and then calls the element. The typing functions are built from press, splice and
 * release, so the listener hears those parts and the key's result decides what text goes in. Any
 * step may run handlers that unload the screen; the surrounding Event keeps the box alive long
 * enough to ask. editToward stands apart and works on two texts alone.
 */
#include "foundation/input.h"

#include <cstdint>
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

// Finds one edit that turns held into what the widget shows, by matching from the front, then from
// the back, and replacing what lies between. at and count are byte offsets in held. From "abc" to
// "abXc" the front match stops at 2 and the back match takes "c", which gives at 2, count 0, text
// "X".
TextEdit editToward(std::string_view held, std::string_view shown, bool multiLine) {
    // held[i] starts a CR LF that the widget shows as one LF.
    const auto lineEnd = [&](std::size_t i) {
        return multiLine && held.substr(i, 2) == std::string_view("\r\n");
    };
    std::size_t h = 0;
    std::size_t s = 0;
    while (h < held.size() && s < shown.size()) {
        if (shown[s] == '\n' && lineEnd(h)) {
            h += 2;
            ++s;
        } else if (held[h] == shown[s]) {
            ++h;
            ++s;
        } else {
            break;
        }
    }
    // The bytes stepped back over are equal in both, so the two offsets move together.
    while (h > 0 && (isContinuationAt(held, h) || (h < held.size() && lineEnd(h - 1)))) {
        --h;
        --s;
    }
    std::size_t he = held.size();
    std::size_t se = shown.size();
    // The back match stops where the front match ended, so no byte counts twice: for "aa" becoming
    // "a" the front takes one, se meets s, and the edit removes one byte at 1.
    while (he > h && se > s) {
        if (shown[se - 1] == '\n' && he - h >= 2 && lineEnd(he - 2)) {
            he -= 2;
            --se;
        } else if (held[he - 1] == shown[se - 1]) {
            --he;
            --se;
        } else {
            break;
        }
    }
    // The same care at the end, moving forward: "é" (C3 A9) and "ũ" (C5 A9) share their last byte,
    // so he goes from 1 back up to 2.
    while (he < held.size() && (isContinuationAt(held, he) || (he > h && lineEnd(he - 1)))) {
        ++he;
        ++se;
    }
    TextEdit edit;
    edit.at = h;
    edit.count = he - h;
    const std::string_view put = shown.substr(s, se - s);
    if (!multiLine) {
        edit.text = put;
        return edit;
    }
    edit.text.reserve(put.size());
    for (std::size_t i = 0; i < put.size(); ++i) {
        // A bare LF gains a CR, while one that already follows a CR is left alone. For the first
        // byte of the replacement the byte before it lies in shown, ahead of s.
        if (put[i] == '\n' && (i == 0 ? s == 0 || shown[s - 1] != '\r' : put[i - 1] != '\r')) {
            edit.text += '\r';
        }
        edit.text += put[i];
    }
    return edit;
}

// The order matters: a closed gate stops the action before the hook can run due ticks, and the
// listener hears an action after the checks here have passed, before the element acts on it.
bool Input::admit(const Action& action, bool takesText) {
    if (gate_ && !gate_()) {
        return false;
    }
    if (beforeEach_) {
        beforeEach_();
        // The ticks that were due ran first, and may have put the element out of the player's
        // reach (a window would not have delivered the action then). Without the hook the
        // front end has just checked the reach itself.
        if (action.element != nullptr && whyUnreachable(*action.element, takesText) != nullptr) {
            return false;
        }
        if (action.kind == Action::Kind::Close && !action.screen->loaded()) {
            return false;
        }
    }
    if (listener_ != nullptr) {
        listener_->heard(action);
    }
    return true;
}

// Returns the code the box makes of the key, which may differ from the one pressed. 0 also stands
// for a key that was not admitted, so callers type nothing for it.
int Input::press(TextBox& box, int code) {
    if (game_.messageBoxOpen()) {
        return 0;
    }
    Game::Event event(game_);
    Action a = on(Action::Kind::Press, &box, &box.screen());
    a.code = code;
    if (!admit(a, false)) {
        return 0;
    }
    return box.keyPress(code);
}

bool Input::splice(TextBox& box, std::size_t at, std::size_t count, std::string_view text) {
    if (game_.messageBoxOpen()) {
        return false;
    }
    Game::Event event(game_);
    Action a = on(Action::Kind::Splice, &box, &box.screen());
    a.at = at;
    a.count = count;
    a.text = text;
    if (!admit(a, true)) {
        return false;
    }
    return box.splice(at, count, text);
}

void Input::release(TextBox& box, int code, int shift) {
    if (game_.messageBoxOpen()) {
        return;
    }
    Game::Event event(game_);
    Action a = on(Action::Kind::Release, &box, &box.screen());
    a.code = code;
    a.shift = shift;
    if (admit(a, false)) {
        box.keyUp(code, shift);
    }
}

bool Input::paste(TextBox& box, std::string_view clip) {
    if (game_.messageBoxOpen()) {
        return false;
    }
    Game::Event event(game_);
    Action a = on(Action::Kind::Paste, &box, &box.screen());
    a.text = clip;
    return admit(a, true) && box.paste(clip);
}

void Input::select(ListControl& list, int index) {
    // Tested before the Event opens, so choosing the row already selected neither runs the hook
    // nor reaches the listener.
    if (index < 0 || index >= list.listCount() || index == list.listIndex() ||
        game_.messageBoxOpen()) {
        return;
    }
    Game::Event event(game_);
    Action a = on(Action::Kind::Select, &list, &list.screen());
    a.code = index;
    // Ticks that ran first may have changed the list.
    if (admit(a, false) && index < list.listCount() && index != list.listIndex()) {
        list.selectIndex(index);
    }
}

void Input::click(Element& element) {
    if (game_.messageBoxOpen()) {
        return;
    }
    Game::Event event(game_);
    if (admit(on(Action::Kind::Click, &element, &element.screen()), false)) {
        element.click();
    }
}

void Input::close(Screen& screen) {
    if (game_.messageBoxOpen()) {
        return;
    }
    // No window of this game closes by its close box; the action is still the player's.
    Game::Event event(game_);
    admit(on(Action::Kind::Close, nullptr, &screen), false);
}

// Unlike the other actions this one does not ask whether a box is open, since answering is what a
// player does to an open box.
void Input::answer() {
    Game::Event event(game_);
    admit(on(Action::Kind::Answer, nullptr, nullptr), false);
}

bool Input::enter(TextBox& box, std::size_t at, std::size_t count, std::string_view text) {
    const TextBox& shown = box;
    const std::string_view now = shown.text();
    if (game_.messageBoxOpen() || whyUnreachable(box, true) != nullptr ||
        !isCharacterRange(now, at, count)) {
        return false;
    }
    if (count == 0 && text.empty()) {
        return true;
    }
    Game::Event event(game_);
    // The room once the replaced part has gone.
    std::size_t room = SIZE_MAX;
    // Counted in UTF-16 units. With a limit of 10, 8 units held and 3 of them replaced, kept is 5
    // and room is 5. A maxLength of 0 leaves room at SIZE_MAX, meaning no limit.
    if (shown.maxLength() > 0) {
        const std::size_t kept = utf16Length(now) - utf16Length(now.substr(at, count));
        const auto limit = static_cast<std::size_t>(shown.maxLength());
        room = kept >= limit ? 0 : limit - kept;
    }
    std::string taken;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        char32_t ch = nextCodePoint(text, i);
        if (ch == U'\r' || ch == U'\n') {
            if (ch == U'\r' && text.substr(i, 1) == "\n") {
                ++i;  // a CR LF is one Enter
            }
            ch = U'\r';
        }
        // The keys are pressed one by one while the box still holds its old text; what they yield
        // gathers in taken and goes in as a single splice.
        const int code = press(box, static_cast<int>(ch));
        if (!box.screen().loaded()) {
            return false;
        }
        std::string typed;
        if (code == 13 || code == 10) {
            typed = shown.isMultiLine() ? "\r\n" : "";
        } else if (code == static_cast<int>(ch) && (code >= 32 || code == 9)) {
            typed = text.substr(from, i - from);
        } else if (code >= 32 || code == 9) {
            typed = utf8FromCodePoint(static_cast<char32_t>(code));
        }
        // A character too wide for the room is skipped and the loop goes on: with room 1 an emoji
        // of 2 units is dropped, but an "a" after it still fits.
        if (const std::size_t units = utf16Length(typed); units <= room) {
            taken += typed;
            room = room == SIZE_MAX ? room : room - units;
        }
    }
    // When there is a range to replace, the splice runs even if no key yielded text, and so
    // deletes the range.
    if (count != 0 || !taken.empty()) {
        splice(box, at, count, taken);
    }
    release(box, 0);
    return true;
}

void Input::typeChar(TextBox& box, char32_t ch) {
    // In a window Tab moves the focus out of a one-line box before the box hears the key.
    if (ch == U'\t' && !box.isMultiLine()) {
        return;
    }
    Game::Event event(game_);
    const int code = press(box, static_cast<int>(ch));
    const TextBox& shown = box;
    // Read after the press, because the key's handler may have changed the text that the splices
    // below add to or cut.
    const std::string& text = shown.text();
    if (code == 8) {
        if (!text.empty()) {
            const std::size_t cut = lastCharacterStart(text);
            splice(box, cut, text.size() - cut, {});
        }
    } else if (code == 13 || code == 10) {
        // Enter starts a new line in a multi-line box and types nothing in a one-line box.
        if (shown.isMultiLine() && shown.room() >= 2) {
            splice(box, text.size(), 0, code == 13 ? "\r\n" : "\n");
        }
    } else if (code >= 32 && code < 0x80) {
        // The common key, on the path of every character of a long letter: no text is built.
        const char typed = static_cast<char>(code);
        if (shown.room() >= 1) {
            splice(box, text.size(), 0, std::string_view(&typed, 1));
        }
    } else if (code >= 32 || code == 9) {
        const std::string typed = utf8FromCodePoint(static_cast<char32_t>(code));
        if (shown.room() >= utf16Length(typed)) {
            splice(box, text.size(), 0, typed);
        }
    }
    // A key the box swallowed is released under the character typed, any other under the code the
    // box made of it.
    release(box, code == 0 ? static_cast<int>(ch) : code);
}

void Input::pressEnter(TextBox& box) {
    Game::Event event(game_);
    const int code = press(box, 13);
    CommandButton* button = box.screen().defaultButton();
    const TextBox& shown = box;
    // A reachable default button takes Enter even in a multi-line box. Without one, Enter becomes
    // a line break, which needs room for two units, CR and LF.
    if (button != nullptr && box.screen().loaded() && whyUnreachable(*button, false) == nullptr) {
        click(*button);
    } else if (code == 13 && shown.isMultiLine() && shown.screen().loaded() && !shown.isLocked() &&
               shown.room() >= 2) {
        splice(box, shown.text().size(), 0, "\r\n");
    }
    // The click or the splice may have unloaded the screen, and then the key is not released.
    if (box.screen().loaded()) {
        release(box, 13);
    }
}

}  // namespace corvalund
