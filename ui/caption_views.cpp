// Labels, frames and command buttons: the elements that show a caption.
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <optional>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "ui/element_views.h"
#include "ui/greyed.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/mirror.h"

namespace corvalund::ui {

namespace {

// A click is a left press followed by a left release on the label itself. It ends in the same
// input().click() that the keys of PressableLabelView use. element_ may be null by the time an
// event arrives, so it is tested before a click is passed on.
class LabelView : public QLabel, public ElementWidget {
public:
    LabelView(Element& label, Mirror& mirror, QWidget* parent)
        : QLabel(parent), ElementWidget(label, mirror, *this) {
        // The player's own texts (ruler, realm) stand in labels: never read as markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(qalign(label.style().align));
        // Last, once format, wrapping and alignment are set. A refresh() or restyle() called from
        // within this constructor runs LabelView's own version, even while a PressableLabelView is
        // being built.
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            const QString want = qstr(element_->text());
            if (text() != want) {
                setText(want);
            }
        }
    }
    void restyle() override { setTextColour(*this, element_->foreColor()); }

    void mousePressEvent(QMouseEvent* event) override {
        // Pressing a second button drops the click: left down, right down, left up does nothing.
        // The event is not handed on to QLabel, which would ignore it and let it travel to the
        // parent.
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that took the press, even with the pointer elsewhere,
        // so dragging off the label before letting go cancels the click.
        const bool inside = rect().contains(event->position().toPoint());
        if (pressed_ && event->button() == Qt::LeftButton && inside && element_ != nullptr) {
            // Cleared before the click, as a click handler may change the screen: nothing of this
            // view is touched afterwards.
            pressed_ = false;
            element_->screen().game().input().click(*element_);
            return;
        }
        pressed_ = false;
    }

private:
    bool pressed_ = false;
};

// A label that acts when clicked (a navigation entry, a link, a tab) is a keyboard control as
// well: Tab reaches it, Enter and Space press it on their release, as a button does.
class PressableLabelView final : public LabelView, public Pressable {
public:
    PressableLabelView(Element& label, Mirror& mirror, QWidget* parent)
        : LabelView(label, mirror, parent) {
        // Not by click: the mouse leaves the focus where it was, as it always has.
        setFocusPolicy(Qt::TabFocus);
        // Called from the final class's constructor, where shortcut() and opensAddress() already
        // resolve to the overrides below.
        pressableMade(*this);
    }

    void press() override {
        // A press can come from code as well as from an input event, so what Qt ensures for mouse
        // events is tested here: a disabled or hidden label does nothing.
        if (element_ != nullptr && isEnabled() && isVisible()) {
            element_->screen().game().input().click(*element_);
        }
    }
    [[nodiscard]] bool opensAddress() const override {
        return element_ != nullptr && element_->style().pointer == Pointer::UpArrow;
    }
    [[nodiscard]] QString shortcut() const override {
        return element_ != nullptr ? qstr(element_->style().shortcut) : QString();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (pressKey(*event)) {
            // Repeats are swallowed but never arm. If the focus arrives while Enter is held down
            // elsewhere, only repeats come here, armed_ stays 0 and letting go presses nothing.
            if (!event->isAutoRepeat()) {
                armed_ = event->key();
            }
            return;
        }
        LabelView::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // The key let go must be the one armed last: after Space down, Enter down, only the
        // release of Enter presses. Releases made by auto-repeat do not count.
        if (pressKey(*event) && !event->isAutoRepeat() && armed_ == event->key()) {
            armed_ = 0;
            press();
            return;
        }
        LabelView::keyReleaseEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        // A key pressed here and let go after the focus has moved on must not leave the label
        // armed for a later release.
        armed_ = 0;
        LabelView::focusOutEvent(event);
    }

private:
    static bool pressKey(const QKeyEvent& event) {
        const int k = event.key();
        const bool key = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
        // Only Ctrl and Alt rule a key out, leaving such combinations to shortcuts. Shift is let
        // through, and so is the keypad flag that the keypad's Enter carries.
        return key && (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    }

    // The key now held down, or 0 for none.
    int armed_ = 0;
};

// ---- frames ---------------------------------------------------------------------------

class FrameView final : public QWidget, public ElementWidget {
public:
    FrameView(Element& frame, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(frame, mirror, *this), back_(frame.style().backColor) {
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Text && element_ != nullptr) {
            caption_ = qstr(element_->text());
            shown();
        }
    }
    void restyle() override {
        fore_ = element_->foreColor();
        border_ = element_->style().border;
        // The border decides whether the caption is exposed at all, so a change of style must
        // renew the accessible name as well as the painting.
        shown();
    }

