#include "ui/screen_reader.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMdiSubWindow>

#include "foundation/screen.h"

namespace corvalund::ui {

namespace {

// Qt's own accessible sub-window calls itself offscreen unless it fits wholly in the MDI
// area's viewport, and AT-SPI then reports it neither visible nor showing: a pane taller than
// the area (Buildings, Map) was empty to screen readers while on screen. A pane reports what a
// plain widget does: shown while it is.
QAccessibleInterface* paneAccessible(const QString& /*className*/, QObject* object) {
    if (auto* pane = qobject_cast<QMdiSubWindow*>(object)) {
        return new QAccessibleWidget(pane, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void setUpScreenReaders() {
    static const bool installed = [] {
        QAccessible::installFactory(paneAccessible);
        return true;
    }();
    (void)installed;
}

// Screen readers find the caption that labels a box or a list through the caption's label:
// Qt reports a sibling label whose buddy the widget is. A caption with an '&' keeps no buddy,
// which would turn the '&' into an underlined mnemonic.
void linkCaptions(const Screen& screen, const std::function<QWidget*(const Element&)>& widgetOf) {
    for (const Element* e : screen.elements()) {
        const Element* caption = e->captionLabel();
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
