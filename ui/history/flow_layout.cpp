/*
 * Arranges controls left to right and wraps them onto further rows when the width runs out. One
 * routine, arrange, does both the measuring and the placing, so the height reported for a width
 * matches the rows later laid out in it. Items are kept in the order added, and the layout owns
 * them until takeAt hands them back. A stretch takes no room of its own: it pushes the controls
 * after it to the right edge of their row.
 */
#include "ui/history/flow_layout.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace corvalund::ui::history {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addStretch() {
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // As narrow as its widest control, one a row.
    QSize size;
    for (QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything on one row.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (item->spacerItem() == nullptr) {
            width += item->sizeHint().width() + spacing_;
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Row {
        std::vector<QLayoutItem*> items;
        int width = 0;
        int height = 0;
        int stretchAt = -1;  // the index of the first item after a stretch
    };
    std::vector<Row> rows(1);
    for (QLayoutItem* item : items_) {
        Row& row = rows.back();
        if (item->spacerItem() != nullptr) {
            if (row.stretchAt < 0) {
                // Only a row's first stretch counts. If the next control wraps, the stretch stays
                // with the row above, where no item follows it and it moves nothing.
                row.stretchAt = static_cast<int>(row.items.size());
            }
            continue;
        }
        if (item->widget() != nullptr && item->widget()->isHidden()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        const int gap = row.items.empty() ? 0 : spacing_;
        // The first control of a row is taken however wide it is. With widths of 100, a spacing of
        // 6 and 250 to fill, two fit (206) and the third (312) wraps.
        if (!row.items.empty() && row.width + gap + hint.width() > area.width()) {
            rows.emplace_back();
        }
        // Fetched again because emplace_back may move the rows, leaving the earlier reference
        // dangling.
        Row& into = rows.back();
        into.width += (into.items.empty() ? 0 : spacing_) + hint.width();
        into.height = std::max(into.height, hint.height());
        into.items.push_back(item);
    }
    int y = area.top();
    for (const Row& row : rows) {
        if (row.items.empty()) {
            continue;
        }
        int x = area.left();
        for (std::size_t i = 0; i < row.items.size(); ++i) {
            QLayoutItem* item = row.items[i];
            if (static_cast<int>(i) == row.stretchAt) {
                // A row 200 wide in an area of 300 shifts the rest by 100.
                x += std::max(area.width() - row.width, 0);
            }
            const QSize hint = item->sizeHint();
            if (place) {
                const int width = std::min(hint.width(), area.width());
                item->setGeometry(QRect(QPoint(x, y + (row.height - hint.height()) / 2),
                                        QSize(width, hint.height())));
            }
            x += hint.width() + spacing_;
        }
        y += row.height + spacing_;
    }
    const QMargins m = contentsMargins();
    // Takes off the gap added after the last row; with no rows filled the result would be
    // negative, hence the floor of 0.
    return std::max(y - spacing_ - area.top(), 0) + m.top() + m.bottom();
}

}  // namespace corvalund::ui::history
