// The window's clock: the driver's virtual clock, moved by real time. Most cases give it a
// time source of their own, so that real time passes exactly as the test says.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/game.h"
#include "foundation/reach.h"
#include "foundation/screen.h"
#include "foundation/virtual_clock.h"
#include "tests/core/clock_probe.h"
#include "tests/core/game_fixture.h"
#include "ui/qt_platform.h"
#include "ui/real_time_clock.h"

namespace corvalund {

namespace ui {
// What the tests see and do inside the window's clock that the game never needs.
struct RealTimeClockProbe {
    // The wake-up that is pending, in ms from now, or -1.
    static int pendingWakeUp(const RealTimeClock& clock) {
        return clock.wake_.isActive() ? clock.wake_.remainingTime() : -1;
    }
    // Stands still: real time passing no longer moves the game.
    static void halt(RealTimeClock& clock) {
        clock.catchUp();
        clock.running_ = false;
        clock.wake_.stop();
    }
};
}  // namespace ui

namespace {

using ui::RealTimeClockProbe;

// Four timers of three intervals (two started together) and a button; every tick is logged
// with the time it ran at. The 300 ms timer switches the button off at its seventh tick.
class TickScreen final : public Screen {
public:
    TickScreen(Game& game, const Scheduler& clock, std::vector<std::string>& log)
        : Screen(game, "frmTick", ScreenKind::Setup, "Tick", 600, 600) {
        const auto logger = [&log, &clock, this](const char* name) {
            return [&log, &clock, this, name] {
                log.push_back(std::string(name) + "@" + std::to_string(now(clock)));
                if (std::string(name) == "C" && ++cTicks == 7) {
                    cmdGo.setEnabled(false);
                }
            };
        };
        TimerA.onTimer = logger("A");
        TimerB.onTimer = logger("B");
        TimerC.onTimer = logger("C");
        TimerD.onTimer = logger("D");
        cmdGo.onClick = [&log, &clock] { log.push_back("click@" + std::to_string(now(clock))); };
    }

    TickTimer& TimerA = addTimer("TimerA", true, 1000);
    TickTimer& TimerB = addTimer("TimerB", true, 1000);
    TickTimer& TimerC = addTimer("TimerC", true, 300);
    TickTimer& TimerD = addTimer("TimerD", true, 50);
    CommandButton& cmdGo = add<CommandButton>("cmdGo", nullptr, {0, 0, 600, 300});
    int cTicks = 0;

private:
    static std::int64_t now(const Scheduler& clock) {
        if (const auto* real = dynamic_cast<const ui::RealTimeClock*>(&clock)) {
            return real->now();
        }
        return static_cast<const VirtualClock&>(clock).now();
    }
};

struct TickGame {
    explicit TickGame(Scheduler& clock) : game(clock, platform, Settings{}) {
        game.addScreen("frmTick", ScreenKind::Setup, [&clock, this](Game& g) {
            return std::make_unique<TickScreen>(g, clock, log);
        });
    }
    TickScreen& screen() { return static_cast<TickScreen&>(game.ref(0)); }

