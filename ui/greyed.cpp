/*
 * Makes a control that Qt holds enabled behave, look and read as a disabled one. The greyed flag
 * lives in ElementWidget; here greyedEvent() filters what such a control receives, DrawnDisabled
 * lends it the disabled look for one scope, and the accessible button reports the state to screen
 * readers and refuses their presses. The parts are needed together, since Qt's own enabled flag
 * stays on and would answer wrongly for each.
 */
#include "ui/greyed.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/announcer.h"
#include "ui/element_widgets.h"
#include "ui/mirror.h"

namespace corvalund::ui {

namespace {

// Shift is let through, as Shift+Tab arrives as Backtab; Ctrl+Tab and Alt+Tab do not count.
bool movesFocus(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

bool presses(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
            key.key() == Qt::Key_Space);
}

// A command button: Qt's push button as screen readers know it, but with the game's greyed
// state and a press that does nothing while greyed.
class AccessibleButton final : public QAccessibleWidget {
public:
    explicit AccessibleButton(QPushButton* w) : QAccessibleWidget(w, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        // The base class knows only Qt's own flag, which stays enabled on a greyed button.
        s.disabled = s.disabled || isGreyed();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        // A name set on the widget wins over the caption. Without one, "Bread && Ale" is read as
        // "Bread & Ale".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // The caption is shown as written: its "&&" is one "&".
            return button()->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled() && !isGreyed()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // Tested again, because the button may have been greyed since actionNames() offered
            // the press. animateClick() releases the button a moment later, so the click comes
            // after this returns.
            if (widget()->isEnabled() && !isGreyed()) {
                button()->animateClick();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    [[nodiscard]] QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    [[nodiscard]] bool isGreyed() const {
        // A cross-cast: it succeeds when the widget's class derives from ElementWidget as well as
        // from QPushButton.
        const auto* element = dynamic_cast<const ElementWidget*>(widget());
        return element != nullptr && element->greyed();
    }
};

}  // namespace

std::optional<bool> greyedEvent(ElementWidget& control, QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress: {
            auto& key = static_cast<QKeyEvent&>(event);
            if (movesFocus(key)) {
                return std::nullopt;
            }
            if (presses(key)) {
                const QString why = control.widget().accessibleDescription();
                // A key held down speaks only once, and an empty description says nothing; the key
                // is swallowed in both cases.
                if (!key.isAutoRepeat() && !why.isEmpty() &&
                    control.mirror().announcer() != nullptr) {
                    control.mirror().announcer()->say(why);
                }
                return true;
            }
            return false;
        }
        // What Qt keeps from a disabled widget.
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Once ignored, the event can go on to the parent widget.
            event.ignore();
            return false;
        default:
            return std::nullopt;
    }
}

DrawnDisabled::DrawnDisabled(QWidget& widget, bool on) : widget_(widget), on_(on) {
    if (on_) {
        // Only the attribute: setEnabled would move the focus and tell everyone.
        widget_.setAttribute(Qt::WA_Disabled, true);
    }
}

// Clears the attribute outright and does not restore an earlier value, so "on" is meant for a
// widget that Qt itself has enabled.
DrawnDisabled::~DrawnDisabled() {
    if (on_) {
        widget_.setAttribute(Qt::WA_Disabled, false);
    }
}

// Both casts must succeed, so a push button that is not bound to an element gets nullptr too. Each
// successful call makes a new object for the caller.
QAccessibleInterface* accessibleButton(QObject* object) {
    auto* button = qobject_cast<QPushButton*>(object);
    if (button != nullptr && dynamic_cast<ElementWidget*>(object) != nullptr) {
        return new AccessibleButton(button);
    }
    return nullptr;
}

}  // namespace corvalund::ui
