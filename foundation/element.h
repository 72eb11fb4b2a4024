// The controls of a screen, one class a kind: labels, boxes, buttons, lists, frames, bars,
// pictures, lines and timers, each an Element with the design-time setters of Designed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/designed.h"
#include "foundation/element_base.h"

namespace corvalund {

class Label : public Designed<Label> {
public:
    Label(Screen& screen, std::string name, Element* container, Rect rect);
};

class Frame : public Designed<Frame> {
public:
    Frame(Screen& screen, std::string name, Element* container, Rect rect);
};

class CommandButton : public Designed<CommandButton> {
public:
    CommandButton(Screen& screen, std::string name, Element* container, Rect rect);
};

class TextBox : public Designed<TextBox> {
public:
    TextBox(Screen& screen, std::string name, Element* container, Rect rect);

    // Design: an order box takes digits only, from the keyboard and from a paste alike.
    TextBox& orderBox(int maxLength);
    TextBox& maxLength(int n) {
        maxLength_ = n;
        return *this;
    }
    TextBox& locked(bool on = true) {
        locked_ = on;
        return *this;
    }
    TextBox& masked(char32_t mask = U'*') {
        mask_ = mask;
        return *this;
    }
    TextBox& multiLine(bool scrollBar = true) {
        multiLine_ = true;
        scrollBar_ = scrollBar;
        return *this;
    }
    // Design: the box's text when its screen loads.
    using Element::text;
    TextBox& text(std::string t) {
        designText(std::move(t));
        return *this;
    }

    [[nodiscard]] int maxLength() const { return maxLength_; }  // 0: no limit
    [[nodiscard]] bool isLocked() const { return locked_; }
    [[nodiscard]] bool isMasked() const { return mask_ != 0; }
    [[nodiscard]] char32_t mask() const { return mask_; }
    [[nodiscard]] bool isMultiLine() const { return multiLine_; }
    [[nodiscard]] bool scrollBar() const { return scrollBar_; }
    [[nodiscard]] bool digitsOnly() const { return digitsOnly_; }
    // What the player sees: the text, or one mask character for each of its characters.
    [[nodiscard]] std::string shownText() const;
    // Characters the player may still type or paste (MaxLength counts UTF-16 code units).
    [[nodiscard]] std::size_t room() const;
    // The text's length in UTF-16 code units, kept as the text changes.
    [[nodiscard]] std::size_t units() const { return units_; }

    // KeyPress receives the character code and may set it to 0 to discard the key.
    std::function<void(int& keyAscii)> onKeyPress;
    // KeyUp runs after the text has changed.
    std::function<void(int keyCode, int shift)> onKeyUp;

    // Player's events, as a front end raises them.
    int keyPress(int keyAscii);  // the code that got through, 0 if discarded
    void keyUp(int keyCode, int shift = 0);
    // A paste from the context menu (or Shift+Insert): no key events. Returns whether it took.
    bool paste(std::string_view clip);
    // Typing one character at the end of the text, as the script driver plays it (through the
    // game's input funnel, as every player action goes).
    void typeChar(char32_t ch);
    // Backspace at the end of the text: the last character goes, no key events.
    void backspace();
    // Bytes [at, at + count) of the text become text, no key events: an edit a front end made.
    // False, changing nothing, when the range is past the end or cuts a character.
    bool splice(std::size_t at, std::size_t count, std::string_view text);

private:
    void textChanged() override;

    int maxLength_ = 0;
    // utf16Length(text()); a splice sets the new length in spliced_ before the text changes.
    std::size_t units_ = 0;
    std::optional<std::size_t> spliced_;
    bool locked_ = false;
    bool multiLine_ = false;
    bool scrollBar_ = false;
    bool digitsOnly_ = false;
    char32_t mask_ = 0;
};

// A drop-down list the player can only choose from, or a list box; both hold their items and
// the selected one (the Text).
class ListControl : public Designed<ListControl> {
public:
    ListControl(Screen& screen, Kind kind, std::string name, Element* container, Rect rect);

    ListControl& items(std::vector<std::string> list);
    ListControl& sorted(bool on = true) {
        sorted_ = on;
        return *this;
    }

    [[nodiscard]] const std::vector<std::string>& list() const { return items_; }
    [[nodiscard]] int listCount() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] const std::string& item(int index) const { return items_.at(index); }
    [[nodiscard]] int listIndex() const { return selected_; }  // -1: nothing selected

