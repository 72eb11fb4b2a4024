/*
 * Carries out what a screen's controls do when code writes them or the player acts on them. A
 * state write such as setVisible() stores the new value and then tells the view through notify(),
 * while a text write runs textChanged() in between so that a subclass can update what it derives
 * from the text. Player events such as click() and keyPress() hold a Game::Event open until the
 * handler has returned. Lists turn a text into a choice among their items, and timers join the
 * game's scheduler through rearm().
 */
#include "foundation/element.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/collation.h"
#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/screen.h"
#include "foundation/text.h"

namespace corvalund {

Element::Element(Screen& screen, Kind kind, std::string name, Element* container, Rect rect)
    : screen_(screen), kind_(kind), name_(std::move(name)), container_(container), rect_(rect) {}

void Element::setText(std::string_view text) {
    if (text_.set(text)) {
        textWritten();
    }
}

void Element::editText(std::size_t at, std::size_t count, std::string_view text) {
    text_.edit(at, count, text);
    textWritten();
}

void Element::writeNumber(double v, std::string_view suffix) {
    // A list takes only one of its items as its text, so what it shows is never assumed.
    if (isList()) {
        setText(NumText(v).append(suffix));  // a list's setText picks the item
    } else {
        text_.writeNumber(v, suffix, [this] { textWritten(); });
    }
}

void Element::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    notify(Prop::Enabled);
}

void Element::setVisible(bool on) {
    if (on == visible_) {
        return;
    }
    visible_ = on;
    notify(Prop::Visible);
}

// Climbs from the element to the outermost container and stops at the first hidden one. Hiding a
// frame leaves its children's own flags alone, so a visible button in a hidden frame gives false
// here and true from visible().
bool Element::shownWithContainers() const {
    for (const Element* e = this; e != nullptr; e = e->container()) {
        if (!e->visible()) {
            return false;
        }
    }
    return true;
}

bool Element::enabledWithContainers() const {
    for (const Element* e = this; e != nullptr; e = e->container()) {
        if (!e->enabled()) {
            return false;
        }
    }
    return true;
}

void Element::setForeColor(Color color) {
    if (color == style_.foreColor) {
        return;
    }
    style_.foreColor = color;
    notify(Prop::ForeColor);
}

void Element::click() {
    Game::Event event(screen_.game());
    if (onClick) {
        onClick();
    }
}

Label::Label(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::Label, std::move(name), container, rect) {}

Frame::Frame(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::Frame, std::move(name), container, rect) {
    // Set directly, without notify(), as no view can be attached during construction.
    style().border = true;
    style().foreColor = kOrange;
    style().bold = true;
}

CommandButton::CommandButton(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::CommandButton, std::move(name), container, rect) {
    style().backColor = kOrange;
    style().foreColor = kBlack;
    style().bold = true;
}

// ---- text boxes ------------------------------------------------------------------------

TextBox::TextBox(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::TextBox, std::move(name), container, rect) {
    style().border = true;
    style().bold = true;
}

TextBox& TextBox::orderBox(int n) {
    maxLength_ = n;
    digitsOnly_ = true;
    // Keys are filtered here and pastes by digitsOnly_, because paste() raises no key events.
    // Assigning another onKeyPress later drops this filter but leaves the paste check in force.
    onKeyPress = [](int& keyAscii) { keyAscii = digitFilter(keyAscii); };
    return *this;
}

std::string TextBox::shownText() const {
    if (mask_ == 0) {
        return text();
    }
    std::string shown;
    const std::string one = utf8FromCodePoint(mask_);
    for (std::size_t i = 0; i < utf16Length(text()); ++i) {
        shown += one;
    }
    return shown;
}

std::size_t TextBox::room() const {
    if (maxLength_ <= 0) {
        return SIZE_MAX;
    }
    const auto limit = static_cast<std::size_t>(maxLength_);
    // setText() does not apply the limit, so the text may already exceed it, and the test keeps
    // the unsigned subtraction from wrapping. With a limit of 5, 3 units leave 2, and 7 units
    // leave 0.
    return units_ >= limit ? 0 : limit - units_;
}

