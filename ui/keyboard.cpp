#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

#include <utility>

#include "foundation/element.h"
#include "ui/look.h"

namespace corvalund::ui {

namespace {

// The widget whose focus a surface shows: a scroll area's viewport shows its area's.
QWidget* focusOwner(QWidget* surface) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(surface->parentWidget())) {
        if (area->viewport() == surface) {
            return area;
        }
    }
    return surface;
}

// Where a widget's mark is painted: on its viewport if it scrolls.
QWidget* markSurface(QWidget* owner) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(owner)) {
        return area->viewport();
    }
    return owner;
}

void repaint(QWidget* owner) {
    if (owner != nullptr) {
        owner->update();
        markSurface(owner)->update();
    }
}

// A 2 px ring just inside the widget, in the game's orange; on an orange button the ground's
// grey, which stands out where the old dotted ring did not.
void drawMark(QWidget& surface, const QWidget& owner) {
    QPainter p(&surface);
    const bool onOrange = qobject_cast<const QAbstractButton*>(&owner) != nullptr;
    p.setPen(QPen(qcolor(onOrange ? kGrey : kOrange), 2));
    p.setBrush(Qt::NoBrush);
    // On a button the ring sits inside the dotted one that its style draws at every focus.
    const qreal in = onOrange ? 4 : 1;
    p.drawRect(QRectF(surface.rect()).adjusted(in, in, -in, -in));
}

// Follows how the focus moves and draws the mark after the focused widget has painted itself.
class FocusWatch final : public QObject {
public:
    bool keyboardFocus = false;
    bool lastPressWasKey = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                lastPressWasKey = true;
                tabbing_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
                break;
            }
            case QEvent::Shortcut:
                lastPressWasKey = true;
                tabbing_ = false;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                lastPressWasKey = false;
                tabbing_ = false;
                if (keyboardFocus) {
                    // The mouse player takes over: the mark goes.
                    keyboardFocus = false;
                    repaint(QApplication::focusWidget());
                }
                break;
            case QEvent::FocusIn:
                if (watched->isWidgetType()) {
                    focusCame(static_cast<QFocusEvent*>(event)->reason());
                    repaint(static_cast<QWidget*>(watched));
                }
                break;
            case QEvent::FocusOut:
                repaint(qobject_cast<QWidget*>(watched));
                break;
            case QEvent::Paint:
                return paintWithMark(watched, event);
            default:
                break;
        }
        return false;
    }

private:
    // Tab and Shift+Tab, and a key that opened a pane, mark the focus they move; a focus that
    // moves because its control went away, or comes back with its window, keeps the mark it had
    // while the player goes on with keys; the mouse never marks.
    void focusCame(Qt::FocusReason reason) {
        switch (reason) {
            case Qt::MouseFocusReason:
                keyboardFocus = false;
                break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
                keyboardFocus = lastPressWasKey && (tabbing_ || keyboardFocus);
                break;
            case Qt::ShortcutFocusReason:
                keyboardFocus = lastPressWasKey;
                break;
            default:
                keyboardFocus = lastPressWasKey && keyboardFocus;
                break;
        }
    }

    bool paintWithMark(QObject* watched, QEvent* event) {
        if (painting_ || !keyboardFocus || !watched->isWidgetType()) {
            return false;
        }
        auto* surface = static_cast<QWidget*>(watched);
        QWidget* owner = focusOwner(surface);
        if (!owner->hasFocus() || markSurface(owner) != surface || owner->isWindow() ||
            qobject_cast<QMdiSubWindow*>(owner) != nullptr ||
            owner->window()->windowType() == Qt::Popup) {
            return false;
        }
        // The widget paints first, as it always does; the mark goes over it.
        painting_ = true;
        QCoreApplication::sendEvent(surface, event);
        painting_ = false;
        drawMark(*surface, *owner);
        return true;
    }

    bool painting_ = false;
    bool tabbing_ = false;
};

QPointer<FocusWatch> watch;

// A pressable label to assistive technology: a link or a button, named by its caption, with a
// press action that clicks it as the mouse does.
class AccessiblePressable final : public QAccessibleWidget {
public:
    AccessiblePressable(QWidget* w, Pressable& pressable)
        : QAccessibleWidget(w, pressable.opensAddress() ? QAccessible::Link : QAccessible::Button),
          pressable_(pressable) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                return label->text();
            }
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            pressable_.press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    // The press's key is the one that reaches it from anywhere ("Alt+1"), if it has one:
    // Enter and Space press whatever has the focus, and a reader saying so after every name
    // ("Overview push button Space") tells nothing.
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction()) {
            const QString keys = pressable_.shortcut();
            return keys.isEmpty() ? QStringList() : QStringList(keys);
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    Pressable& pressable_;
};

QAccessibleInterface* accessibleFactory(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object->isWidgetType()) {
        if (auto* pressable = dynamic_cast<Pressable*>(object)) {
            return new AccessiblePressable(static_cast<QWidget*>(object), *pressable);
        }
    }
    return nullptr;
}

}  // namespace

void setUpKeyboardPlay() {
    if (!watch.isNull() || QCoreApplication::instance() == nullptr) {
        return;
    }
    watch = new FocusWatch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
    static const bool factory = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factory;
}

void addShortcut(QWidget& window, const Element& element, QWidget* widget) {
    auto* pressable = dynamic_cast<Pressable*>(widget);
    if (pressable == nullptr || element.style().shortcut.empty()) {
        return;
    }
    auto* shortcut = new QShortcut(
        QKeySequence(qstr(element.style().shortcut), QKeySequence::PortableText), &window);
    shortcut->setContext(Qt::WindowShortcut);
    const QPointer<QWidget> target(widget);
    QObject::connect(shortcut, &QShortcut::activated, &window, [target, pressable] {
        if (!target.isNull()) {
            pressable->press();
        }
    });
}

void pressableMade(QWidget& w) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&w);
    if (made != nullptr && dynamic_cast<AccessiblePressable*>(made) == nullptr) {
        // Asked for while the widget was still a plain label: made again as what it is now.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

bool showsKeyboardFocus(const QWidget& w) {
    return !watch.isNull() && watch->keyboardFocus && w.hasFocus();
}

bool playingByKeys() {
    return !watch.isNull() && watch->lastPressWasKey;
}

int keyPressCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const auto mods = event.modifiers();
    if ((mods & Qt::ControlModifier) != 0 && (mods & Qt::AltModifier) == 0 &&
        event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return event.key() - Qt::Key_A + 1;  // Ctrl+C 3, Ctrl+V 22, Ctrl+X 24
    }
    if ((mods & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return 0;
    }
    const QList<uint> chars = event.text().toUcs4();
    if (chars.size() == 1 && chars[0] >= 32 && chars[0] != 127) {
        return static_cast<int>(chars[0]);
    }
    return 0;
}

int keyUpCode(const QKeyEvent& event) {
    const int k = event.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        return k;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) {
        return 112 + (k - Qt::Key_F1);
    }
    static const std::pair<int, int> kCodes[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    for (const auto& [key, code] : kCodes) {
        if (key == k) {
            return code;
        }
    }
    const QList<uint> chars = event.text().toUcs4();
    return chars.size() == 1 ? static_cast<int>(chars[0]) : 0;
}

int shiftState(Qt::KeyboardModifiers mods) {
    return ((mods & Qt::ShiftModifier) != 0 ? 1 : 0) | ((mods & Qt::ControlModifier) != 0 ? 2 : 0) |
           ((mods & Qt::AltModifier) != 0 ? 4 : 0);
}

}  // namespace corvalund::ui
