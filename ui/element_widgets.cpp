/*
 * Keeps a widget in step with its model element, and builds the right widget for an element's
 * kind. Constructing the binding makes it the element's view; changes then come in through
 * changed(), which redoes just that property or, while the mirror is held, notes it for showHeld()
 * to replay. Drawing that differs by kind goes to refresh() and restyle(), while visibility,
 * enabling and the words for screen readers are dealt with here. The enabled state has to be
 * settled before those words, which depend on greyed_.
 */
#include "ui/element_widgets.h"

#include <QAccessible>
#include <QTextDocument>

#include "foundation/element.h"
#include "foundation/screen.h"
#include "ui/element_views.h"
#include "ui/focus_keeper.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/order_keys.h"

namespace corvalund::ui {

// ---- the binding ----------------------------------------------------------------------

ElementWidget::ElementWidget(Element& element, Mirror& mirror, QWidget& self)
    : element_(&element), mirror_(mirror), self_(self) {
    element.setView(this);
}

void ElementWidget::detach() {
    if (held_ != 0) {
        held_ = 0;
        mirror_.forgetHeld(*this);
    }
    if (element_ != nullptr) {
        // The element may have been given another view meanwhile; that one's registration must
        // stay.
        if (element_->view() == this) {
            element_->setView(nullptr);
        }
        element_ = nullptr;
    }
}

void ElementWidget::changed(Prop prop) {
    if (element_ == nullptr) {
        return;
    }
    if (mirror_.held()) {
        // The mirror is told once, at the first held change; after that held_ is no longer 0.
        if (held_ == 0) {
            mirror_.noteHeld(*this);
        }
        // One bit per property: value 3 sets 1 << 3 = 8, and a second change of it alters nothing.
        // Sixteen bits limit Prop to values 0 to 15.
        held_ |= static_cast<std::uint16_t>(1U << static_cast<unsigned>(prop));
        return;
    }
    mirror_.noteUpdate(*element_, prop);
    switch (prop) {
        case Prop::Visible:
            self_.setVisible(element_->visible());
            if (element_->visible()) {
                mirror_.widgetShown(self_);
            }
            break;
        case Prop::Enabled:
            showEnabled();
            nameForReaders();
            break;
        case Prop::ForeColor:
            restyle();
            break;
        default:
            refresh(prop);
            if (prop == Prop::Text && element_->speech().namedByOwnText()) {
                nameForReaders();
            }
            if (prop == Prop::Text) {
                sheetTextChanged();
            }
            break;
    }
}

// The set is taken and cleared first, because changed() starts a new one if the mirror is held
// again. Properties are replayed in enum order, not in the order they changed, each once with the
// element's present value. Prop::Panel must stay the highest value, or those above it are skipped.
void ElementWidget::showHeld() {
    const std::uint16_t held = held_;
    held_ = 0;
    for (unsigned p = 0; p <= static_cast<unsigned>(Prop::Panel); ++p) {
        if ((held & (1U << p)) != 0 && element_ != nullptr) {
            changed(static_cast<Prop>(p));
        }
    }
}

// Screen readers read a name from the model only where it says more than the widget's own
// text would: a label's, button's or frame's caption needs no copy.
void ElementWidget::nameForReaders() {
    if (!element_->speech().parts().empty()) {
        const QString name = qstr(element_->speech().name());
        // Setting a name makes Qt send readers a change event, so an equal one is not set again.
        if (self_.accessibleName() != name) {
            self_.setAccessibleName(name);
        }
    }
    // A greyed order button waits for what its sheet says ("You have insufficent workers to
    // hire.").
    const auto* button = dynamic_cast<const CommandButton*>(element_);
    const QString description = qstr(
        greyed_ && button != nullptr ? whyNotPressable(*button) : element_->speech().description());
    if (self_.accessibleDescription() != description) {
        self_.setAccessibleDescription(description);
    }
}

void ElementWidget::showAll() {
    const Style& style = element_->style();
    self_.setGeometry(pxRect(element_->rect()));
    self_.setFont(styleFont(style));
    QString tip = qstr(style.toolTip);
    // Tool tips are shown as written, never as markup.
    if (Qt::mightBeRichText(tip)) {
        tip = QStringLiteral("<qt>") + tip.toHtmlEscaped() + QStringLiteral("</qt>");
    }
    self_.setToolTip(tip);
    if (style.pointer != Pointer::Default) {
        self_.setCursor(qcursor(style.pointer));
    }
    if (style.focusStop) {
        self_.setFocusPolicy(Qt::TabFocus);
    }
    restyle();
    refresh(Prop::List);
    refresh(Prop::Text);
    refresh(Prop::Value);
    refresh(Prop::Panel);
    // This comes after the focus policy is set above, because greying saves that policy and
    // narrows it, and before the names, which read greyed_.
    showEnabled();
    nameForReaders();
    self_.setHidden(!element_->visible());
}

// A locked box's sentence is why its sheet's greyed button waits.
void ElementWidget::sheetTextChanged() const {
    const auto* box = dynamic_cast<const TextBox*>(element_);
    if (box == nullptr || !box->isLocked()) {
        return;
    }
    for (const Element* e : element_->screen().elements()) {
        if (e->kind() == Kind::CommandButton && e->container() == element_->container() &&
            !e->enabled()) {
            if (auto* view = dynamic_cast<ElementWidget*>(e->view())) {
                view->renameForReaders();
            }
        }
    }
}

void ElementWidget::showEnabled() {
    const bool enabled = element_->enabled();
    if (!greysWhenDisabled()) {
        self_.setEnabled(enabled);
        return;
    }
    // Without this return a second greying would save the narrowed policy: StrongFocus becomes
    // TabFocus, and saving that in turn would lose the click focus for good.
    if (greyed_ == !enabled) {
        return;
    }
    greyed_ = !enabled;
    if (greyed_) {
        // Tab reaches it; a click, as on a disabled control, gives the focus to no one.
        policy_ = self_.focusPolicy();
        self_.setFocusPolicy((policy_ & Qt::TabFocus) != 0 ? Qt::TabFocus : Qt::NoFocus);
    } else {
        self_.setFocusPolicy(policy_);
    }
    greyedChanged();
    // Qt moves the focus on from a control it disables; the focus keeper places it.
    if (greyed_ && self_.window()->focusWidget() == &self_ && !mirror_.focusKeeper().lost(self_) &&
        !mirror_.moveFocus(true)) {
        // Reached only when this widget had its window's focus, the keeper found no pane holding
        // it, and the mirror could not move the focus on.
        self_.clearFocus();
    }
    self_.update();
    // Qt still holds the widget enabled and so sends no such event itself. The flag says which
    // state changed, not its new value, so it is true for ungreying too.
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent told(&self_, changed);
    QAccessible::updateAccessibility(&told);
}

void setTextColour(QWidget& w, Color fore) {
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, qcolor(fore));
    pal.setColor(QPalette::Text, qcolor(fore));
    // Set after the two above: setColor without a group writes all groups, the disabled one
    // included.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8A, 0x8A, 0x8A));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x8A, 0x8A));
    w.setPalette(pal);
}

