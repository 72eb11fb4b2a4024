// One widget per element kind, each bound to its element: a change in the model shows in the
// widget at once and only the property that changed is redone; the player's clicks, keys,
// pastes and choices go back to the element as its events.
#pragma once

#include <QWidget>

#include <cstdint>

#include "foundation/element.h"

namespace corvalund::ui {

class Mirror;

// The binding half of every element widget.
class ElementWidget : public ElementView {
public:
    ElementWidget(Element& element, Mirror& mirror, QWidget& self);
    ElementWidget(const ElementWidget&) = delete;
    ElementWidget& operator=(const ElementWidget&) = delete;
    ~ElementWidget() override { detach(); }

    void changed(Prop prop) final;
    // Shows the changes the mirror held back while it was held.
    void showHeld();
    // The element is going away: the widget forgets it and takes no more input.
    void detach();
    // The name and description again, as the game's state may have changed what they say.
    void renameForReaders() {
        if (element_ != nullptr) {
            nameForReaders();
        }
    }

    [[nodiscard]] Element* element() const { return element_; }
    [[nodiscard]] QWidget& widget() const { return self_; }
    [[nodiscard]] Mirror& mirror() const { return mirror_; }
    // Disabled by the game, and still reached by Tab (ui/greyed.h).
    [[nodiscard]] bool greyed() const { return greyed_; }

protected:
    // The kind's own properties (Text, Value, List, Panel) and its colours.
    virtual void refresh(Prop prop) = 0;
    virtual void restyle() {}
    // Applies everything once, at creation.
    void showAll();
    // The accessible name and description the element was designed with.
    void nameForReaders();
    // A kind that a player by keys must find while it is disabled (buttons, one-line boxes)
    // is greyed instead, and told when that changes.
    [[nodiscard]] virtual bool greysWhenDisabled() const { return false; }
    virtual void greyedChanged() {}

    Element* element_;
    Mirror& mirror_;
    QWidget& self_;

private:
    void showEnabled();
    void sheetTextChanged() const;

    std::uint16_t held_ = 0;  // the properties changed while the mirror was held
    bool greyed_ = false;
    Qt::FocusPolicy policy_ = Qt::NoFocus;  // the widget's own, while greyed
};

// The widget for one element inside parent, or nullptr for a kind that has none (a timer).
ElementWidget* createElementWidget(Element& element, Mirror& mirror, QWidget* parent);

}  // namespace corvalund::ui
