#include "ui/mirror.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QWidget>

#include <algorithm>

#include "foundation/screen.h"
#include "game/corvalund.h"
#include "ui/announcer.h"
#include "ui/element_widgets.h"
#include "ui/focus_keeper.h"
#include "ui/keyboard.h"
#include "ui/screen_host.h"
#include "ui/screen_reader.h"

namespace corvalund::ui {

// ---- the mirror -----------------------------------------------------------------------

Mirror::Mirror(Game& game) : game_(game), keeper_(std::make_unique<FocusKeeper>(*this)) {
    setUpKeyboardPlay();
    game_.setView(this);
    setUpScreenReaders();
    if (auto* realm = dynamic_cast<Corvalund*>(&game)) {
        announcer_ = std::make_unique<Announcer>(*realm, *this);
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QApplication::focusChanged, keeper_.get(),
                         [this](QWidget* /*was*/, QWidget* now) {
                             if (now != nullptr) {
                                 readyNeighbours(*now);
                             }
                         });
    }
}

Mirror::~Mirror() {
    // The game may have been given another view since; that one stays.
    if (game_.view() == this) {
        game_.setView(nullptr);
    }
    // All screens and hosts are cut loose before the first host is destroyed, so no screen is left
    // pointing at a host that is gone.
    for (auto& [screen, host] : hosts_) {
        const_cast<Screen*>(screen)->setView(nullptr);
        host->detach();
    }
    // The panes' windows live inside the main window's: those go first.
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        // If no main screen is hosted, main_ is null and matches no key, so this loop already
        // empties the map.
        it = it->first == main_ ? std::next(it) : hosts_.erase(it);
    }
    hosts_.clear();
}

ScreenHost* Mirror::host(const Screen& screen) const {
    const auto it = hosts_.find(&screen);
    return it == hosts_.end() ? nullptr : it->second.get();
}

void Mirror::screenLoaded(Screen& screen) {
    // Null while the main screen itself loads, which then gets no MDI area passed in and no
    // earlier tab to follow.
    ScreenHost* mainHost = main_ != nullptr ? host(*main_) : nullptr;
    auto made = std::make_unique<ScreenHost>(*this, screen,
                                             mainHost != nullptr ? mainHost->mdiArea() : nullptr);
    const bool inMain = mainHost != nullptr && screen.kind() == ScreenKind::Child;
    made->orderTabs(inMain ? mainHost->lastTab() : nullptr);
    screen.setView(made.get());
    // Taken before the move and good after it: moving the unique_ptr hands over the pointer and
    // leaves the host where it is.
    ScreenHost& built = *made;
    hosts_[&screen] = std::move(made);
    if (screen.kind() == ScreenKind::Main) {
        main_ = &screen;
        if (announcer_ && built.window() != nullptr) {
            QWidget* statusBar = nullptr;
            for (const Element* e : screen.elements()) {
                if (e->kind() == Kind::StatusBar) {
                    statusBar = built.widgetOf(*e);
                }
            }
            announcer_->mainWindowMade(*built.window(), statusBar);
        }
    }
    // Comes last, when hosts_ and main_ are set, so the callback can already ask the mirror for
    // window() or mdiArea().
    if (screen.kind() == ScreenKind::Main && onMainWindow && built.window() != nullptr) {
        onMainWindow(*built.window());
    }
}

void Mirror::adoptLoaded() {
    if (Screen* main = game_.mainWindow(); main != nullptr && host(*main) == nullptr) {
        screenLoaded(*main);
    }
    for (int id = 0; id < game_.screenCount(); ++id) {
        Screen* screen = game_.loaded(id);
        if (screen != nullptr && host(*screen) == nullptr) {
            screenLoaded(*screen);
        }
    }
}

void Mirror::screenUnloaded(Screen& screen) {
    const auto it = hosts_.find(&screen);
    if (it == hosts_.end()) {
        return;
    }
    // The screen lets go of its host first, since erasing the entry destroys the host.
    screen.setView(nullptr);
    it->second->release();
    hosts_.erase(it);
    if (main_ == &screen) {
        main_ = nullptr;
    }
}

void Mirror::ended() {
    if (onEnded) {
        onEnded();
    }
}

// One ring for Tab: the main window's controls, then those of the panes in view; a pane's last
// control leads back to the navigation column.
std::vector<QWidget*> Mirror::tabRing() const {
    std::vector<QWidget*> ring;
    if (const ScreenHost* m = main_ != nullptr ? host(*main_) : nullptr) {
        ring = m->tabs();
    }
    for (const auto& [screen, h] : hosts_) {
        if (screen->kind() == ScreenKind::Child && screen->visible()) {
            ring.insert(ring.end(), h->tabs().begin(), h->tabs().end());
        }
    }
    return ring;
}