// The casts rely on kind() matching the element's class. A timer has nothing to show and gives
// nullptr, which callers must expect.
ElementWidget* createElementWidget(Element& element, Mirror& mirror, QWidget* parent) {
    switch (element.kind()) {
        case Kind::Label:
            return makeLabelView(element, mirror, parent);
        case Kind::Frame:
            return makeFrameView(element, mirror, parent);
        case Kind::CommandButton:
            return makeButtonView(element, mirror, parent);
        case Kind::TextBox:
            return makeTextBoxView(static_cast<TextBox&>(element), mirror, parent);
        case Kind::ComboBox:
            return makeComboView(static_cast<ListControl&>(element), mirror, parent);
        case Kind::ListBox:
            return makeListView(static_cast<ListControl&>(element), mirror, parent);
        case Kind::ProgressBar:
            return makeProgressView(static_cast<ProgressBar&>(element), mirror, parent);
        case Kind::StatusBar:
            return makeStatusBarView(static_cast<StatusBar&>(element), mirror, parent);
        case Kind::Picture:
            return makePictureView(static_cast<Picture&>(element), mirror, parent);
        case Kind::Line:
            return makeLineView(element, mirror, parent);
        case Kind::Timer:
            break;
    }
    return nullptr;
}

}  // namespace corvalund::ui
