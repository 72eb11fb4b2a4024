#include "ui/screen_reader.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>

#include <algorithm>

#include "foundation/screen.h"
#include "ui/greyed.h"
#include "ui/read_only_text.h"

namespace corvalund::ui {

namespace {

// Qt's own accessible sub-window calls itself offscreen unless it fits wholly in the MDI
// area's viewport, and AT-SPI then reports it neither visible nor showing: a pane taller than
// the area (Buildings, Map) was empty to screen readers while on screen. A pane reports what a
// plain widget does: shown while it is.
// A drop-down list that screen readers hear with its value ("Day: combo box. 1."): Qt's own
// offers its current text through no interface a reader reads a value from, so Orca said the
// caption alone. The value is offered as text, and a pick moves its cursor, which Orca reads
// out. The list's own view stays its child, for tools that pick by selecting an item there.
class AccessibleList final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AccessibleList(QComboBox* w) : QAccessibleWidget(w, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return combo()->currentText();
        }
        // Named by its caption (its own name, or the label whose buddy it is), as Qt names
        // other widgets; by its value only when nothing captions it.
        const QString said = QAccessibleWidget::text(t);
        return t == QAccessible::Name && said.isEmpty() ? combo()->currentText() : said;
    }
    int childCount() const override { return combo()->view() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && combo()->view() != nullptr
                   ? QAccessible::queryAccessibleInterface(combo()->view())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            combo()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

    // The value as a text of its own.
    using ReadOnlyText::text;
    int cursorPosition() const override { return std::min(cursor_, characterCount()); }

    // A new value: the cursor moves (to the other end), which a reader takes as the cue to
    // read the text again; a cursor that stays put is passed over as old news.
    void valueChanged() {
        cursor_ = cursor_ == 0 ? characterCount() : 0;
        if (cursor_ == 0 && characterCount() == 0) {
            cursor_ = 1;
        }
        QAccessibleTextCursorEvent moved(combo(), cursorPosition());
        QAccessible::updateAccessibility(&moved);
    }

private:
    [[nodiscard]] QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    [[nodiscard]] QString value() const { return combo()->currentText(); }
    [[nodiscard]] QString readOnlyText() const override { return value(); }
    int cursor_ = 0;
};

// The area the panes open in is only their ground: as Qt's "layered pane", Orca named it each
// time the focus came into a pane from the main window's column (19 times in a game). As a
// plain client area (a filler to AT-SPI) it holds the panes, its children as before, without
// a word.
class AccessiblePaneArea final : public QAccessibleWidget {
public:
    explicit AccessiblePaneArea(QMdiArea* area) : QAccessibleWidget(area, QAccessible::Client) {}
    int childCount() const override { return static_cast<int>(panes().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QMdiSubWindow*> all = panes();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object()) {
            return -1;
        }
        return static_cast<int>(panes().indexOf(qobject_cast<QMdiSubWindow*>(child->object())));
    }

private:
    [[nodiscard]] QList<QMdiSubWindow*> panes() const {
        return static_cast<QMdiArea*>(widget())->subWindowList();
    }
};

QAccessibleInterface* paneAccessible(const QString& /*className*/, QObject* object) {
    if (auto* pane = qobject_cast<QMdiSubWindow*>(object)) {
        return new QAccessibleWidget(pane, QAccessible::Window);
    }
    if (auto* area = qobject_cast<QMdiArea*>(object)) {
        return new AccessiblePaneArea(area);
    }
    // The same for the pages of a tab widget (the History window's chart and table).
    if (auto* pages = qobject_cast<QStackedWidget*>(object)) {
        return new QAccessibleWidget(pages, QAccessible::Client);
    }
    if (auto* list = qobject_cast<QComboBox*>(object)) {
        return new AccessibleList(list);
    }
    if (QAccessibleInterface* button = accessibleButton(object)) {
        return button;
    }
    return accessibleTextBox(object);
}

}  // namespace

void setUpScreenReaders() {
    static const bool installed = [] {
        QAccessible::installFactory(paneAccessible);
        return true;
    }();
    (void)installed;
}

void listValueChanged(QComboBox& list) {
    if (auto* iface = dynamic_cast<AccessibleList*>(QAccessible::queryAccessibleInterface(&list))) {
        iface->valueChanged();
    }
}

// Screen readers find the caption that labels a box or a list through the caption's label:
// Qt reports a sibling label whose buddy the widget is. A caption with an '&' keeps no buddy,
// which would turn the '&' into an underlined mnemonic.
void linkCaptions(const Screen& screen, const std::function<QWidget*(const Element&)>& widgetOf) {
    for (const Element* e : screen.elements()) {
        const Element* caption = e->speech().captionLabel();
        const bool input =
            e->kind() == Kind::TextBox || e->kind() == Kind::ComboBox || e->kind() == Kind::ListBox;
        if (caption == nullptr || !input) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(widgetOf(*caption));
        QWidget* w = widgetOf(*e);
        if (label != nullptr && w != nullptr && label->buddy() == nullptr &&
            label->parentWidget() == w->parentWidget() && !label->text().contains(u'&')) {
            label->setBuddy(w);
        }
    }
}

}  // namespace corvalund::ui
