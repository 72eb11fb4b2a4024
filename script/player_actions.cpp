// The player's actions: the composites a script is written with (type, key, select...) and
// the primitives a journal is made of (press, splice, release, pick, ok).
#include <algorithm>
#include <string>

#include "foundation/game.h"
#include "foundation/reach.h"
#include "foundation/screen.h"
#include "foundation/text.h"
#include "script/line_player.h"
#include "script/line_reader.h"

namespace corvalund::script {

namespace {

// A byte offset or count of a splice, or a key code: a whole number that fits an int.
int smallNumber(std::string_view text, std::string_view command, std::string_view what) {
    std::uint64_t value = 0;
    if (!readWhole(text, value) || value > (1U << 30)) {
        fail(std::string(command) + ": bad " + std::string(what) + " " + quoted(text));
    }
    return static_cast<int>(value);
}

// Why bytes [at, at + count) of the text are no range a splice can replace, or nullptr.
const char* whyNoFit(std::string_view text, int at, int count) {
    const auto from = static_cast<std::size_t>(at);
    const auto bytes = static_cast<std::size_t>(count);
    if (from > text.size() || bytes > text.size() - from) {
        return "past the end of the text";
    }
    return isCharacterRange(text, from, bytes) ? nullptr : "inside a character";
}

// Why a splice is none the player's window could have made, or empty: the window's box keeps
// to its MaxLength. (A line break pasted into a box of one line stays in it there.)
std::string whyNoPlayerEdit(const TextBox& box, int at, int count, std::string_view text) {
    if (const char* why = whyNoFit(box.text(), at, count)) {
        return why;
    }
    const std::size_t removed =
        utf16Length(std::string_view(box.text())
                        .substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count)));
    const std::size_t units = box.units() - removed + utf16Length(text);
    if (box.maxLength() > 0 && !text.empty() && units > box.units() &&
        units > static_cast<std::size_t>(box.maxLength())) {
        return std::to_string(units) + " characters in a box of at most " +
               std::to_string(box.maxLength());
    }
    return {};
}

constexpr int kLastCodePoint = 0x10FFFF;
// Shift, Ctrl and Alt held together: the most a KeyUp's shift state can say.
constexpr int kAllShiftKeys = 1 | 2 | 4;

}  // namespace

// The actions as the window hears them, one primitive a line: what a journal is made of.
bool LinePlayer::primitive(std::string_view command, std::string_view& rest) {
    if (command == "ok") {
        if (!rest.empty()) {
            fail("ok: unexpected " + quoted(rest));
        }
        if (openBoxes_ == 0) {
            fail("ok: no message box is open");
        }
        game().input().answer();
        answered_ = true;
        return true;
    }
    if (command != "press" && command != "release" && command != "splice" && command != "pick") {
        return false;
    }
    const std::string_view ref = nextWord(rest);
    if (ref.empty()) {
        fail(std::string(command) + ": the element is missing");
    }
    if (command == "pick") {
        const int index = smallNumber(lastWord(rest, command), command, "index");
        Element* element = reachedTarget(ref, false);
        if (element == nullptr) {
            return true;
        }
        if (element->kind() != Kind::ComboBox && element->kind() != Kind::ListBox) {
            fail(std::string(ref) + " is a " + std::string(kindName(*element)) + ", not a list");
        }
        auto& list = static_cast<ListControl&>(*element);
        if (index >= list.listCount()) {
            if (journal_) {
                // The window offers only the items of the list.
                fail("pick: no item " + std::to_string(index) + " in " + std::string(ref) +
                     ", which has " + std::to_string(list.listCount()));
            }
            ignored(ref, "past the end of the list");
            return true;
        }
        game().input().select(list, index);
        return true;
    }
    if (command == "splice") {
        const int at = smallNumber(nextWord(rest), command, "offset");
        const int count = smallNumber(nextWord(rest), command, "count");
        const std::string text = unescaped(rest);
        if (Element* element = reachedTarget(ref, true)) {
            TextBox& box = textBox(*element, ref);
            if (const std::string why = whyNoPlayerEdit(box, at, count, text); !why.empty()) {
                if (journal_) {
                    fail("splice: " + why + " (" + std::string(ref) + ")");
                }
                ignored(ref, why);
                return true;
            }
            game().input().splice(box, static_cast<std::size_t>(at),
                                  static_cast<std::size_t>(count), text);
        }
        return true;
    }
    const int code = smallNumber(nextWord(rest), command, "key code");
    int shift = 0;
    if (command == "release") {
        const std::string_view word = lastWord(rest, command);
        shift = smallNumber(word, command, "shift");
        if (shift > kAllShiftKeys) {
            fail("release: bad shift " + quoted(word) +
                 " (0 to 7: 1 Shift, 2 Ctrl and 4 Alt, added together)");
        }
    } else if (!rest.empty()) {
        fail("press: unexpected " + quoted(rest));
    } else if (code > kLastCodePoint || (code >= 0xD800 && code <= 0xDFFF)) {
        fail("press: " + std::to_string(code) + " is no character a key gives");
    }
    if (Element* element = reachedTarget(ref, false)) {
        TextBox& box = textBox(*element, ref);
        if (command == "press") {
            game().input().press(box, code);
        } else {
            game().input().release(box, code, shift);
        }
    }
    return true;
}