    // At the end, or in a sorted list at its place by collate() (case and accents aside),
    // after the items equal to it. The selection stays on the same item.
    void addItem(std::string item);
    // Selects the first item equal to text; returns false (and changes nothing) if there is none.
    bool select(std::string_view text);
    void selectIndex(int index);
    // Only an item of the list can become the text.
    void setText(std::string_view text) override;

private:
    // A watched game's checkpoints copy the state out and put it back (foundation/snapshot.h).
    friend struct SnapshotAccess;

    std::vector<std::string> items_;
    int selected_ = -1;
    bool sorted_ = false;
};

class ComboBox : public ListControl {
public:
    ComboBox(Screen& screen, std::string name, Element* container, Rect rect)
        : ListControl(screen, Kind::ComboBox, std::move(name), container, rect) {}
};

class ListBox : public ListControl {
public:
    ListBox(Screen& screen, std::string name, Element* container, Rect rect)
        : ListControl(screen, Kind::ListBox, std::move(name), container, rect) {}
};

class ProgressBar : public Designed<ProgressBar> {
public:
    ProgressBar(Screen& screen, std::string name, Element* container, Rect rect);

    ProgressBar& range(float min, float max) {
        min_ = min;
        max_ = max;
        return *this;
    }
    [[nodiscard]] float value() const { return value_; }
    [[nodiscard]] float min() const { return min_; }
    [[nodiscard]] float max() const { return max_; }
    // Kept within Min and Max.
    void setValue(double value);

private:
    float value_ = 0.0F;
    float min_ = 0.0F;
    float max_ = 100.0F;
};

// The status bar: panels numbered from 1; a Date panel shows today's date by itself.
class StatusBar : public Designed<StatusBar> {
public:
    enum class PanelKind : std::uint8_t { Text, Date };
    struct Panel {
        std::string name;
        PanelKind kind = PanelKind::Text;
        std::string text;
        int width = 0;  // twips; 0 fills the rest
    };

    StatusBar(Screen& screen, std::string name, Element* container, Rect rect);
    StatusBar& panels(std::vector<Panel> list) {
        panels_ = std::move(list);
        return *this;
    }
    [[nodiscard]] const std::vector<Panel>& panelList() const { return panels_; }
    [[nodiscard]] const std::string& panelText(int number) const;
    void setPanelText(int number, std::string text);

private:
    std::vector<Panel> panels_;
};

class Picture : public Designed<Picture> {
public:
    Picture(Screen& screen, std::string name, Element* container, Rect rect);
    Picture& image(std::string resource) {
        image_ = std::move(resource);
        return *this;
    }
    Picture& stretch(bool on = true) {
        stretch_ = on;
        return *this;
    }
    [[nodiscard]] const std::string& image() const { return image_; }
    [[nodiscard]] bool stretched() const { return stretch_; }

private:
    std::string image_;
    bool stretch_ = false;
};

// A straight line from the rect's top-left corner to its bottom-right corner.
class Line : public Designed<Line> {
public:
    Line(Screen& screen, std::string name, Element* container, Rect rect);
};

// A repeating timer: it fires every Interval milliseconds while Enabled is on and Interval is
// positive, on the scheduler of its game.
class TickTimer : public Designed<TickTimer> {
public:
    TickTimer(Screen& screen, std::string name, Element* container, Rect rect);
    ~TickTimer() override;

    TickTimer& design(bool enabled, int interval);

    [[nodiscard]] int interval() const { return interval_; }
    // Interval 0 stops the ticks and leaves Enabled alone; a positive one (re)starts them.
    void setInterval(int ms);
    // Switching on starts counting from now (nothing while Interval is 0); off stops.
    void setEnabled(bool on) override;
    // Ticking now: enabled, a positive Interval, on a loaded screen.
    [[nodiscard]] bool running() const { return armed_; }

    std::function<void()> onTimer;

    // Called by the scheduler when the timer is due.
    void fire();
    // Called by the screen when it loads and unloads.
    void screenLoaded();
    void screenUnloaded();

private:
    // A watched game's checkpoints copy the state out and put it back (foundation/snapshot.h).
    friend struct SnapshotAccess;

    void rearm();
    void disarm();

    int interval_ = 1000;
    bool armed_ = false;
};

}  // namespace corvalund
