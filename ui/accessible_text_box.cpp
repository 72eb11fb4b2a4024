// A one-line box as screen readers read it. Qt's own interface for a line edit gives each
// character a run of text attributes of its own, ending where it starts, and Orca, which reads
// a box's text run by run, then said it one character short ("Aldri selected." for "Aldric").
// This one is the same box with one run over the whole text.
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include "foundation/element.h"
#include "ui/element_widgets.h"
#include "ui/keyboard.h"
#include "ui/read_only_text.h"
#include "ui/screen_reader.h"

namespace corvalund::ui {

namespace {

class AccessibleTextBox final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(QLineEdit* w) : QAccessibleWidget(w, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        // A locked box too: the game's input refuses what a tool writes there.
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = box()->isReadOnly();
        s.disabled = s.disabled || greyed();
        s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(t);
    }

    // ---- text
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + box()->selectionLength();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { box()->deselect(); }
    void setSelection(int /*index*/, int start, int end) override {
        box()->setSelection(start, end - start);
    }
    QRect characterRect(int offset) const override {
        const QRect inside = box()->contentsRect();
        const QFontMetrics metrics = box()->fontMetrics();
        const QString s = shown();
        const int x = metrics.horizontalAdvance(s.left(offset));
        const int width = offset < s.size() ? metrics.horizontalAdvance(s.at(offset)) : 0;
        const QPoint at = box()->mapToGlobal(QPoint(inside.x() + x, inside.y()));
        return {at, QSize(width, inside.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int /*start*/, int end) override { box()->setCursorPosition(end); }

    // ---- editing: the box takes the new text as it takes any, through the game's input; a
    // greyed box, as a disabled one, takes none
    void deleteText(int start, int end) override {
        if (!greyed()) {
            box()->setText(box()->text().remove(start, end - start));
        }
    }
    void insertText(int offset, const QString& text) override {
        if (!greyed()) {
            box()->setText(box()->text().insert(offset, text));
        }
    }
    void replaceText(int start, int end, const QString& text) override {
        if (!greyed()) {
            box()->setText(box()->text().replace(start, end - start, text));
        }
    }

private:
    [[nodiscard]] QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    [[nodiscard]] bool greyed() const {
        const auto* element = dynamic_cast<const ElementWidget*>(widget());
        return element != nullptr && element->greyed();
    }
    // A masked box is read as its mask.
    [[nodiscard]] QString shown() const {
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : box()->displayText();
    }
};

// A figure that Tab stops at (the Overview's): read-only text named by its heading, its
// value the label's text ("Jobs: read only text. 20."). Qt's own label would be named by its
// heading alone, the figure never said.
class AccessibleFigure final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AccessibleFigure(QLabel* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(t);
    }

    using ReadOnlyText::text;

private:
    [[nodiscard]] QString shown() const { return static_cast<QLabel*>(widget())->text(); }
    [[nodiscard]] QString readOnlyText() const override { return shown(); }
};

}  // namespace

QAccessibleInterface* accessibleTextBox(QObject* object) {
    auto* box = qobject_cast<QLineEdit*>(object);
    if (box != nullptr && dynamic_cast<ElementWidget*>(object) != nullptr) {
        return new AccessibleTextBox(box);
    }
    auto* label = qobject_cast<QLabel*>(object);
    auto* element = dynamic_cast<ElementWidget*>(object);
    if (label != nullptr && element != nullptr && element->element() != nullptr &&
        element->element()->style().focusStop && dynamic_cast<Pressable*>(object) == nullptr) {
        return new AccessibleFigure(label);
    }
    return nullptr;
}

}  // namespace corvalund::ui