Element* LinePlayer::actionTarget(std::string_view ref) {
    const std::size_t dot = ref.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == ref.size() ||
        ref.find('.', dot + 1) != std::string_view::npos) {
        fail(quoted(ref) + " is not an element (SCREEN.NAME)");
    }
    const Screen* screen = game().loaded(screenOf(ref.substr(0, dot)));
    if (screen == nullptr) {
        ignored(ref, "not loaded");
        return nullptr;
    }
    Element* element = screen->find(ref.substr(dot + 1));
    if (element == nullptr) {
        fail("no element " + quoted(ref.substr(dot + 1)) + " on " + screen->name());
    }
    // The window's box is modal: every action but its answer waits for it, and goes unheard.
    if (game().messageBoxOpen()) {
        ignored(ref, "a message box is open");
        return nullptr;
    }
    return element;
}

Element* LinePlayer::reachedTarget(std::string_view ref, bool takesText) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return element;
    }
    if (const char* why = whyUnreachable(*element, takesText)) {
        ignored(ref, why);
        return nullptr;
    }
    return element;
}

TextBox& LinePlayer::textBox(Element& element, std::string_view ref) const {
    if (element.kind() != Kind::TextBox) {
        fail(std::string(ref) + " is a " + std::string(kindName(element)) + ", not a text box");
    }
    return static_cast<TextBox&>(element);
}

void LinePlayer::type(std::string_view ref, std::string_view text) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    TextBox& box = textBox(*element, ref);
    // Keeps the box alive should a handler unload its screen while we type.
    Game::Event event(game());
    for (std::size_t i = 0; i < text.size();) {
        if (const char* why = whyUnreachable(box, true)) {
            ignored(ref, why);
            return;
        }
        game().input().typeChar(box, nextCodePoint(text, i));
    }
    if (text.empty()) {
        if (const char* why = whyUnreachable(box, true)) {
            ignored(ref, why);
        }
    }
}

void LinePlayer::key(std::string_view ref, std::string_view name) {
    struct KeyName {
        std::string_view name;
        int code;
        bool press;  // gives a character code, so raises KeyPress
    };
    static constexpr KeyName kKeys[] = {
        {"Backspace", 8, true}, {"Enter", 13, true}, {"Delete", 46, false},
        {"Shift", 16, false},   {"Left", 37, false}, {"Right", 39, false},
    };
    const KeyName* k = nullptr;
    for (const auto& candidate : kKeys) {
        if (candidate.name == name) {
            k = &candidate;
        }
    }
    if (k == nullptr) {
        fail("unknown key " + quoted(name) + " (Backspace, Enter, Delete, Shift, Left or Right)");
    }
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    TextBox& box = textBox(*element, ref);
    // Only Backspace changes the text; the other keys reach a locked box as well.
    if (const char* why = whyUnreachable(box, k->code == 8)) {
        ignored(ref, why);
        return;
    }
    Game::Event event(game());
    if (k->code == 8) {
        game().input().typeChar(box, U'\b');
        return;
    }
    if (k->press) {  // Enter: the only key besides Backspace that gives a character code
        game().input().pressEnter(box);
        return;
    }
    game().input().release(box, k->code);
}

void LinePlayer::paste(std::string_view ref, std::string_view text) {
    Element* element = reachedTarget(ref, true);
    if (element == nullptr) {
        return;
    }
    game().input().paste(textBox(*element, ref), text);
}

void LinePlayer::select(std::string_view ref, std::string_view item) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    if (element->kind() != Kind::ComboBox && element->kind() != Kind::ListBox) {
        fail(std::string(ref) + " is a " + std::string(kindName(*element)) + ", not a list");
    }
    if (const char* why = whyUnreachable(*element, false)) {
        ignored(ref, why);
        return;
    }
    auto& list = static_cast<ListControl&>(*element);
    const auto& items = list.list();
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
        ignored(ref, "no item " + std::string(item));
        return;
    }
    game().input().select(list, static_cast<int>(found - items.begin()));
}

void LinePlayer::click(std::string_view ref) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    if (element->kind() == Kind::Timer) {
        fail(std::string(ref) + " is a timer: nothing a player can click");
    }
    if (const char* why = whyUnreachable(*element, false)) {
        ignored(ref, why);
        return;
    }
    game().input().click(*element);
}

void LinePlayer::close(std::string_view screen) {
    // The setup screen has no close box, the panes are borderless, and the main window's close
    // command is removed at its loading: a close box does nothing anywhere in this game.
    if (Screen* loaded = game().loaded(screenOf(screen))) {
        if (game().messageBoxOpen()) {
            ignored(screen, "a message box is open");
            return;
        }
        game().input().close(*loaded);
    }
}

}  // namespace corvalund::script