void TextBox::textChanged() {
    // A length left by splice() is used once and then cleared; kept longer, it would be taken for
    // the length of the next text written by setText().
    units_ = spliced_ ? *spliced_ : utf16Length(text());
    spliced_.reset();
}

int TextBox::keyPress(int keyAscii) {
    Game::Event event(screen().game());
    if (onKeyPress) {
        onKeyPress(keyAscii);
    }
    return keyAscii;
}

void TextBox::keyUp(int keyCode, int shift) {
    Game::Event event(screen().game());
    if (onKeyUp) {
        onKeyUp(keyCode, shift);
    }
}

bool TextBox::paste(std::string_view clip) {
    Game::Event event(screen().game());
    // An order box takes digits only: a paste holding anything else is refused whole.
    if (digitsOnly_ && !isAllDigits(clip)) {
        return false;
    }
    const std::string taken = utf16Prefix(clip, room());
    // An empty clip counts as taken, while a clip that finds no room is refused. One that fits in
    // part is cut: "12345" with room for 2 appends "12" and returns true.
    if (taken.empty()) {
        return clip.empty();
    }
    splice(text().size(), 0, taken);
    return true;
}

void TextBox::typeChar(char32_t ch) {
    screen().game().input().typeChar(*this, ch);
}

void TextBox::backspace() {
    if (text().empty()) {
        return;
    }
    // Offsets are bytes, so the cut goes back to where the last character starts: in "aé", 3 bytes
    // of UTF-8, it is 1 and both bytes of the "é" go.
    const std::size_t cut = lastCharacterStart(text());
    splice(cut, text().size() - cut, {});
}

bool TextBox::splice(std::size_t at, std::size_t count, std::string_view text) {
    // Qualified because the parameter named text hides the inherited method.
    const std::string& now = Element::text();
    if (at == now.size() && count == 0 && !text.empty() && !isContinuationAt(text, 0)) {
        // A character typed at the end, the path of every key of a long letter.
        spliced_ = units_ + (text.size() == 1 ? 1 : utf16Length(text));
        editText(at, 0, text);
        return true;
    }
    if (!isCharacterRange(now, at, count)) {
        return false;
    }
    const std::string_view gone = std::string_view(now).substr(at, count);
    // This return has to come before spliced_ is set: with no edit, textChanged() would not run to
    // use the length up, and a later write would pick it up.
    if (gone == text) {
        return true;  // the same text: nothing changes, and nobody is told
    }
    // Both ends of the range start a character, so only the bytes that go and come change the
    // length; unless the new bytes begin with a continuation byte, which may join a broken
    // sequence before them: then the whole text is counted again.
    if (!isContinuationAt(text, 0)) {
        // Adding before subtracting keeps the unsigned sum from dipping below zero. Replacing "ab"
        // with "xyz" in a text of 5 units gives 5 + 3 - 2 = 6.
        spliced_ = units_ + utf16Length(text) - (gone.empty() ? 0 : utf16Length(gone));
    }
    editText(at, count, text);
    return true;
}

// ---- lists -----------------------------------------------------------------------------

ListControl::ListControl(Screen& screen, Kind kind, std::string name, Element* container, Rect rect)
    : Designed(screen, kind, std::move(name), container, rect) {
    style().bold = true;
}

ListControl& ListControl::items(std::vector<std::string> list) {
    items_ = std::move(list);
    if (sorted_) {
        // Each item goes through addItem() to find its place, so sorted() has to be called before
        // items(): it sets the flag without reordering what the list already holds.
        std::vector<std::string> all = std::move(items_);
        items_.clear();
        for (auto& item : all) {
            addItem(std::move(item));
        }
    }
    return *this;
}

void ListControl::addItem(std::string item) {
    auto at = items_.end();
    if (sorted_) {
        at = std::upper_bound(
            items_.begin(), items_.end(), item,
            [](const std::string& a, const std::string& b) { return collate(a, b) < 0; });
    }
    // Taken before the insert, which may move the storage and invalidate the iterator.
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, std::move(item));
    // An item put at or before the selected one pushes it down: with 2 selected, an insert at 1
    // makes it 3. With nothing selected, -1 is below every index and stays.
    if (selected_ >= index) {
        ++selected_;
    }
    notify(Prop::List);
}