    testing::TestPlatform platform;
    std::vector<std::string> log;
    Game game;
};

TEST(RealTimeClock, TicksAndActionsInTheDriversOrderWhateverTheWakeUps) {
    std::int64_t real = 1'000'000;
    ui::RealTimeClock window([&real] { return real; });
    VirtualClock driver;
    TickGame shown(window);
    TickGame replayed(driver);
    shown.game.input().setBeforeEach([&window] { window.catchUp(); });
    window.run();
    shown.game.start(0);
    replayed.game.start(0);

    // Real time passes in uneven steps, each woken up late or early; now and then the player
    // clicks between two wake-ups. The driver plays the same waits and clicks.
    std::mt19937 random(5);
    std::int64_t replayedUpTo = 0;
    for (int step = 0; step < 400; ++step) {
        real += std::uniform_int_distribution<int>(0, 170)(random);
        if (random() % 3 == 0) {
            shown.game.input().click(shown.screen().cmdGo);
            driver.advance(window.now() - replayedUpTo);
            replayedUpTo = window.now();
            if (whyUnreachable(replayed.screen().cmdGo, false) == nullptr) {
                replayed.game.input().click(replayed.screen().cmdGo);
            }
        } else {
            window.catchUp();
        }
        ASSERT_GE(RealTimeClockProbe::pendingWakeUp(window), 0);
    }
    driver.advance(window.now() - replayedUpTo);
    EXPECT_EQ(window.now(), real - 1'000'000);
    EXPECT_EQ(shown.log, replayed.log);
    // The clicks after the seventh tick of TimerC (at 2100 ms) were dropped, not played.
    EXPECT_FALSE(shown.screen().cmdGo.enabled());
    EXPECT_EQ(std::count_if(shown.log.begin(), shown.log.end(),
                            [](const std::string& s) { return s.rfind("click@", 0) == 0; }),
              std::count_if(replayed.log.begin(), replayed.log.end(),
                            [](const std::string& s) { return s.rfind("click@", 0) == 0; }));
    EXPECT_EQ(std::find(shown.log.begin(), shown.log.end(), "A@1000") -
                  std::find(shown.log.begin(), shown.log.end(), "B@1000"),
              -1);
}

TEST(RealTimeClock, StandsStillUntilItRunsAndWhenHalted) {
    std::int64_t real = 0;
    ui::RealTimeClock clock([&real] { return real; });
    TickGame run(clock);
    run.game.start(0);
    real = 5000;
    clock.catchUp();
    EXPECT_TRUE(run.log.empty());
    EXPECT_EQ(RealTimeClockProbe::pendingWakeUp(clock), -1);
    // A replay moves the virtual clock itself; real time counts from where it stops.
    clock.virtualClock().advance(1000);
    EXPECT_EQ(run.log.size(), 25U);
    clock.run();
    real = 6000;
    clock.catchUp();
    EXPECT_EQ(clock.now(), 2000);
    RealTimeClockProbe::halt(clock);
    real = 60000;
    clock.catchUp();
    EXPECT_EQ(clock.now(), 2000);
    EXPECT_EQ(RealTimeClockProbe::pendingWakeUp(clock), -1);
}

TEST(RealTimeClock, FollowsTheEventLoopAndStopsTimersFromTheirOwnTick) {
    ui::RealTimeClock clock;
    testing::TestPlatform platform;
    Game game(clock, platform, Settings{});
    int ticks = 0;
    struct Screen1 final : Screen {
        Screen1(Game& g, int& ticks) : Screen(g, "frmTick", ScreenKind::Setup, "Tick", 600, 600) {
            Timer1.onTimer = [this, &ticks] {
                // Its own completion switches it off, inside its own tick.
                if (++ticks == 3) {
                    Timer1.setEnabled(false);
                }
            };
        }
        TickTimer& Timer1 = addTimer("Timer1", true, 50);
    };
    game.addScreen("frmTick", ScreenKind::Setup,
                   [&ticks](Game& g) { return std::make_unique<Screen1>(g, ticks); });
    clock.run();
    game.start(0);
    auto& screen = static_cast<Screen1&>(game.ref(0));
    EXPECT_EQ(VirtualClockProbe::armedCount(clock.virtualClock()), 1U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(VirtualClockProbe::armedCount(clock.virtualClock()), 0U);
    EXPECT_EQ(RealTimeClockProbe::pendingWakeUp(clock), -1);

    // Interval 0 stops it without switching it off; a positive one starts it again.
    screen.Timer1.setEnabled(true);
    screen.Timer1.setInterval(0);
    EXPECT_EQ(VirtualClockProbe::armedCount(clock.virtualClock()), 0U);
    screen.Timer1.setInterval(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 5000));
    game.Unload(0);
    EXPECT_EQ(VirtualClockProbe::armedCount(clock.virtualClock()), 0U);
}

// A tick that shows a message box: the game goes on while it is open, and the handler that
// showed it carries on afterwards at the later time, as a journal replays it.
TEST(RealTimeClock, TimePassesWhileATicksMessageBoxIsOpen) {
    std::int64_t real = 0;
    ui::RealTimeClock clock([&real] { return real; });
    ui::QtPlatform platform(clock);
    Game game(clock, platform, Settings{});
    std::vector<std::string> log;
    struct Screen1 final : Screen {
        Screen1(Game& g, ui::RealTimeClock& clock, std::vector<std::string>& log)
            : Screen(g, "frmTick", ScreenKind::Setup, "Tick", 600, 600) {
            Timer1.onTimer = [&g, &clock, &log, this] {
                log.push_back("box@" + std::to_string(clock.now()));
                Timer1.setEnabled(false);
                g.messageBox("Done");
                log.push_back("after@" + std::to_string(clock.now()));
            };
            Timer2.onTimer = [&clock, &log] {
                log.push_back("tick@" + std::to_string(clock.now()));
            };
        }
        TickTimer& Timer1 = addTimer("Timer1", true, 1000);
        TickTimer& Timer2 = addTimer("Timer2", true, 400);
    };
    game.addScreen("frmTick", ScreenKind::Setup,
                   [&](Game& g) { return std::make_unique<Screen1>(g, clock, log); });
    clock.run();
    game.start(0);
    // While the box is open real time moves to 2500 ms; the clock wakes for its next tick
    // (200 ms of the event loop later) and catches up; then OK.
    QTimer::singleShot(0, [&] {
        real = 2500;
        QTimer::singleShot(400, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
    });
    real = 1000;
    clock.catchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"tick@400", "tick@800", "box@1000", "tick@1200",
                                             "tick@1600", "tick@2000", "tick@2400", "after@2500"}));
    EXPECT_EQ(clock.now(), 2500);
    // The same waits on the driver's clock, the box's time passing inside the tick.
    VirtualClock driver;
    testing::TestPlatform quiet;
    Game replay(driver, quiet, Settings{});
    std::vector<std::string> replayed;
    struct Screen2 final : Screen {
        Screen2(Game& g, VirtualClock& clock, std::vector<std::string>& log)
            : Screen(g, "frmTick", ScreenKind::Setup, "Tick", 600, 600) {
            Timer1.onTimer = [&clock, &log, this] {
                log.push_back("box@" + std::to_string(clock.now()));
                Timer1.setEnabled(false);
                clock.advance(1500);
                log.push_back("after@" + std::to_string(clock.now()));
            };
            Timer2.onTimer = [&clock, &log] {
                log.push_back("tick@" + std::to_string(clock.now()));
            };
        }
        TickTimer& Timer1 = addTimer("Timer1", true, 1000);
        TickTimer& Timer2 = addTimer("Timer2", true, 400);
    };
    replay.addScreen("frmTick", ScreenKind::Setup,
                     [&](Game& g) { return std::make_unique<Screen2>(g, driver, replayed); });
    replay.start(0);
    driver.advance(1000);
    EXPECT_EQ(replayed, log);
    EXPECT_EQ(driver.now(), 2500);
}

}  // namespace
}  // namespace corvalund
