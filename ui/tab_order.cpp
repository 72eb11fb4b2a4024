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
// apart, stay one band, so that a table set in two columns is read down each.
constexpr int kBandGapTwips = 60;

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
            auto parts = split(blocks, across, across ? 0 : kBandGapTwips);
            if (parts.size() > 1) {
                for (auto& part : parts) {
                    read(std::move(part), out);
                }
                return;
            }
        }
        // Overlapping all ways (panels that take turns in one place): top to bottom, then in
        // the order of the design.
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            const Rect& ra = a.element->rect();
            const Rect& rb = b.element->rect();
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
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
