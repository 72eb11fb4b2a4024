// The design-time setters of an element, chained as a screen declares it:
// add<Label>(...).caption("Gold").bold().fore(kOrange).labelledBy(lblGoldTitle).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "foundation/element_base.h"

namespace corvalund {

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
        this->designSpeech().addPart({&caption, {}});
        return self();
    }
    Self& labelledBy(const Element& row, const Element& column) {
        this->designSpeech().addPart({&row, {}});
        this->designSpeech().addPart({&column, {}});
        return self();
    }
    Self& named(std::string words) {
        this->designSpeech().addPart({nullptr, std::move(words)});
        return self();
    }
    // The name ends with the element's own caption, read anew as it changes.
    Self& namedWithCaption() {
        this->designSpeech().addPart({this, {}});
        return self();
    }
    Self& described(std::string text) {
        this->designSpeech().describe(std::move(text));
        return self();
    }
    // Read from the game's state whenever a screen reader is told the element is disabled.
    Self& describedWhileDisabled(std::function<std::string()> why) {
        this->designSpeech().describeWhileDisabled(std::move(why));
        return self();
    }
    Self& focusStop() {
        style().focusStop = true;
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace corvalund