bool ListControl::select(std::string_view text) {
    for (int i = 0; i < listCount(); ++i) {
        if (items_[i] == text) {
            selectIndex(i);
            return true;
        }
    }
    return false;
}

void ListControl::selectIndex(int index) {
    if (index < -1 || index >= listCount()) {
        throw std::out_of_range("list index");
    }
    selected_ = index;
    // The base version is called by name, since the list's own setText() would search for the item
    // and come back here without end.
    Element::setText(index < 0 ? std::string() : items_[index]);
}

void ListControl::setText(std::string_view text) {
    select(text);
}

// ---- the rest --------------------------------------------------------------------------

ProgressBar::ProgressBar(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::ProgressBar, std::move(name), container, rect) {}

void ProgressBar::setValue(double value) {
    // Narrowed to float before the comparison, so that a double which rounds to the stored value
    // counts as unchanged. With the default range, 150 becomes 100.
    const float v = std::clamp(static_cast<float>(value), min_, max_);
    if (v == value_) {
        return;
    }
    value_ = v;
    notify(Prop::Value);
}

StatusBar::StatusBar(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::StatusBar, std::move(name), container, rect) {}

const std::string& StatusBar::panelText(int number) const {
    // Panel 0 turns into a huge index after the cast, so at() throws for it as it does for a
    // number past the last panel.
    return panels_.at(static_cast<std::size_t>(number - 1)).text;
}

void StatusBar::setPanelText(int number, std::string text) {
    auto& panel = panels_.at(static_cast<std::size_t>(number - 1));
    if (panel.text.size() == text.size() &&
        sameBytes(panel.text.data(), text.data(), text.size())) {
        return;
    }
    // The time of day, every second: copied into the panel's own storage.
    assignInPlace(panel.text, text);
    notify(Prop::Panel);
}

Picture::Picture(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::Picture, std::move(name), container, rect) {}

Line::Line(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::Line, std::move(name), container, rect) {
    style().foreColor = kOrange;
}

// ---- timers ----------------------------------------------------------------------------

TickTimer::TickTimer(Screen& screen, std::string name, Element* container, Rect rect)
    : Designed(screen, Kind::Timer, std::move(name), container, rect) {
    // Elements start enabled, so a timer is switched off here; the base call changes the flag
    // without reaching rearm().
    Element::setEnabled(false);
}

TickTimer::~TickTimer() {
    disarm();
}

TickTimer& TickTimer::design(bool enabled, int interval) {
    // Design only records the settings; counting begins when screenLoaded() calls rearm().
    Element::setEnabled(enabled);
    interval_ = interval;
    return *this;
}

void TickTimer::setInterval(int ms) {
    const bool changed = ms != interval_;
    interval_ = ms;
    // Writing a positive Interval restarts the count, as a window's timer does.
    rearm();
    if (changed) {
        notify(Prop::Interval);
    }
}

void TickTimer::setEnabled(bool on) {
    if (on == enabled()) {
        return;
    }
    Element::setEnabled(on);
    rearm();
}

void TickTimer::rearm() {
    if (enabled() && interval_ > 0 && screen().loaded()) {
        // An armed timer is armed again too, which is how setInterval() restarts the count even
        // when the interval is the same.
        armed_ = true;
        screen().game().scheduler().arm(*this);
    } else {
        disarm();
    }
}

void TickTimer::disarm() {
    // The flag limits the scheduler call to armed timers, so unloading a screen and then
    // destroying its timer disarms once.
    if (armed_) {
        armed_ = false;
        screen().game().scheduler().disarm(*this);
    }
}

void TickTimer::fire() {
    Game::Event event(screen().game());
    if (onTimer) {
        onTimer();
    }
}

void TickTimer::screenLoaded() {
    rearm();
}

void TickTimer::screenUnloaded() {
    disarm();
}

}  // namespace corvalund
