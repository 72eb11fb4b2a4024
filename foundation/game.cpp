/*
 * Keeps the screens in a table indexed by id and builds one from its slot's factory when ref()
 * finds the slot empty. Show, Hide and element() go through ref(), so they can load a screen and
 * run its Load handler; loaded() merely looks. Unload empties the slot but parks the screen in
 * unloaded_, since its own handler may be on the call stack. When the outermost Event closes,
 * finishEvent() destroys the parked screens and, once the game has started, tells the view if no
 * slot holds a screen any more.
 */
#include "foundation/game.h"

#include <stdexcept>

namespace corvalund {

Game::Game(Scheduler& scheduler, Platform& platform, Settings settings)
    : scheduler_(scheduler), platform_(platform), settings_(std::move(settings)) {}

Game::~Game() {
    // Stop every timer before the screens go, so no scheduler holds a dangling timer.
    for (auto& slot : slots_) {
        if (slot.screen) {
            slot.screen->markUnloaded();
        }
    }
}

int Game::addScreen(std::string name, ScreenKind kind, Factory factory) {
    const int id = static_cast<int>(slots_.size());
    if (kind == ScreenKind::Main) {
        mainId_ = id;
    }
    slots_.push_back(Slot{std::move(name), kind, std::move(factory), nullptr});
    return id;
}

int Game::screenId(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Screen& Game::ref(int id) {
    // An id out of range, -1 included, throws std::out_of_range here. The reference into slots_ is
    // held while the factory runs, so a factory must not call addScreen, which may move the slots.
    Slot& slot = slots_.at(static_cast<std::size_t>(id));
    if (slot.screen) {
        return *slot.screen;
    }
    if (slot.kind == ScreenKind::Child && mainId_ >= 0 && !slots_[mainId_].screen) {
        ref(mainId_);
        // The main window's Load may have loaded this very pane on its way.
        if (slot.screen) {
            return *slot.screen;
        }
    }
    // The screen is in place before its Load handler runs, so that the handler (and anything
    // it calls) reaches this same screen.
    slot.screen = slot.factory(*this);
    // Refers to the screen itself and not to its slot: if Load unloads this screen the slot is
    // empty, yet within an Event the object lives on in unloaded_ and can still be returned.
    Screen& screen = *slot.screen;
    screen.setVisibleFlag(slot.kind == ScreenKind::Child);
    screen.markLoaded();
    if (view_ != nullptr) {
        view_->screenLoaded(screen);
    }
    screen.Load();
    return screen;
}

Screen& Game::ref(std::string_view name) {
    const int id = screenId(name);
    if (id < 0) {
        throw std::out_of_range("no screen " + std::string(name));
    }
    return ref(id);
}

Screen* Game::loaded(int id) const {
    return slots_.at(static_cast<std::size_t>(id)).screen.get();
}

Screen* Game::loaded(std::string_view name) const {
    const int id = screenId(name);
    return id < 0 ? nullptr : loaded(id);
}

Element& Game::element(std::string_view screen, std::string_view name) {
    Element* e = ref(screen).find(name);
    if (e == nullptr) {
        throw std::out_of_range("no element " + std::string(screen) + "." + std::string(name));
    }
    return *e;
}

void Game::Show(int id) {
    Screen& screen = ref(id);
    screen.setVisibleFlag(true);
    screen.notifyRaised();
}

void Game::Hide(int id) {
    // Hiding a screen that is not loaded loads it first, Load handler included.
    ref(id).setVisibleFlag(false);
}

void Game::Unload(int id) {
    Slot& slot = slots_.at(static_cast<std::size_t>(id));
    if (!slot.screen) {
        return;
    }
    if (slot.kind == ScreenKind::Main) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].kind == ScreenKind::Child) {
                Unload(static_cast<int>(i));
            }
        }
    }
    // Inside a running event this just deepens the count. Called outside one, it is the outermost
    // event, so the screen parked below is destroyed as this function returns.
    Game::Event event(*this);
    Screen& screen = *slot.screen;
    screen.markUnloaded();
    if (view_ != nullptr) {
        view_->screenUnloaded(screen);
    }
    // The view has just been told to drop this screen, which may live on until the event ends; a
    // handler still changing it must no longer reach the view.
    screen.setView(nullptr);
    for (Element* e : screen.elements()) {
        e->setView(nullptr);
    }
    // A handler of this very screen may still be running: destroy it when the event is over.
    unloaded_.push_back(std::move(slot.screen));
}

void Game::start(int firstScreen) {
    Game::Event event(*this);
    started_ = true;
    Show(firstScreen);
}

void Game::messageBox(const std::string& text) {
    // A count and not a flag, because ticks go on under an open box and may open another. The
    // destructor lowers it even when the platform's box throws.
    struct Open {
        int& count;
        explicit Open(int& c) : count(++c) {}
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        ~Open() { --count; }
    } open(boxesOpen_);
    RealmEvent refusal = realmEvent(EventKind::Refusal);
    refusal.detail = text;
    events_.raise(std::move(refusal));
    platform_.messageBox(text);
}

void Game::openUrl(const std::string& url) {
    platform_.openUrl(url);
}

void Game::randomize() {
    random_.seed(platform_.randomSeed());
}

double Game::rnd() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

bool Game::anyLoaded() const {
    for (const auto& slot : slots_) {
        if (slot.screen) {
            return true;
        }
    }
    return false;
}

void Game::finishEvent() {
    // Only an unload can end the program; most events unload nothing.
    if (unloaded_.empty()) {
        return;
    }
    unloaded_.clear();
    // Before start() an empty table is no ending, and ended_ keeps the view from being told twice.
    if (started_ && !ended_ && !anyLoaded()) {
        ended_ = true;
        if (view_ != nullptr) {
            view_->ended();
        }
    }
}

}  // namespace corvalund
