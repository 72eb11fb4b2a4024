#include "ui/focus_keeper.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include <algorithm>

#include "ui/announcer.h"
#include "ui/keyboard.h"
#include "ui/mirror.h"
#include "ui/screen_host.h"

namespace corvalund::ui {

bool FocusKeeper::lost(QWidget& focused) {
    const ScreenHost* pane = mirror_.paneHolding(focused);
    if (pane == nullptr) {
        return false;
    }
    lost_ = &focused;
    lostCanvas_ = pane->canvas();
    lostRing_ = pane->tabs();
    const auto at = std::find(lostRing_.begin(), lostRing_.end(), &focused);
    lostAt_ = static_cast<std::size_t>(at - lostRing_.begin());
    later();
    return true;
}

void FocusKeeper::shown(QWidget& widget) {
    shown_.emplace_back(&widget);
    later();
}

bool FocusKeeper::leftDuringEvent(const QWidget& canvas) const {
    return !lost_.isNull() && lostCanvas_.data() == &canvas;
}

void FocusKeeper::later() {
    if (!queued_) {
        queued_ = true;
        QTimer::singleShot(0, this, [this] { settle(); });
    }
}

void FocusKeeper::settle() {
    queued_ = false;
    const QPointer<QWidget> lost = lost_;
    const QPointer<QWidget> canvas = lostCanvas_;
    const std::vector<QWidget*> ring = std::move(lostRing_);
    const std::vector<QPointer<QWidget>> shown = std::move(shown_);
    lost_ = nullptr;
    lostCanvas_ = nullptr;
    lostRing_.clear();
    shown_.clear();
    if (lost.isNull()) {
        sayShown(shown);
        return;
    }
    if (QApplication::focusWidget() != lost.data() || holdsFocus(*lost)) {
        // Nothing lost, or something has placed the focus since (a pane opened by its key),
        // or the control is back.
        return;
    }
    if (canvas.isNull() || !canvas->isVisible()) {
        // The pane itself went: the focus goes on through the window as Tab takes it.
        if (!mirror_.moveFocus(true)) {
            lost->clearFocus();
        }
        return;
    }
    const auto cameIntoView = [&shown](const QWidget* w) {
        return std::any_of(shown.begin(), shown.end(), [w](const QPointer<QWidget>& s) {
            return !s.isNull() && (s.data() == w || s->isAncestorOf(w));
        });
    };
    QWidget* next = nullptr;
    for (QWidget* w : mirror_.paneTabs(*canvas)) {
        if (holdsFocus(*w) && cameIntoView(w)) {
            next = w;
            break;
        }
    }
    // Else the pane's control after the lost one, as Tab would have gone on inside the pane.
    for (std::size_t step = 1; next == nullptr && step <= ring.size(); ++step) {
        QWidget* w = ring[(lostAt_ + step) % ring.size()];
        if (mirror_.paneHolding(*w) != nullptr && holdsFocus(*w)) {
            next = w;
        }
    }
    if (next != nullptr) {
        next->setFocus(Qt::OtherFocusReason);
    } else if (!mirror_.moveFocus(true)) {
        lost->clearFocus();
    }
}

// A control pressed from the keyboard that brings a sheet into view beside it (a Postage tab
// opening its letter) keeps the focus, and a screen reader heard nothing of the sheet: its
// name is said.
void FocusKeeper::sayShown(const std::vector<QPointer<QWidget>>& shown) const {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !playingByKeys() || mirror_.announcer() == nullptr ||
        dynamic_cast<Pressable*>(focused) == nullptr) {
        return;
    }
    const ScreenHost* pane = mirror_.paneHolding(*focused);
    for (const QPointer<QWidget>& w : shown) {
        if (pane == nullptr || w.isNull() || w == focused || !w->isVisible() ||
            mirror_.paneHolding(*w) != pane) {
            continue;
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.data());
        const QString name = iface != nullptr ? iface->text(QAccessible::Name) : QString();
        if (!name.isEmpty()) {
            mirror_.announcer()->say(name + u'.');
            return;
        }
    }
}

}  // namespace corvalund::ui
