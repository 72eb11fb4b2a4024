// Text boxes: a one-line QLineEdit or a multi-line QPlainTextEdit, typing through KeyPress.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/input.h"
#include "foundation/screen.h"
#include "foundation/text.h"
#include "ui/element_views.h"
#include "ui/greyed.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/mirror.h"

namespace corvalund::ui {

namespace {

// The Paste entry of a box's standard context menu: by its name where Qt gives one, else by
// its (translated) text.
bool isPasteAction(const QAction& action) {
    if (action.objectName() == QLatin1String("edit-paste")) {
        return true;
    }
    const QString text = action.text();
    return text.startsWith(QCoreApplication::translate("QLineEdit", "&Paste")) ||
           text.startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste"));
}

QString plainText(const QLineEdit& w) {
    return w.text();
}
QString plainText(const QPlainTextEdit& w) {
    return w.toPlainText();
}
void setPlainText(QLineEdit& w, const QString& s) {
    w.setText(s);
}
void setPlainText(QPlainTextEdit& w, const QString& s) {
    w.setPlainText(s);
}
void insertText(QLineEdit& w, const QString& s) {
    w.insert(s);
}
void insertText(QPlainTextEdit& w, const QString& s) {
    w.insertPlainText(s);
}
int cursorAt(const QLineEdit& w) {
    return w.cursorPosition();
}
int cursorAt(const QPlainTextEdit& w) {
    return w.textCursor().position();
}
void setCursorAt(QLineEdit& w, int at) {
    w.setCursorPosition(at);
}
void setCursorAt(QPlainTextEdit& w, int at) {
    QTextCursor cursor = w.textCursor();
    cursor.setPosition(at);
    w.setTextCursor(cursor);
}
std::size_t selectedUnits(const QLineEdit& w) {
    return static_cast<std::size_t>(w.selectedText().size());
}
std::size_t selectedUnits(const QPlainTextEdit& w) {
    return static_cast<std::size_t>(w.textCursor().selectedText().size());
}

// Holds a view's flag for a scope. The view may be gone at its end: a handler that showed a
// message box ran a nested event loop, in which the screen may have unloaded.
class HeldFlag {
public:
    HeldFlag(QObject& owner, bool& flag, bool on) : owner_(&owner), flag_(flag), was_(flag) {
        flag = on;
    }
    HeldFlag(const HeldFlag&) = delete;
    HeldFlag& operator=(const HeldFlag&) = delete;
    ~HeldFlag() {
        if (!owner_.isNull()) {
            flag_ = was_;
        }
    }

private:
    QPointer<QObject> owner_;
    bool& flag_;
    bool was_;
};

// A text box: a one-line QLineEdit or a multi-line QPlainTextEdit. Every typed character asks
// KeyPress first; the box's edit is written back into the element before KeyUp. The room is
// checked here rather than by the widget's own MaxLength, because the program's writes are
// stored whole and must not be cut by the widget.
template <class Base>
class TextBoxView final : public Base, public ElementWidget {
public:
    TextBoxView(TextBox& box, Mirror& mirror, QWidget* parent)
        : Base(parent), ElementWidget(box, mirror, *this), multiLine_(box.isMultiLine()) {
        const TextBox& design = box;
        this->setReadOnly(design.isLocked());
        // A drop would put any text into the box, past the digit filter.
        this->setAcceptDrops(!design.digitsOnly() && !design.isLocked());
        // Input methods would compose text past the digit filter as well.
        this->setAttribute(Qt::WA_InputMethodEnabled, !design.digitsOnly());
        if constexpr (std::is_same_v<Base, QLineEdit>) {
            if (design.isMasked()) {
                this->setEchoMode(QLineEdit::Password);
            }
            QObject::connect(this, &QLineEdit::textChanged, this, [this] { changedInWidget(); });
        } else {
            this->setVerticalScrollBarPolicy(design.scrollBar() ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
            this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            this->setTabChangesFocus(true);
            QObject::connect(this, &QPlainTextEdit::textChanged, this,
                             [this] { changedInWidget(); });
        }
        showAll();
    }

protected:
    // A one-line box (a unit's order box) waits greyed; a greyed box takes no text, shows no
    // caret and is not selected by Tab, as a locked one.
    bool greysWhenDisabled() const override { return !multiLine_; }
    void greyedChanged() override { this->setReadOnly(greyed() || box().isLocked()); }
    bool event(QEvent* event) override {
        if (greyed()) {
            if (const std::optional<bool> handled = greyedEvent(*this, *event)) {
                return *handled;
            }
        }
        return Base::event(event);
    }
    void paintEvent(QPaintEvent* event) override {
        const DrawnDisabled look(*this, greyed());
        Base::paintEvent(event);
    }

    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            const QString want = shown(element_->text());
            if (plainText(*this) != want) {
                const QScopedValueRollback<bool> own(refreshing_, true);
                setPlainText(*this, want);
            }
        }
    }

