// Drop-down lists and list boxes: the player only picks one of their items.
#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <type_traits>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "ui/element_views.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/screen_reader.h"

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

// Qt's list box tells screen readers its new current item as the focus, whether it has the
// focus or not: a spy report choosing a ruler in the Spy pane's list took Orca's focus there
// from whatever pane the player was on. Without the focus, the item is only selected.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus()) {
            QListWidget::currentChanged(current, previous);
        } else {
            QAbstractItemView::currentChanged(current, previous);  // all but the news
        }
    }
};

// A drop-down list or a list box. Every pick that did not come from the list itself reaches
// it through the funnel: a click, a key (on a closed drop-down list too), or an accessibility
// tool, which picks by selecting an item of the list's view without moving its current item.
// The widget then shows the list's pick, so a refused one goes back.
template <class Base>
class ListControlView final : public Base, public ElementWidget {
    static constexpr bool kCombo = std::is_same_v<Base, QComboBox>;

public:
    ListControlView(ListControl& list, Mirror& mirror, QWidget* parent)
        : Base(parent), ElementWidget(list, mirror, *this) {
        if constexpr (kCombo) {
            // The player only chooses.
            this->setEditable(false);
            QObject::connect(this, &QComboBox::currentIndexChanged, this,
                             [this](int i) { picked(i); });
            // The drop-down's own list is watched once it is made (see childEvent).
        } else {
            QObject::connect(this, &QListWidget::currentRowChanged, this,
                             [this](int row) { picked(row); });
            watchSelection();
        }
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        {
            const QScopedValueRollback<bool> own(refreshing_, true);
            showList(static_cast<Base&>(*this), list(), prop);
        }
        if (prop == Prop::List || prop == Prop::Text) {
            showPick();
        }
    }
    void restyle() override { paintList(*this, *element_); }

    void childEvent(QChildEvent* event) override {
        Base::childEvent(event);
        if constexpr (kCombo) {
            // The popup with the drop-down's list is being made, when it first opens or an
            // accessibility tool first asks for it; its view is in place once that is over.
            if (event->added() && event->child()->isWidgetType() && watched_.isNull()) {
                QMetaObject::invokeMethod(
                    this, [this] { watchSelection(); }, Qt::QueuedConnection);
            }
        }
    }

private:
    [[nodiscard]] const ListControl& list() const {
        return static_cast<const ListControl&>(*element_);
    }
    [[nodiscard]] QAbstractItemView* itemView() {
        if constexpr (kCombo) {
            return this->view();
        } else {
            return this;
        }
    }

    void watchSelection() {
        if (!watched_.isNull()) {
            return;
        }
        watched_ = itemView()->selectionModel();
        QObject::connect(watched_, &QItemSelectionModel::selectionChanged, this,
                         [this] { selectedInView(); });
    }

    void picked(int index) {
        if (element_ == nullptr || refreshing_ || index < 0) {
            return;
        }
        QPointer<QObject> alive(this);
        selectByPlayer(element_, index);
        if (!alive.isNull()) {
            showPick();
        }
    }

    // One item selected in the view that is not the list's pick is a pick; any other change
    // of the selection goes back to the list's, once the tool is done (it clears the selection
    // before it selects). An open drop-down's selection follows the mouse and picks nothing
    // until the player takes an item.
    void selectedInView() {
        if (element_ == nullptr || refreshing_) {
            return;
        }
        if constexpr (kCombo) {
            if (this->view()->isVisible()) {
                return;
            }
        }
        const QModelIndexList chosen = watched_->selectedIndexes();
        if (chosen.size() == 1 && chosen.front().row() != list().listIndex()) {
            picked(chosen.front().row());
        } else {
            QMetaObject::invokeMethod(
                this, [this] { showPick(); }, Qt::QueuedConnection);
        }
    }

    // The widget's current item and its view's selection are the list's pick.
    void showPick() {
        if (element_ == nullptr) {
            return;
        }
        const QScopedValueRollback<bool> own(refreshing_, true);
        const QSignalBlocker quiet(this);
        const int index = list().listIndex();
        if (selectedIndex(static_cast<Base&>(*this)) != index) {
            selectIndexIn(static_cast<Base&>(*this), index);
        }
        if constexpr (kCombo) {
            if (this->currentText() != told_) {
                told_ = this->currentText();
                listValueChanged(*this);
            }
        }
        if (watched_.isNull()) {
            return;
        }
        const QModelIndexList chosen = watched_->selectedIndexes();
        if (index < 0) {
            watched_->clearSelection();
        } else if (chosen.size() != 1 || chosen.front().row() != index) {
            watched_->select(itemView()->model()->index(index, 0),
                             QItemSelectionModel::ClearAndSelect);
        }
    }

    QPointer<QItemSelectionModel> watched_;
    bool refreshing_ = false;  // showing the list's own pick
    QString told_;             // the value screen readers last heard of
};

}  // namespace

ElementWidget* makeComboView(ListControl& list, Mirror& mirror, QWidget* parent) {
    return new ListControlView<QComboBox>(list, mirror, parent);
}

ElementWidget* makeListView(ListControl& list, Mirror& mirror, QWidget* parent) {
    return new ListControlView<ListBoxWidget>(list, mirror, parent);
}

}  // namespace corvalund::ui