// Reached by Tab, a line box selects its text, its caret going to the end, and Qt tells screen
// readers of that caret before it tells them of the focus: Orca 43 then takes the focus as come
// unannounced and says nothing of the box (about 20 boxes were silent on Tab, though Shift+Tab,
// back to boxes whose caret was at the end already, said them). The boxes that Tab and Shift+Tab
// reach next have their caret put there beforehand, which nobody sees; early enough for Orca to
// have heard it out (at the moment of the Tab it was heard after the focus, with the same loss).
void Mirror::readyNeighbours(const QWidget& focused) const {
    const std::vector<QWidget*> ring = tabRing();
    const auto at = std::find(ring.begin(), ring.end(), &focused);
    if (at == ring.end()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    for (const int way : {1, -1}) {
        std::ptrdiff_t i = at - ring.begin();
        for (std::ptrdiff_t step = 1; step < n; ++step) {
            i = ((i + way) % n + n) % n;
            QWidget* w = ring[static_cast<std::size_t>(i)];
            if (!takesTab(*w)) {
                continue;
            }
            // Told only where the caret moves, or never was (a box never focused).
            if (auto* line = qobject_cast<QLineEdit*>(w); line != nullptr && !line->hasFocus()) {
                line->setCursorPosition(static_cast<int>(line->text().size()));
            }
            break;
        }
    }
}

bool Mirror::moveFocus(bool next) {
    const std::vector<QWidget*> ring = tabRing();
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    if (n == 0) {
        return false;
    }
    const auto at = std::find(ring.begin(), ring.end(), QApplication::focusWidget());
    std::ptrdiff_t i = at == ring.end() ? (next ? -1 : n) : at - ring.begin();
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        i = ((next ? i + 1 : i - 1) % n + n) % n;
        if (takesTab(*ring[static_cast<std::size_t>(i)])) {
            ring[static_cast<std::size_t>(i)]->setFocus(next ? Qt::TabFocusReason
                                                             : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool Mirror::focusNextPrev(bool next) {
    QWidget* focused = QApplication::focusWidget();
    // A focused control that no longer takes Tab is offered to the keeper first. If it accepts,
    // true is returned with the focus not moved here; otherwise the ring decides.
    if (focused != nullptr && !takesTab(*focused) && keeper_->lost(*focused)) {
        return true;
    }
    return moveFocus(next);
}

void Mirror::widgetShown(QWidget& widget) {
    keeper_->shown(widget);
}

const ScreenHost* Mirror::paneHolding(const QWidget& widget) const {
    for (const auto& [screen, h] : hosts_) {
        const QWidget* canvas = h->canvas();
        // The surface counts as holding itself, which isAncestorOf alone would not report.
        if (screen->kind() == ScreenKind::Child && canvas != nullptr &&
            (canvas == &widget || canvas->isAncestorOf(&widget))) {
            return h.get();
        }
    }
    return nullptr;
}

std::vector<QWidget*> Mirror::paneTabs(const QWidget& canvas) const {
    for (const auto& [screen, h] : hosts_) {
        if (screen->kind() == ScreenKind::Child && h->canvas() == &canvas) {
            return h->tabs();
        }
    }
    return {};
}

QWidget* Mirror::widget(const Element& element) const {
    const ScreenHost* h = host(element.screen());
    return h != nullptr ? h->widgetOf(element) : nullptr;
}

QWidget* Mirror::window(const Screen& screen) const {
    const ScreenHost* h = host(screen);
    return h != nullptr ? h->window() : nullptr;
}

QWidget* Mirror::canvas(const Screen& screen) const {
    const ScreenHost* h = host(screen);
    return h != nullptr ? h->canvas() : nullptr;
}

QMdiArea* Mirror::mdiArea() const {
    const ScreenHost* h = main_ != nullptr ? host(*main_) : nullptr;
    return h != nullptr ? h->mdiArea() : nullptr;
}

void Mirror::release() {
    held_ = false;
    std::vector<ElementWidget*> widgets;
    widgets.swap(heldWidgets_);
    for (ElementWidget* widget : widgets) {
        widget->showHeld();
    }
}

void Mirror::forgetHeld(ElementWidget& widget) {
    std::erase(heldWidgets_, &widget);
}

void endAsQuit(Game& game) {
    if (game.ended()) {
        return;
    }
    // Lives until the function returns, so all the unloads below happen within this one event.
    const Game::Event event(game);
    for (int id = 0; id < game.screenCount(); ++id) {
        game.Unload(id);
    }
}

}  // namespace corvalund::ui