    void restyle() override {
        const TextBox& b = std::as_const(box());
        const Style& s = b.style();
        const char* type = std::is_same_v<Base, QLineEdit> ? "QLineEdit" : "QPlainTextEdit";
        QString sheet =
            QStringLiteral(
                "%1 { background-color: %2; color: %3; border: %4; "
                "selection-background-color: %5; selection-color: #000000;")
                .arg(QLatin1String(type), cssColor(s.backColor), cssColor(b.foreColor()),
                     s.border ? QStringLiteral("1px solid ") + cssColor(kOutline)
                              : QStringLiteral("none"),
                     cssColor(kOrange));
        if (b.isMasked()) {
            sheet += QStringLiteral(" lineedit-password-character: %1;").arg(b.mask());
        }
        // A disabled box (a unit not unlocked yet) is sunk into the ground.
        sheet += QStringLiteral(" } %1:disabled { color: #8a8a8a; background-color: %2; }")
                     .arg(QLatin1String(type), qcolor(s.backColor).darker(125).name());
        this->setStyleSheet(sheet);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (element_ == nullptr) {
            event->ignore();
            return;
        }
        const HeldFlag keying(*this, keying_, true);
        QPointer<QObject> alive(this);
        const int code = keyPressCode(*event);
        if (code != 0) {
            const int got = input().press(box(), code);
            if (alive.isNull() || element_ == nullptr) {
                return;
            }
            if (code == 13 && (!multiLine_ || got == 0)) {
                // Enter types nothing in a one-line box; the screen presses its default
                // button when the key reaches it.
                event->ignore();
                return;
            }
            if (got == 0) {
                event->accept();
                return;
            }
            if (got != code) {
                typeInstead(got);
                return;
            }
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return;
        }
        if (code >= 32 && !hasRoom(code > 0xFFFF ? 2 : 1)) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
        if (!alive.isNull()) {
            writeBack();
        }
    }

    // Tab into a locked box selected its text, and Orca read the selection out before the box
    // itself ("1000. selected. Cost / Home read only text. 1000 selected.") and "Text
    // unselected." as Tab went on. Nothing can be typed there to replace a selection: the box
    // takes the focus as if by no key, its text left unselected.
    void focusInEvent(QFocusEvent* event) override {
        if constexpr (std::is_same_v<Base, QLineEdit>) {
            if (this->isReadOnly() && (event->reason() == Qt::TabFocusReason ||
                                       event->reason() == Qt::BacktabFocusReason ||
                                       event->reason() == Qt::ShortcutFocusReason)) {
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                Base::focusInEvent(&plain);
                return;
            }
        }
        Base::focusInEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        if (element_ == nullptr || event->isAutoRepeat()) {
            Base::keyReleaseEvent(event);
            return;
        }
        input().release(box(), keyUpCode(*event), shiftState(event->modifiers()));
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QPointer<QMenu> menu = this->createStandardContextMenu();
        if (menu.isNull()) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (isPasteAction(*action)) {
                // The box's own paste would go past the digit filter and the room.
                action->disconnect();
                QObject::connect(action, &QAction::triggered, this, [this] { pasteClipboard(); });
            }
        }
        QPointer<QObject> alive(this);
        // The entry the player takes edits the box once the menu hides; while it is open,
        // text from elsewhere (an accessibility tool) goes in as typed.
        const HeldFlag keying(*this, keying_, false);
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] { keying_ = true; });
        menu->exec(event->globalPos());
        delete menu.data();
        if (!alive.isNull()) {
            writeBack();
        }
    }

