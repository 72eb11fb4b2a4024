// Drop-down lists and list boxes: the player only picks one of their items.
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "ui/element_views.h"
#include "ui/look.h"
#include "ui/mirror.h"

namespace corvalund::ui {

namespace {

void selectByPlayer(Element* element, int index) {
    if (element == nullptr || index < 0) {
        return;
    }
    auto& list = static_cast<ListControl&>(*element);
    list.screen().game().input().select(list, index);
}

// The drop-down list and the list box, read and set the same way.
QString itemText(const QComboBox& w, int i) {
    return w.itemText(i);
}
QString itemText(const QListWidget& w, int i) {
    return w.item(i)->text();
}
int selectedIndex(const QComboBox& w) {
    return w.currentIndex();
}
int selectedIndex(const QListWidget& w) {
    return w.currentRow();
}
void selectIndexIn(QComboBox& w, int i) {
    w.setCurrentIndex(i);
}
void selectIndexIn(QListWidget& w, int i) {
    w.setCurrentRow(i);
}

template <class Widget>
bool sameItems(const Widget& w, const ListControl& list) {
    if (w.count() != list.listCount()) {
        return false;
    }
    for (int i = 0; i < w.count(); ++i) {
        if (itemText(w, i) != qstr(list.item(i))) {
            return false;
        }
    }
    return true;
}

// Redoes the items when they changed and then the selection. The design setter of the items
// tells nobody, so a list whose items differ is redone on a change of its text too.
template <class Widget>
void showList(Widget& w, const ListControl& list, Prop prop) {
    const QSignalBlocker quiet(&w);
    if (prop == Prop::List || (prop == Prop::Text && !sameItems(w, list))) {
        w.clear();
        for (const auto& item : list.list()) {
            w.addItem(qstr(item));
        }
    }
    if ((prop == Prop::List || prop == Prop::Text) && selectedIndex(w) != list.listIndex()) {
        selectIndexIn(w, list.listIndex());
    }
}

// The colours of a list, as a palette rather than a style sheet: seven drop-down lists open
// the game, and a style sheet each is the dearest part of its first paint.
void paintList(QWidget& w, const Element& e) {
    QPalette pal = w.palette();
    const QColor back = qcolor(e.style().backColor);
    const QColor fore = qcolor(e.foreColor());
    for (const auto role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
        pal.setColor(role, back);
    }
    for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        pal.setColor(role, fore);
    }
    pal.setColor(QPalette::Highlight, qcolor(kOrange));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A, 0x8A, 0x8A));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x8A, 0x8A));
    w.setPalette(pal);
}

class ComboView final : public QComboBox, public ElementWidget {
public:
    ComboView(ListControl& list, Mirror& mirror, QWidget* parent)
        : QComboBox(parent), ElementWidget(list, mirror, *this) {
        // The player only chooses.
        setEditable(false);
        connect(this, &QComboBox::activated, this, [this](int i) { selectByPlayer(element_, i); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        showList(static_cast<QComboBox&>(*this), static_cast<const ListControl&>(*element_), prop);
    }
    void restyle() override { paintList(*this, *element_); }
};

class ListView final : public QListWidget, public ElementWidget {
public:
    ListView(ListControl& list, Mirror& mirror, QWidget* parent)
        : QListWidget(parent), ElementWidget(list, mirror, *this) {
        connect(this, &QListWidget::currentRowChanged, this,
                [this](int row) { selectByPlayer(element_, row); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        showList(static_cast<QListWidget&>(*this), static_cast<const ListControl&>(*element_),
                 prop);
    }
    void restyle() override { paintList(*this, *element_); }
};

}  // namespace

ElementWidget* makeComboView(ListControl& list, Mirror& mirror, QWidget* parent) {
    return new ComboView(list, mirror, parent);
}

ElementWidget* makeListView(ListControl& list, Mirror& mirror, QWidget* parent) {
    return new ListView(list, mirror, parent);
}

}  // namespace corvalund::ui
