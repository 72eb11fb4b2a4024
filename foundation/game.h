// The Game owns the screens. A reference to a screen that is not loaded loads it: a fresh
// screen with its design values, its design-on timers started, its Load handler run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/input.h"
#include "foundation/platform.h"
#include "foundation/realm_events.h"
#include "foundation/scheduler.h"
#include "foundation/screen.h"
#include "foundation/settings.h"

namespace corvalund {

// A front end's mirror of the whole game.
class GameView {
public:
    virtual ~GameView() = default;
    // A screen was created; its Load handler runs next.
    virtual void screenLoaded(Screen& screen) = 0;
    // A screen is being unloaded; drop every reference to it and its elements.
    virtual void screenUnloaded(Screen& screen) = 0;
    // No screen is loaded any more: the program ends.
    virtual void ended() = 0;
};

class Game {
public:
    using Factory = std::function<std::unique_ptr<Screen>(Game&)>;

    Game(Scheduler& scheduler, Platform& platform, Settings settings);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    virtual ~Game();

    // Registers a screen; its id is its place in the order of registration.
    int addScreen(std::string name, ScreenKind kind, Factory factory);

    // The screen, loading it first if it is not loaded. A reference made while the screen's
    // own Load handler runs reaches the same screen. A child pane loads the main window first.
    Screen& ref(int id);
    Screen& ref(std::string_view name);
    // The screen if it is loaded, else nullptr; never loads.
    [[nodiscard]] Screen* loaded(int id) const;
    [[nodiscard]] Screen* loaded(std::string_view name) const;
    // The main window if it is loaded, else nullptr; never loads.
    [[nodiscard]] Screen* mainWindow() const { return mainId_ < 0 ? nullptr : loaded(mainId_); }
    // -1 when there is no such screen.
    [[nodiscard]] int screenId(std::string_view name) const;
    [[nodiscard]] int screenCount() const { return static_cast<int>(slots_.size()); }
    [[nodiscard]] const std::string& screenName(int id) const { return slots_.at(id).name; }

    // A field by its address, screen and element name (loading the screen).
    Element& element(std::string_view screen, std::string_view name);

    void Show(int id);
    void Hide(int id);
    void Unload(int id);

    // Loads and shows the first screen: the program has started.
    void start(int firstScreen);
    // The program has ended: no screen is loaded any more.
    [[nodiscard]] bool ended() const { return ended_; }

    // Shows the box and returns once it is answered; ticks go on while it is open. Every box
    // the game shows refuses an order, and is told as a refusal before it opens.
    void messageBox(const std::string& text);
    [[nodiscard]] bool messageBoxOpen() const { return boxesOpen_ > 0; }
    void openUrl(const std::string& url);
    [[nodiscard]] std::string timeOfDay() const { return platform_.timeOfDay(); }
    // The platform's time of day was set (a game taken up again, a journal's `timeofday`):
    // whatever shows the time of day shows the new one at once, not after its next tick.
    virtual void timeOfDaySet() {}

    // The random source: uniform in [0, 1), reseeded from the platform's clock.
    void randomize();
    double rnd();

    [[nodiscard]] const Settings& settings() const { return settings_; }
    [[nodiscard]] Scheduler& scheduler() const { return scheduler_; }
    [[nodiscard]] Platform& platform() const { return platform_; }
    // Where every player action enters the game.
    [[nodiscard]] Input& input() { return input_; }
    // What happens in the realm, as the screens raise it.
    [[nodiscard]] RealmEvents& events() { return events_; }
    [[nodiscard]] const RealmEvents& events() const { return events_; }
    // The time of play has run out ("Game Over."): a fact of the game, not of its captions.
    [[nodiscard]] bool over() const { return events_.over(); }

    void setView(GameView* view) { view_ = view; }
    [[nodiscard]] GameView* view() const { return view_; }

    // Every player event and timer tick runs inside one: screens unloaded during it are
    // destroyed when the outermost one ends, and the end of the program is noticed then.
    class Event {
    public:
        explicit Event(Game& game);
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
        ~Event();

    private:
        Game& game_;
    };

private:
    // A watched game's checkpoints copy the state out and put it back (foundation/snapshot.h).
    friend struct SnapshotAccess;
    struct Slot {
        std::string name;
        ScreenKind kind;
        Factory factory;
        std::unique_ptr<Screen> screen;
    };

    void finishEvent();
    [[nodiscard]] bool anyLoaded() const;

    Scheduler& scheduler_;
    Platform& platform_;
    Settings settings_;
    std::vector<Slot> slots_;
    int mainId_ = -1;
    std::vector<std::unique_ptr<Screen>> unloaded_;
    int eventDepth_ = 0;
    int boxesOpen_ = 0;
    bool started_ = false;
    bool ended_ = false;
    GameView* view_ = nullptr;
    std::mt19937_64 random_;
    Input input_{*this};
    RealmEvents events_{scheduler_};
};

// Inline: a typed key opens several, one inside the other.
inline Game::Event::Event(Game& game) : game_(game) {
    ++game_.eventDepth_;
}

inline Game::Event::~Event() {
    if (--game_.eventDepth_ == 0) {
        game_.finishEvent();
    }
}

}  // namespace corvalund
