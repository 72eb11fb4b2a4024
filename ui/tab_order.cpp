#include "ui/tab_order.h"

#include <QWidget>

#include <algorithm>
#include <unordered_map>

#include "foundation/element.h"
#include "foundation/screen.h"

namespace corvalund::ui {

namespace {

// An element with the parts of the screen inside it.
struct Block {
    const Element* element = nullptr;
    QWidget* widget = nullptr;  // set when Tab stops at it
    std::vector<Block> inside;
};

// The container the element's widget sits in: a timer holds no widgets.
const Element* holder(const Element& e) {
    const Element* c = e.container();
    while (c != nullptr && c->kind() == Kind::Timer) {
        c = c->container();
    }
    return c;
}

int start(const Block& b, bool across) {
    return across ? b.element->rect().left : b.element->rect().top;
}
int end(const Block& b, bool across) {
    const Rect& r = b.element->rect();
    return across ? r.left + r.width : r.top + r.height;
}

// Bands are parted by a strip of ground at least this high: the rows of a table, a pixel
// apart, stay one band.
constexpr int kBandGapTwips = 60;
// Columns are parted by a strip at least this wide: a box and the button beside it stay one
// row, two groups of a table set side by side are two columns.
constexpr int kColumnGapTwips = 300;

// The blocks split where a strip of ground of at least gap runs between them along one axis, in
// order along it.
std::vector<std::vector<Block>> split(std::vector<Block> blocks, bool across, int gap) {
    std::stable_sort(blocks.begin(), blocks.end(), [across](const Block& a, const Block& b) {
        return start(a, across) < start(b, across);
    });
    std::vector<std::vector<Block>> parts;
    int reach = 0;
    for (Block& b : blocks) {
        if (parts.empty() || start(b, across) >= reach + gap) {
            parts.emplace_back();
            reach = end(b, across);
        }
        reach = std::max(reach, end(b, across));
        parts.back().push_back(std::move(b));
    }
    return parts;
}

void read(std::vector<Block> blocks, std::vector<QWidget*>& out) {
    if (blocks.size() > 1) {
        for (const bool across : {false, true}) {
            auto parts = split(blocks, across, across ? kColumnGapTwips : kBandGapTwips);
            if (parts.size() > 1) {
                for (auto& part : parts) {
                    read(std::move(part), out);
                }
                return;
            }
        }
        // No strip runs through them: rows, each a block and those whose middle is level with
        // it, taken top to bottom and each left to right.
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            return a.element->rect().top < b.element->rect().top;
        });
        for (std::size_t first = 0; first < blocks.size();) {
            const Rect& r = blocks[first].element->rect();
            std::size_t last = first + 1;
            while (last < blocks.size()) {
                const Rect& o = blocks[last].element->rect();
                if (o.top + o.height / 2 >= r.top + r.height) {
                    break;
                }
                ++last;
            }
            std::stable_sort(blocks.begin() + static_cast<std::ptrdiff_t>(first),
                             blocks.begin() + static_cast<std::ptrdiff_t>(last),
                             [](const Block& a, const Block& b) {
                                 return a.element->rect().left < b.element->rect().left;
                             });
            first = last;
        }
    }
    for (Block& b : blocks) {
        if (b.widget != nullptr) {
            out.push_back(b.widget);
        }
        read(std::move(b.inside), out);
    }
}

}  // namespace

std::vector<QWidget*> tabOrder(const Screen& screen,
                               const std::function<QWidget*(const Element&)>& widgetOf) {
    // The blocks of every element that Tab stops at, each hung in its containers' blocks.
    std::unordered_map<const Element*, std::vector<Block>> children;
    std::unordered_map<const Element*, bool> holds;
    for (const Element* e : screen.elements()) {
        QWidget* w = widgetOf(*e);
        if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0) {
            holds[e] = true;
            for (const Element* c = holder(*e); c != nullptr; c = holder(*c)) {
                holds[c] = true;
            }
        }
    }
    // Deepest first, so that a container's block is whole when it is hung in its own.
    std::vector<const Element*> held;
    for (const Element* e : screen.elements()) {
        if (holds.count(e) != 0) {
            held.push_back(e);
        }
    }
    auto depth = [](const Element* e) {
        int d = 0;
        for (const Element* c = holder(*e); c != nullptr; c = holder(*c)) {
            ++d;
        }
        return d;
    };
    std::stable_sort(held.begin(), held.end(),
                     [&](const Element* a, const Element* b) { return depth(a) > depth(b); });
    for (const Element* e : held) {
        Block b;
        b.element = e;
        QWidget* w = widgetOf(*e);
        if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0) {
            b.widget = w;
        }
        b.inside = std::move(children[e]);
        children[holder(*e)].push_back(std::move(b));
    }
    std::vector<QWidget*> out;
    read(std::move(children[nullptr]), out);
    return out;
}

}  // namespace corvalund::ui
