// The element model: loading on first use, Show/Hide/Unload and timers, on a tiny game of three
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock_probe.h"
#include "foundation/countdown.h"
#include "foundation/game.h"
#include "foundation/pane.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "game_fixture.h"

namespace corvalund {
namespace {

using testing::TestPlatform;

// Holds the Load events of the screens in one list, so a test can check the order across screens
// as well as the number of loads.
struct Log {
    std::vector<std::string> events;
};

class MainScreen final : public Screen {
public:
    MainScreen(Game& game, Log& log)
        : Screen(game, "main", ScreenKind::Main, "Main", 9000, 6000), log_(log) {}
    void Load() override { log_.events.push_back("load main"); }
    Label& lblGold = add<Label>("lblGold", nullptr, {}).caption("5000");

private:
    // A reference to the fixture's Log, which has to outlive the screen.
    Log& log_;
};

// Its Load refers to itself and hides the other pane, as the overview's does.
class PaneA final : public Pane {
public:
    PaneA(Game& game, Log& log) : Pane(game, "paneA", "A", 6000, 4000), log_(log) {}
    void Load() override {
        Pane::Load();
        log_.events.push_back("load paneA");
        // Looks itself up by name while its own Load is still running. The game must already know
        // this object by then; building another here would run Load again and recurse.
        Screen& self = game().ref("paneA");
        sameDuringLoad = &self == this;
        static_cast<Label&>(*self.find("lblValue")).setText("written in Load");
        // paneB is not loaded at this point in the reference test, so Hide first loads it and runs
        // its Load. That is why "load paneB" follows "load paneA" in the log.
        game().Hide(game().screenId("paneB"));
    }
    Frame& frame = add<Frame>("frame", nullptr, {}).caption("Frame");
    // The frame is the container, so it has to be declared above the label: members are
    // initialised in declaration order, and &frame would otherwise point to an unbound reference.
    Label& lblValue = add<Label>("lblValue", &frame, {}).caption("design");
    bool sameDuringLoad = false;

private:
    Log& log_;
};

// Carries the two timers and a button whose handler unloads the screen the button stands on.
class PaneB final : public Pane {
public:
    PaneB(Game& game, Log& log) : Pane(game, "paneB", "B", 6000, 4000), log_(log) {
        Timer1.onTimer = [this] { ++ticks; };
        cmdQuit.onClick = [this] {
            // Unloading the main window from a handler of a pane it takes along.
            this->game().Unload(this->game().screenId("main"));
            // Touches a label of the pane that the line above has just unloaded. This holds only
            // if the game keeps the pane's memory until the click has returned.
            lblCount.setText("after unload");
        };
    }
    void Load() override {
        Pane::Load();
        log_.events.push_back("load paneB");
    }
    // The second argument is the enabled state at the start: Timer1 runs as soon as the pane is
    // loaded, Timer2 waits for setEnabled(true). Neither gets an Interval here, and the tests
    // count on 1000 ms.
    TickTimer& Timer1 = addTimer("Timer1", true);
    TickTimer& Timer2 = addTimer("Timer2", false);
    Label& lblCount = add<Label>("lblCount", nullptr, {}).caption("0");
    CommandButton& cmdQuit = add<CommandButton>("cmdQuit", nullptr, {}).caption("Quit");
    // Belongs to this one object, so a pane loaded again after an Unload counts from 0.
    int ticks = 0;

private:
    Log& log_;
};

// Copies the names instead of keeping the screens, because an unloaded screen may be gone when the
// test looks.
class EndWatch final : public GameView {
public:
    void screenLoaded(Screen& screen) override { loaded.push_back(screen.name()); }
    void screenUnloaded(Screen& screen) override { unloaded.push_back(screen.name()); }
    void ended() override { ++endings; }
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    // A counter and not a flag, so that an end told twice would show.
    int endings = 0;
};

// Registers three factories but loads nothing: a screen is built at its first reference. The ids
// are handed out by addScreen, and the factories pass the shared log on.
struct Model : ::testing::Test {
    Model() {
        mainId = game.addScreen("main", ScreenKind::Main,
                                [this](Game& g) { return std::make_unique<MainScreen>(g, log); });
        aId = game.addScreen("paneA", ScreenKind::Child,
                             [this](Game& g) { return std::make_unique<PaneA>(g, log); });
        bId = game.addScreen("paneB", ScreenKind::Child,
                             [this](Game& g) { return std::make_unique<PaneB>(g, log); });
        game.setView(&watch);
    }
    // Loads paneB if needed. After an Unload the next call returns a new object, so a reference
    // kept from before must not be used.
    PaneB& b() { return static_cast<PaneB&>(game.ref(bId)); }

