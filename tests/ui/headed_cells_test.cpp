// A table's cells as a screen reader reads them: each with its column's heading, and the row's
// first cell leading the leftmost cell in view when the view is scrolled past it.
#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ui/headed_cells.h"

namespace corvalund {
namespace {

QString cellName(QWidget& view, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    if (table == nullptr || table->tableInterface() == nullptr) {
        return QStringLiteral("(no table)");
    }
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
    return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// Columns wide enough that the view must scroll to show the last ones.
template <class View>
void narrow(View& view) {
    view.resize(260, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

TEST(HeadedCells, ATableCellSaysItsColumnAndAScrolledRowItsTimeFirst) {
    QStandardItemModel model(2, 6);
    model.setHorizontalHeaderLabels({"Time", "Gold", "Mana", "People", "Jobs", "Events"});
    for (int r = 0; r < 2; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("0d 00:0%1:00").arg(r)));
        for (int c = 1; c < 5; ++c) {
            model.setItem(r, c, new QStandardItem(QString::number(1000 * c + r)));
        }
    }
    model.setItem(1, 5, new QStandardItem(QStringLiteral("order Homes")));
    QTableView view;
    view.setModel(new ui::HeadedCells(model, view));
    view.horizontalHeader()->setDefaultSectionSize(120);
    narrow(view);

    EXPECT_EQ(cellName(view, 0, 0), QStringLiteral("Time 0d 00:00:00"));
    EXPECT_EQ(cellName(view, 0, 1), QStringLiteral("Gold 1000"));
    EXPECT_EQ(cellName(view, 1, 5), QStringLiteral("Events order Homes"));
    // An empty cell says nothing of its column.
    EXPECT_EQ(cellName(view, 0, 5), QString());

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int leftmost = view.columnAt(0);
    ASSERT_GT(leftmost, 0) << "the view did not scroll";
    EXPECT_TRUE(cellName(view, 1, leftmost).startsWith(QStringLiteral("Time 0d 00:01:00, ")))
        << cellName(view, 1, leftmost).toStdString();
    // Only the leftmost in view: the others keep their own.
    EXPECT_EQ(cellName(view, 1, 5), QStringLiteral("Events order Homes"));
}

TEST(HeadedCells, ATreeRowSaysEachColumnAndItsRulerFirstWhenScrolled) {
    QTreeWidget tree;
    tree.setRootIsDecorated(false);
    tree.setHeaderLabels({"Ruler", "Realm", "Gold", "State"});
    auto* row = new ui::HeadedRow(&tree);
    row->setText(0, QStringLiteral("Aldric"));
    row->setText(1, QStringLiteral("Ironmark"));
    row->setText(2, QStringLiteral("2407496"));
    row->setText(3, QStringLiteral("Game Over"));
    tree.header()->setDefaultSectionSize(150);
    tree.header()->setStretchLastSection(false);
    narrow(tree);

    EXPECT_EQ(cellName(tree, 0, 0), QStringLiteral("Ruler Aldric"));
    EXPECT_EQ(cellName(tree, 0, 2), QStringLiteral("Gold 2407496"));
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int leftmost = tree.header()->logicalIndexAt(0);
    ASSERT_GT(leftmost, 0) << "the view did not scroll";
    EXPECT_TRUE(cellName(tree, 0, leftmost).startsWith(QStringLiteral("Ruler Aldric, ")))
        << cellName(tree, 0, leftmost).toStdString();
}

}  // namespace
}  // namespace corvalund