private:
    TextBox& box() const { return static_cast<TextBox&>(*element_); }
    Input& input() const { return element_->screen().game().input(); }

    QString shown(const std::string& text) const {
        QString s = qstr(text);
        if (multiLine_) {
            s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }
        return s;
    }

    // The widget's text changed: the program's own write being shown, the player's edit by a
    // key or the context menu this view is handling, or text that came another way (an
    // accessibility tool, an input method, a drop, the middle button), which goes in as typed.
    void changedInWidget() {
        if (!refreshing_) {
            passOn(keying_);
        }
    }

    // The player's edit by a key or the context menu reaches the element as the splice that
    // turns its text into the widget's.
    void writeBack() { passOn(true); }

    // The widget's edit goes to the element, as a splice or as text typed in; the widget then
    // shows exactly what the element holds.
    void passOn(bool byKey) {
        if (element_ == nullptr) {
            return;
        }
        const QString now = plainText(*this);
        if (now == shown(element_->text())) {
            return;
        }
        const TextEdit edit = editToward(element_->text(), stdstr(now), multiLine_);
        QPointer<QObject> alive(this);
        if (byKey) {
            input().splice(box(), edit.at, edit.count, edit.text);
        } else {
            input().enter(box(), edit.at, edit.count, edit.text);
        }
        if (!alive.isNull()) {
            showModel();
        }
    }

    // The element's text, where the widget shows another one; the cursor stays where it was.
    void showModel() {
        if (element_ == nullptr) {
            return;
        }
        const QString want = shown(element_->text());
        if (plainText(*this) == want) {
            return;
        }
        const int cursor = cursorAt(*this);
        const QScopedValueRollback<bool> own(refreshing_, true);
        setPlainText(*this, want);
        setCursorAt(*this, std::min(cursor, static_cast<int>(want.size())));
    }

    bool hasRoom(std::size_t units) const {
        const std::size_t room = box().room();
        return room == SIZE_MAX || room + selectedUnits(*this) >= units;
    }

    // KeyPress replaced the character by another one: that one is typed.
    void typeInstead(int code) {
        if (code == 8) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            Base::keyPressEvent(&back);
        } else if (code >= 32 && hasRoom(code > 0xFFFF ? 2 : 1)) {
            const auto ch = static_cast<char32_t>(code);
            insertText(*this, QString::fromUcs4(&ch, 1));
        }
        writeBack();
    }

    void pasteClipboard() {
        if (element_ == nullptr || box().isLocked()) {
            return;
        }
        const HeldFlag keying(*this, keying_, true);
        const std::string clip = stdstr(QGuiApplication::clipboard()->text());
        if (box().digitsOnly()) {
            // Refused whole unless all digits, and cut to the room left.
            input().paste(box(), clip);
            return;
        }
        std::size_t room = box().room();
        if (room != SIZE_MAX) {
            room += selectedUnits(*this);
        }
        insertText(*this, qstr(utf16Prefix(clip, room)));
        writeBack();
    }

    bool multiLine_;
    bool refreshing_ = false;  // showing the element's text
    bool keying_ = false;      // handling a key or the context menu
};

}  // namespace

ElementWidget* makeTextBoxView(TextBox& box, Mirror& mirror, QWidget* parent) {
    if (box.isMultiLine()) {
        return new TextBoxView<QPlainTextEdit>(box, mirror, parent);
    }
    return new TextBoxView<QLineEdit>(box, mirror, parent);
}

}  // namespace corvalund::ui