    // Log, clock and platform stand above the game because members are destroyed in reverse order:
    // the game and its screens go while these three still exist.
    Log log;
    VirtualClock clock;
    TestPlatform platform;
    Game game{clock, platform, Settings{}};
    EndWatch watch;
    int mainId = 0;
    int aId = 0;
    int bId = 0;
};

TEST_F(Model, AReferenceLoadsTheMainWindowFirstThenThePaneOnce) {
    auto& a = static_cast<PaneA&>(game.ref(aId));
    EXPECT_EQ(log.events, (std::vector<std::string>{"load main", "load paneA", "load paneB"}));
    EXPECT_TRUE(a.sameDuringLoad);
    EXPECT_EQ(a.lblValue.text(), "written in Load");
    EXPECT_TRUE(a.visible());
    EXPECT_FALSE(game.loaded(mainId)->visible()) << "the main window shows only when asked";
    // Hide on a pane that was not loaded: loaded, its Load run, left hidden.
    EXPECT_FALSE(b().visible());
    game.ref(aId);
    game.Show(bId);
    EXPECT_EQ(log.events.size(), 3U) << "later references load nothing";
    EXPECT_TRUE(b().visible());
}

// The main window's Load touches a pane; the first reference to that pane loads the main
// window on its way and must then reach the pane the main window loaded, not build another.
TEST_F(Model, APaneLoadedByTheMainWindowsLoadIsBuiltOnce) {
    game.setView(nullptr);
    VirtualClock clock2;
    TestPlatform platform2;
    Game g{clock2, platform2, Settings{}};
    int loads = 0;
    // Filled in after Main's factory is registered. Main keeps a reference to it, so its Load sees
    // the real id; a copy taken too early would still be -1.
    int paneId = -1;
    class Main final : public Screen {
    public:
        Main(Game& game, int& pane)
            : Screen(game, "main", ScreenKind::Main, "Main", 100, 100), pane_(pane) {}
        void Load() override { game().Hide(pane_); }

    private:
        int& pane_;
    };
    g.addScreen("main", ScreenKind::Main,
                [&](Game& gg) { return std::make_unique<Main>(gg, paneId); });
    paneId = g.addScreen("pane", ScreenKind::Child, [&](Game& gg) {
        ++loads;
        return std::make_unique<Pane>(gg, "pane", "P", 100, 100);
    });
    Screen& pane = g.ref(paneId);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(&pane, g.loaded(paneId));
    EXPECT_FALSE(pane.visible()) << "the main window's Load hid it";
}

TEST_F(Model, UnloadDiscardsValuesStopsTimersAndTakesThePanesAlong) {
    b().lblCount.setText("7");
    // Timer1 has an Interval of 1000 ms, so 2000 ms give two ticks.
    clock.advance(2000);
    EXPECT_EQ(b().ticks, 2);
    game.Unload(bId);
    EXPECT_EQ(game.loaded(bId), nullptr);
    // Has to be asked before the next b(), which loads the pane again and with it starts a new
    // Timer1.
    EXPECT_EQ(VirtualClockProbe::armedCount(clock), 0U) << "an unloaded screen's timers stop";
    EXPECT_EQ(b().lblCount.text(), "0") << "loaded again, it starts from its design values";
    EXPECT_EQ(b().ticks, 0);
    // The first call removes the pane that the two checks above loaded again; the second finds
    // nothing.
    game.Unload(bId);
    game.Unload(bId);  // unloading what is not loaded does nothing
    // Brings paneB back, so that the main window has a loaded pane to take along.
    game.ref(bId);
    game.Unload(mainId);
    EXPECT_EQ(game.loaded(aId), nullptr);
    EXPECT_EQ(game.loaded(mainId), nullptr);
}

TEST_F(Model, TheProgramEndsWhenTheLastScreenGoesEvenFromItsOwnHandler) {
    game.start(mainId);
    // b() loads paneB beside the started main window. The click then unloads main from inside the
    // pane's handler, paneB goes first, main last, and with no screen left the program ends once.
    b().cmdQuit.click();  // runs on after its screen is unloaded; ASan watches the memory
    EXPECT_EQ(watch.endings, 1);
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(watch.unloaded.back(), "main") << "the panes go before the main window";
}

TEST_F(Model, TimerRules) {
    PaneB& pane = b();
    clock.advance(999);
    EXPECT_EQ(pane.ticks, 0) << "the first tick comes one Interval after the start";
    clock.advance(1);
    EXPECT_EQ(pane.ticks, 1);
    pane.Timer1.setInterval(0);
    clock.advance(5000);
    EXPECT_EQ(pane.ticks, 1) << "Interval 0 stops the ticks";
    EXPECT_TRUE(pane.Timer1.enabled()) << "without switching Enabled off";
    pane.Timer1.setInterval(1000);
    clock.advance(1000);
    EXPECT_EQ(pane.ticks, 2) << "a positive Interval resumes them";
    // 1000 ms at an Interval of 50 are 20 ticks, added to the 2 so far: 22.
    pane.Timer1.setInterval(50);
    clock.advance(1000);
    EXPECT_EQ(pane.ticks, 22);

    pane.Timer2.setInterval(0);
    pane.Timer2.setEnabled(true);
    EXPECT_FALSE(pane.Timer2.running()) << "switching on at Interval 0 starts nothing";
    // With Timer1 off, the 10000 ms below would have held 200 ticks at this Interval, yet the
    // count stays at 22.
    pane.Timer1.setEnabled(false);
    clock.advance(10000);
    EXPECT_EQ(pane.ticks, 22);
}

TEST_F(Model, TicksDueTogetherRunInTheOrderTheirTimersStarted) {
    PaneB& pane = b();
    std::vector<std::string> order;
    // Replaces the counting handler set by the pane's constructor, so ticks no longer moves in
    // this test.
    pane.Timer1.onTimer = [&] { order.push_back("Timer1"); };
    pane.Timer2.onTimer = [&] { order.push_back("Timer2"); };
    // Stops Timer1, which has been running since the pane was loaded. Both timers then start at
    // the same moment with 1000 ms, so they are due together at 1000 and 2000 and only the
    // starting order separates them.
    pane.Timer1.setInterval(0);
    pane.Timer2.setEnabled(true);
    pane.Timer1.setInterval(1000);  // restarted after Timer2, so it comes second
    clock.advance(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"Timer2", "Timer1", "Timer2", "Timer1"}));
}

TEST_F(Model, AHiddenFrameHidesWhatItHolds) {
    auto& a = static_cast<PaneA&>(game.ref(aId));
    EXPECT_TRUE(a.lblValue.shownWithContainers());
    // Two questions are kept apart here: visible() is the element's own flag,
    // shownWithContainers() also takes in the frame the label was added to.
    a.frame.setVisible(false);
    EXPECT_TRUE(a.lblValue.visible()) << "the label's own flag is untouched";
    EXPECT_FALSE(a.lblValue.shownWithContainers());
}

// ---- field rules ----------------------------------------------------------------------

}  // namespace
}  // namespace corvalund
