/*
 * Builds the words a screen reader hears for a table cell, and tells it the current cell when the
 * view gets the focus. HeadedCells does this for a model and HeadedRow for top-level tree rows;
 * both answer the accessible text role through headedCellText() and leave other roles to their
 * base class. That function reads the display role, so the two do not call each other without end.
 */
#include "ui/headed_cells.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QTimer>
#include <QTreeWidget>

namespace corvalund::ui {

namespace {

QString headed(const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        return {};
    }
    const QString heading =
        index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    return heading.isEmpty() ? text : heading + u' ' + text;
}

bool inView(const QAbstractItemView& view, const QModelIndex& index) {
    const QRect rect = view.visualRect(index);
    // A cell that is only partly scrolled in counts as in view.
    return rect.isValid() && rect.intersects(view.viewport()->rect());
}

// Tells the current cell once the focus event of the view itself has gone out (Qt sends it
// after the view's own focus handling).
class CurrentTeller final : public QObject {
public:
    explicit CurrentTeller(QAbstractItemView& view) : QObject(&view), view_(&view) {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] { tell(); });
        }
        return false;
    }

private:
    void tell() const {
        // The timer fires later, when the focus may have moved on.
        if (view_.isNull() || !view_->hasFocus() || !QAccessible::isActive()) {
            return;
        }
        const QModelIndex current = view_->currentIndex();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view_.data());
        QAccessibleTableInterface* table = iface != nullptr ? iface->tableInterface() : nullptr;
        if (!current.isValid() || table == nullptr) {
            return;
        }
        QAccessibleInterface* cell = table->cellAt(current.row(), current.column());
        // The event names the view plus a child number, so the cell's place among the view's
        // children is needed; -1 means there is none.
        const int child = cell != nullptr ? iface->indexOfChild(cell) : -1;
        if (child < 0) {
            return;
        }
        QAccessibleEvent focus(view_.data(), QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }

    QPointer<QAbstractItemView> view_;
};

}  // namespace

void tellCurrentOnFocus(QAbstractItemView& view) {
    // The view owns the object as its parent. A second call for the same view would tell the cell
    // twice.
    new CurrentTeller(view);
}

// With columns Goods, Price and Stock and Goods scrolled out, Price is leftmost and gives "Goods
// Bread, Price 12", while Stock gives just "Stock 40". The row's first cell is thus heard once
// along the row, not with each cell.
QString headedCellText(const QAbstractItemView& view, const QModelIndex& index) {
    const QString said = headed(index);
    const QModelIndex first = index.siblingAtColumn(0);
    if (index.column() == 0 || said.isEmpty() || inView(view, first) || !inView(view, index)) {
        return said;
    }
    for (int c = 1; c < index.column(); ++c) {
        if (inView(view, index.siblingAtColumn(c))) {
            return said;  // not the leftmost in view
        }
    }
    const QString lead = headed(first);
    return lead.isEmpty() ? said : lead + QStringLiteral(", ") + said;
}

HeadedCells::HeadedCells(QAbstractItemModel& model, QAbstractItemView& view)
    : QIdentityProxyModel(&view), view_(&view) {
    setSourceModel(&model);
}

QVariant HeadedCells::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleTextRole && !view_.isNull() && index.isValid()) {
        return headedCellText(*view_, index);
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant HeadedRow::data(int column, int role) const {
    QTreeWidget* tree = treeWidget();
    if (role == Qt::AccessibleTextRole && tree != nullptr && parent() == nullptr) {
        // indexOfTopLevelItem takes a non-const pointer but only looks it up.
        const int row = tree->indexOfTopLevelItem(const_cast<HeadedRow*>(this));
        return headedCellText(*tree, tree->model()->index(row, column));
    }
    return QTreeWidgetItem::data(column, role);
}

}  // namespace corvalund::ui
