// The element every control of a screen is: its identity, its text and number, its state and
// look, and its view. Every quantity of the realm is the state of one of these: a label's
// caption, a box's text, a button's Enabled flag, a timer's Interval. Handlers read and write
// them directly; a front end mirrors them. The kinds of control are in foundation/element.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/element_speech.h"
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

    // What a screen reader is told of the element: its name and its description.
    [[nodiscard]] const ElementSpeech& speech() const { return speech_; }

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
    // Its name and description, as its design gives them.
    ElementSpeech& designSpeech() { return speech_; }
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
    ElementSpeech speech_{*this};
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

}  // namespace corvalund
