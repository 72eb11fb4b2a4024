/*
 * For each heading on the screen, looks for the heading that ends exactly where it starts,
 * measures that one's text in its own font, and indents the later label if the earlier cell is
 * nearly full.
 */
#include "ui/headings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "foundation/element.h"
#include "foundation/screen.h"

namespace corvalund::ui {

namespace {

// Headings carry no mark of their own in the model: a bold label in the heading orange with some
// text counts as one.
bool isHeading(const Element& e) {
    return e.kind() == Kind::Label && e.style().bold && e.foreColor() == kOrange &&
           !e.text().empty();
}

// b stands right after a in one row of the same container.
bool abuts(const Element& a, const Element& b) {
    const Rect& ra = a.rect();
    const Rect& rb = b.rect();
    // Exact equality: a cell at 100 with a width of 60 abuts one at 160, but not one at 161.
    return a.container() == b.container() && ra.top == rb.top && ra.height == rb.height &&
           ra.left + ra.width == rb.left;
}

}  // namespace

void spaceAbuttingHeadings(const Screen& screen,
                           const std::function<QWidget*(const Element&)>& widgetOf) {
    const QScreen* shown = QGuiApplication::primaryScreen();
    if (shown == nullptr || shown->devicePixelRatio() <= 1.0) {
        return;
    }
    for (const Element* b : screen.elements()) {
        if (!isHeading(*b)) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(widgetOf(*b));
        for (const Element* a : screen.elements()) {
            auto* before = a != b && isHeading(*a) && abuts(*a, *b)
                               ? qobject_cast<QLabel*>(widgetOf(*a))
                               : nullptr;
            if (label == nullptr || before == nullptr) {
                continue;
            }
            // Where the heading before leaves less than two spaces of its own cell free.
            const QFontMetrics fm(before->font());
            // With a cell of 60, text of 55 and spaces of 3, 5 is left, less than 6, so the next
            // heading moves. Text wider than its cell gives a negative rest and moves it too.
            const int spare = before->width() - fm.horizontalAdvance(before->text());
            if (spare < 2 * fm.horizontalAdvance(QLatin1Char(' '))) {
                label->setContentsMargins(2, 0, 0, 0);
            }
            break;
        }
    }
}

}  // namespace corvalund::ui
