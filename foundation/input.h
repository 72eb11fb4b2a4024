// The one way a player's actions reach the game. The window's widgets, the accessibility bus,
// the script driver and a replayed journal all call these, so the digit filter, MaxLength and
// the KeyUp handlers apply however the text arrives, and whoever listens (the journal) hears
// every action, in order, before it takes effect.
//
// The listener hears only the primitive actions: a key's press, an edit of a box's text, a key's
// release, a paste, a pick from a list, a click, a close box. The composite actions of the
// script driver (`type`, `key`) are made of those primitives and are heard as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvalund {

class Element;
class Game;
class ListControl;
class Screen;
class TextBox;

struct Action {
    enum class Kind : std::uint8_t {
        Press,    // KeyPress with code (a character code; 8 Backspace, 13 Enter)
        Splice,   // the box's text from byte at, count bytes, replaced by text; no key event
        Release,  // KeyUp with code (a key code) and shift (1 Shift, 2 Ctrl, 4 Alt)
        Paste,    // text pasted at the end of the box, as its context menu pastes it
        Select,   // the list's item at index picked
        Click,    // a click on a button or a label
        Close,    // the close box of screen
        Answer,   // the message box that is open was answered with OK
    };
    Kind kind = Kind::Click;
    Element* element = nullptr;  // nullptr for Close and Answer
    Screen* screen = nullptr;    // the element's screen, or the screen of Close
    int code = 0;                // Press, Release: the key; Select: the index
    int shift = 0;               // Release
    std::size_t at = 0;          // Splice: a byte offset into the box's UTF-8 text
    std::size_t count = 0;       // Splice: bytes removed
    std::string_view text;       // Splice: the text put in; Paste: the clip
};

// An edit of a box's text: bytes [at, at + count) become text.
struct TextEdit {
    std::size_t at = 0;
    std::size_t count = 0;
    std::string text;
    [[nodiscard]] bool empty() const { return count == 0 && text.empty(); }
};

// The smallest edit that turns the box's text `held` into `shown`, the text a widget shows
// after the player's edit: the common prefix and suffix stay, and the edit never splits a
// UTF-8 character. A multi-line widget shows LF where the box holds CR LF; the edit is in the
// box's form, so the lines the player did not touch keep their line ends.
TextEdit editToward(std::string_view held, std::string_view shown, bool multiLine);

class InputListener {
public:
    virtual ~InputListener() = default;
    // Each action, before it takes effect.
    virtual void heard(const Action& action) = 0;
};

class Input {
public:
    explicit Input(Game& game) : game_(game) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void setListener(InputListener* listener) { listener_ = listener; }
    // Runs first at every action, before the listener hears it: the window's clock catches up
    // with real time there, so that ticks due before the action run before it. An action whose
    // element those ticks put out of the player's reach is dropped, unheard.
    void setBeforeEach(std::function<void()> beforeEach) { beforeEach_ = std::move(beforeEach); }
    [[nodiscard]] InputListener* listener() const { return listener_; }
    // Asked first at every action: false drops it, unheard. A game that is only watched takes
    // no player's action, while its journal's lines still play through here.
    void setGate(std::function<bool()> open) { gate_ = std::move(open); }

    // ---- the primitives ----
    // While a message box is open every action but its answer is refused, unheard: the
    // window's box is modal, yet an accessibility tool can still reach the widgets behind it.
    // KeyPress: the code that got through, 0 when the handler discarded it.
    int press(TextBox& box, int code);
    // The player's edit of the box (typing at the cursor, Delete, a cut, a paste, an undo):
    // bytes [at, at + count) of the text become text. Returns false, changing nothing, when the
    // edit does not fit the text (not on character boundaries, past its end).
    bool splice(TextBox& box, std::size_t at, std::size_t count, std::string_view text);
    void release(TextBox& box, int code, int shift = 0);
    // A paste at the end from the context menu: no key events. Returns whether it took.
    bool paste(TextBox& box, std::string_view clip);
    // Picks the item at index of a drop-down list or a list box; an index outside the list or
    // the item already picked changes nothing.
    void select(ListControl& list, int index);
    void click(Element& element);
    void close(Screen& screen);
    // The open message box was answered (the window tells this when its OK is pressed).
    void answer();

    // ---- composites, heard as their primitives ----
    // Text that reaches the box by other means than keys (an accessibility tool, an input
    // method's commit, a drop) goes in as typing would: bytes [at, at + count) go, each
    // character of text asks KeyPress (the code it returns is typed, 0 drops it) and needs room
    // (MaxLength, in UTF-16 units; a line break is CR LF and types only in a multi-line box),
    // what got through is spliced in at at, and one KeyUp with key code 0 follows so that the
    // screen re-checks. A box the player cannot reach, or a locked one, takes nothing; so does
    // an edit that does not fit the text. Returns whether the box took the edit.
    bool enter(TextBox& box, std::size_t at, std::size_t count, std::string_view text);
    // One character typed at the end of the box: KeyPress, the character added if it got
    // through and fits (Backspace deletes the last character; Enter starts a line in a
    // multi-line box), then KeyUp. A tab in a one-line box is no action at all: in a window
    // it moves the focus.
    void typeChar(TextBox& box, char32_t ch);
    // Enter pressed in the box: KeyPress 13, then the screen's default button is clicked if the
    // player can reach it, else a multi-line box starts a new line; KeyUp 13 last, unless the
    // click unloaded the box's screen.
    void pressEnter(TextBox& box);

private:
    // Lets the clock catch up, then tells the listener, unless the element is now out of the
    // player's reach: false drops the action.
    bool admit(const Action& action, bool takesText);

    Game& game_;
    InputListener* listener_ = nullptr;
    std::function<void()> beforeEach_;
    std::function<bool()> gate_;
};

}  // namespace corvalund
