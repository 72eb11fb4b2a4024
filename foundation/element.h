// The controls of a screen. Every quantity of the realm is the state of one of these: a label's
// caption, a box's text, a button's Enabled flag, a timer's Interval. Handlers read and write
// them directly; a front end mirrors them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/field_text.h"
#include "foundation/text.h"

namespace corvalund {

class Screen;
class Game;

enum class Kind : std::uint8_t {
    Label,
    TextBox,
    CommandButton,
    ComboBox,
    ListBox,
    Frame,
    Timer,
    ProgressBar,
    StatusBar,
    Picture,
    Line,
};

// What changed, so that a front end repaints only that.
enum class Prop : std::uint8_t { Text, Enabled, Visible, Value, Interval, ForeColor, List, Panel };

// Place and size inside the container (or the screen), in twips: 15 twips to a pixel.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class Align : std::uint8_t { Left, Center, Right };
enum class Pointer : std::uint8_t { Default, Cross, UpArrow, ArrowHourglass };

using Color = std::uint32_t;  // 0xRRGGBB
constexpr Color kGrey = 0x353535;
constexpr Color kCheatGrey = 0x404040;
constexpr Color kOrange = 0xFF8000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kLightRed = 0xFF8080;
constexpr Color kBlack = 0x000000;

// A front end's mirror of one element; told about every change that alters what is shown.
class ElementView {
public:
    virtual ~ElementView() = default;
    virtual void changed(Prop prop) = 0;
};

// The look of an element, fixed at design.
struct Style {
    Color foreColor = kWhite;
    Color backColor = kGrey;
    bool bold = false;
    float fontSize = 8.25F;
    Align align = Align::Left;
    Pointer pointer = Pointer::Default;
    bool border = false;
    std::string toolTip;
    // A key that clicks the element from anywhere in its window ("Alt+1"); shown nowhere.
    std::string shortcut;
    // Tab stops at it though it takes no input (a job's progress, the map), so that a player
    // without sight can reach and hear it.
    bool focusStop = false;
};

class Element {
public:
    Element(Screen& screen, Kind kind, std::string name, Element* container, Rect rect);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Screen& screen() const { return screen_; }
    [[nodiscard]] Element* container() const { return container_; }
    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] const Style& style() const { return style_; }
    Style& style() { return style_; }

    // The text of the element: a label's, button's or frame's Caption, a box's or list's Text.
    // A number written since the last call is spelled out here, so read the text again after
    // the element is written rather than keeping the reference.
    [[nodiscard]] const std::string& text() const { return text_.text(); }
    // Assigned in place, so a caption rewritten every second keeps its storage.
    virtual void setText(std::string_view text);
    // The text with the number it reads as, as a part of a caption.
    [[nodiscard]] const FieldText& fieldText() const { return text_; }

    // readNumber(text()), read once for each text: a handler reads the same field many times.
    [[nodiscard]] double number() const { return text_.number(); }
    // setText(NumText(v) + suffix), the digits of a whole number spelled out when the text is
    // first read (see FieldText::setNumber).
    void setNumber(double v, std::string_view suffix = {}) {
        // Inline, as most fields receive the number they already show.
        if (!text_.shows(v, suffix)) {
            writeNumber(v, suffix);
        }
    }
    // setText(Joined() << from.text() << suffix), without spelling out a number from was
    // written (see FieldText::setNumberOf).
    void setNumberOf(const Element& from, std::string_view suffix) {
        if (from.text_.isBareWhole()) {
            setNumber(from.text_.whole(), suffix);
        } else {
            setText(Joined() << from.text() << suffix);
        }
    }

    [[nodiscard]] bool enabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool on);
    // Visible itself and inside visible containers: what a player could see on the screen.
    [[nodiscard]] bool shownWithContainers() const;
    // Enabled itself and inside enabled containers.
    [[nodiscard]] bool enabledWithContainers() const;

    [[nodiscard]] Color foreColor() const { return style_.foreColor; }
    void setForeColor(Color color);

    // What a screen reader calls the element: its name parts (fixed words, or the caption of
    // another element, or of this one) joined by ", "; without parts, a label's, button's or
    // frame's own caption, and nothing for the other kinds.
    struct NamePart {
        const Element* caption = nullptr;
        std::string words;
    };
    [[nodiscard]] std::string accessibleName() const;
    [[nodiscard]] const std::vector<NamePart>& nameParts() const { return nameParts_; }
    // The first caption the name is read from, or nullptr: the label that labels this element.
    [[nodiscard]] const Element* captionLabel() const;
    // The name changes with this element's own caption.
    [[nodiscard]] bool namedByOwnText() const;
    // What a screen reader says after the name, when the name alone says too little; while
    // the element is disabled, why, where its design says ("needs the Sword Shop").
    [[nodiscard]] std::string accessibleDescription() const {
        return !enabled_ && whyDisabled_ ? whyDisabled_() : description_;
    }

    // Handlers of the element's events. A handler that is not set ignores the event.
    std::function<void()> onClick;

    // Raises Click as a player's event.
    void click();

    void setView(ElementView* view) { view_ = view; }
    [[nodiscard]] ElementView* view() const { return view_; }