    // Screen readers (and the tests) read the caption here, as far as it is drawn.
    void shown() {
        setAccessibleName(border_ ? caption_ : QString());
        update();
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.fillRect(rect(), qcolor(back_));
        // A borderless frame is only a panel (the countdown panels): its caption never shows.
        if (!border_) {
            return;
        }
        const QFontMetrics fm(font());
        // The outline's top edge runs through the middle of the caption. With a font 16 high and a
        // frame 100 high, it starts at y = 8 and is 91 high; drawRect() then puts the bottom edge
        // on y = 99, the last row.
        const int half = fm.height() / 2;
        p.setPen(qcolor(kOutline));
        p.drawRect(QRect(0, half, width() - 1, height() - half - 1));
        if (caption_.isEmpty()) {
            return;
        }
        // Never negative, however narrow the frame: a width of 200 leaves 184, a width of 10
        // leaves 0.
        const int room = std::max(0, width() - 16);
        const QString shown = fm.elidedText(caption_, Qt::ElideNone, room);
        const QRect box(6, 0, std::min(room, fm.horizontalAdvance(shown) + 6), fm.height());
        // Wipes out the outline behind the caption, so it must come after drawRect() and before
        // the text. A caption 50 wide gets a box of 56, three pixels free on either side.
        p.fillRect(box, qcolor(back_));
        p.setPen(isEnabled() ? qcolor(fore_) : QColor(0x8A, 0x8A, 0x8A));
        // QPainter draws text as it stands: a caption is never markup.
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }

private:
    Color back_;
    Color fore_ = kOrange;
    bool border_ = false;
    QString caption_;
};

// ---- command buttons ------------------------------------------------------------------

class ButtonView final : public QPushButton, public ElementWidget {
public:
    ButtonView(Element& button, Mirror& mirror, QWidget* parent)
        : QPushButton(parent), ElementWidget(button, mirror, *this) {
        setFlat(true);
        // Mouse and Space arrive here through QPushButton's own handling; Enter is taken in
        // keyPressEvent().
        connect(this, &QPushButton::clicked, this, [this] {
            if (element_ != nullptr) {
                element_->screen().game().input().click(*element_);
            }
        });
        showAll();
    }

protected:
    bool greysWhenDisabled() const override { return true; }
    bool event(QEvent* event) override {
        if (greyed()) {
            // A value means the event has been dealt with and is event()'s answer; an empty one
            // lets QPushButton handle it as usual.
            if (const std::optional<bool> handled = greyedEvent(*this, *event)) {
                return *handled;
            }
        }
        return QPushButton::event(event);
    }
    void paintEvent(QPaintEvent* event) override {
        // Named so that it lives until the base class has finished painting; a temporary would be
        // gone before that.
        const DrawnDisabled look(*this, greyed());
        QPushButton::paintEvent(event);
    }

    // Enter on a button that has the focus presses that button, not the screen's default one.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !event->isAutoRepeat() && element_ != nullptr) {
            // Returns without calling the base class, so clicked is not emitted as well and the
            // button acts once. Unlike a pressable label, it acts as the key goes down.
            element_->screen().game().input().click(*element_);
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            // A caption is shown as written: "&" is no mnemonic here.
            QString want = qstr(element_->text());
            // Qt shows "&&" as one ampersand: "Arms & Men" is stored as "Arms && Men". text()
            // gives back the doubled form, so the comparison must come after the doubling.
            want.replace(QLatin1Char('&'), QStringLiteral("&&"));
            if (text() != want) {
                setText(want);
            }
        }
    }
    void restyle() override {
        const Style& s = element_->style();
        // darker(125) divides the brightness by 1.25 and darker(160) by 1.6: a ground of 200
        // becomes 160 when pressed and 125 when disabled. The disabled rule stands last so that it
        // wins over the others where they clash.
        setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                                     "padding: 0px; }"
                                     "QPushButton:pressed { background-color: %3; }"
                                     "QPushButton:focus { border: 1px dotted %2; }"
                                     "QPushButton:disabled { background-color: %4; color: %5; }")
                          .arg(cssColor(s.backColor), cssColor(element_->foreColor()),
                               qcolor(s.backColor).darker(125).name(),
                               qcolor(s.backColor).darker(160).name(), QStringLiteral("#3a3a3a")));
    }
};

}  // namespace

ElementWidget* makeLabelView(Element& label, Mirror& mirror, QWidget* parent) {
    // Decided once, as the view is made: a label given its onClick later still answers the mouse
    // but stays out of the Tab order.
    if (label.onClick) {
        return new PressableLabelView(label, mirror, parent);
    }
    return new LabelView(label, mirror, parent);
}

ElementWidget* makeFrameView(Element& frame, Mirror& mirror, QWidget* parent) {
    return new FrameView(frame, mirror, parent);
}

ElementWidget* makeButtonView(Element& button, Mirror& mirror, QWidget* parent) {
    return new ButtonView(button, mirror, parent);
}

}  // namespace corvalund::ui
