// Tables as screen readers read them: each cell named with its column ("Gold 5000"), and a row
// read from whatever part of it is in view begins with its first cell (the time, the ruler).
// Orca reads a row as its cells in view, bare, and a row scrolled to the right lost its time.
#pragma once

#include <QIdentityProxyModel>
#include <QPointer>
#include <QTreeWidgetItem>

class QAbstractItemView;

namespace corvalund::ui {

// The name a screen reader hears for a cell of the view: its column's heading and its text,
// and first the row's first cell when that one is scrolled out of view and this cell is the
// leftmost in view. Empty for an empty cell.
[[nodiscard]] QString headedCellText(const QAbstractItemView& view, const QModelIndex& index);

// A table's model as the view shows it, its cells named for screen readers.
class HeadedCells final : public QIdentityProxyModel {
public:
    HeadedCells(QAbstractItemModel& model, QAbstractItemView& view);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QPointer<QAbstractItemView> view_;
};

// The view tells screen readers its current cell whenever it takes the focus back (a message
// box closed, its window active again), as it does when the cell changes: Orca heard only
// "Kept games tree." and had to be moved to find where it was.
void tellCurrentOnFocus(QAbstractItemView& view);

// A row of a tree widget whose cells are named for screen readers.
class HeadedRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    [[nodiscard]] QVariant data(int column, int role) const override;
};

}  // namespace corvalund::ui