protected:
    void notify(Prop prop) const {
        if (view_ != nullptr) {
            view_->changed(prop);
        }
    }

    // The text at design, before any front end mirrors the element.
    void designText(std::string text) {
        text_.design(std::move(text));
        textChanged();
    }
    void addNamePart(NamePart part) { nameParts_.push_back(std::move(part)); }
    void designDescription(std::string text) { description_ = std::move(text); }
    void designWhyDisabled(std::function<std::string()> why) { whyDisabled_ = std::move(why); }
    // Bytes [at, at + count) of the text become text, in place: typing at the end appends. The
    // caller has checked the range and that the text changes.
    void editText(std::size_t at, std::size_t count, std::string_view text);
    // Runs after every change of the text, before the front end hears of it.
    virtual void textChanged() {}

private:
    // setNumber of a number the field may not show yet.
    void writeNumber(double v, std::string_view suffix);
    [[nodiscard]] bool isList() const { return kind_ == Kind::ComboBox || kind_ == Kind::ListBox; }
    void textWritten() {
        textChanged();
        notify(Prop::Text);
    }

    FieldText text_;
    Screen& screen_;
    Kind kind_;
    std::string name_;
    Element* container_;
    Rect rect_;
    Style style_;
    std::vector<NamePart> nameParts_;
    std::string description_;
    std::function<std::string()> whyDisabled_;
    bool enabled_ = true;
    bool visible_ = true;
    ElementView* view_ = nullptr;
};

// A field's text as a part of a caption: Joined() << lblHours << lblMinutes.
inline Joined& operator<<(Joined& joined, const Element& part) {
    return joined << part.fieldText();
}
inline Joined& operator<<(Joined&& joined, const Element& part) {
    return joined << part;
}

// The design-time setters, chained: add<Label>(...).caption("Gold").bold().fore(kOrange).
template <class Self>
class Designed : public Element {
public:
    using Element::Element;
    Self& caption(std::string text) {
        designText(std::move(text));
        return self();
    }
    Self& bold(bool on = true) {
        style().bold = on;
        return self();
    }
    Self& size(float points) {
        style().fontSize = points;
        return self();
    }
    Self& fore(Color color) {
        style().foreColor = color;
        return self();
    }
    Self& back(Color color) {
        style().backColor = color;
        return self();
    }
    Self& align(Align a) {
        style().align = a;
        return self();
    }
    Self& pointer(Pointer p) {
        style().pointer = p;
        return self();
    }
    Self& border(bool on = true) {
        style().border = on;
        return self();
    }
    Self& tip(std::string text) {
        style().toolTip = std::move(text);
        return self();
    }
    Self& shortcut(std::string keys) {
        style().shortcut = std::move(keys);
        return self();
    }
    Self& hidden() {
        setVisible(false);
        return self();
    }
    Self& disabled() {
        setEnabled(false);
        return self();
    }
    // The accessible name, part by part: the caption of the label beside the element (or of
    // its row, then its column), and words of its own.
    Self& labelledBy(const Element& caption) {
        addNamePart({&caption, {}});
        return self();
    }
    Self& labelledBy(const Element& row, const Element& column) {
        addNamePart({&row, {}});
        addNamePart({&column, {}});
        return self();
    }
    Self& named(std::string words) {
        addNamePart({nullptr, std::move(words)});
        return self();
    }
    // The name ends with the element's own caption, read anew as it changes.
    Self& namedWithCaption() {
        addNamePart({this, {}});
        return self();
    }
    Self& described(std::string text) {
        designDescription(std::move(text));
        return self();
    }
    // Read from the game's state whenever a screen reader is told the element is disabled.
    Self& describedWhileDisabled(std::function<std::string()> why) {
        designWhyDisabled(std::move(why));
        return self();
    }
    Self& focusStop() {
        style().focusStop = true;
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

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
    void rearm();
    void disarm();

    int interval_ = 1000;
    bool armed_ = false;
};

}  // namespace corvalund
