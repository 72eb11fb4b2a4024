// The game clock: the seconds left counted down and shown, the time of day, and the end of
// the game stopping the other timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/frm_buildingsc.h"
#include "funding/frm_fundingc.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/core/game_fixture.h"

namespace corvalund {
namespace {

using testing::GameFixture;

// The lists must be set before startGame, because starting turns the chosen length into the
// seconds that the clock counts down. Each argument has to be the text of an item in its list.
void startLasting(GameFixture& f, const char* day, const char* hour, const char* min,
                  const char* sec) {
    FrmGamestart& setup = f.game.frmGamestart();
    setup.cmdDay.select(day);
    setup.cmdHour.select(hour);
    setup.cmdMin.select(min);
    setup.cmdSec.select(sec);
    f.startGame();
}

// One day is 86400 seconds, so the first tick leaves 86399, shown as 0d23h59m59s. Tick 86400
// reaches zero and still shows a remaining time; only the tick after it says Game Over. A game of
// no length is therefore over on its first tick, and before any tick the label keeps its starting
// caption.
TEST(ShellClock, ShowsTheTimeLeftAfterEachTick) {
    const struct {
        const char *day, *hour, *min, *sec;
        int ticks;
        const char* shown;
    } cases[] = {
        {"1", "0", "0", "0", 0, "Time Remaining"},
        {"1", "0", "0", "0", 1, "0d23h59m59s remaining."},
        {"1", "0", "0", "0", 86400, "0d0h0m0s remaining."},
        {"1", "0", "0", "0", 86401, "Game Over."},
        {"1", "1", "1", "1", 1, "1d1h1m0s remaining."},
        {"10", "23", "59", "59", 1, "10d23h59m58s remaining."},
        {"0", "1", "0", "0", 61, "0d0h58m59s remaining."},
        {"0", "0", "0", "0", 1, "Game Over."},
    };
    for (const auto& c : cases) {
        GameFixture f;
        startLasting(f, c.day, c.hour, c.min, c.sec);
        f.wait(c.ticks);
        EXPECT_EQ(f.game.frmMain1().lblRemaining.text(), c.shown) << c.ticks;
    }
}

// 6 days, 23 hours and 5 seconds are 518400 + 82800 + 5 = 601205 seconds, and one tick leaves
// 601204. The parts are stored with their letter attached, so code that reads these labels gets
// "6d" and not a bare number.
TEST(ShellClock, KeepsItsScratchCellsAsNumberAndLetter) {
    GameFixture f;
    startLasting(f, "6", "23", "0", "5");
    f.wait(1);
    const FrmMain1& m = f.game.frmMain1();
    EXPECT_EQ(m.lblTimeleft.text(), "601204");
    EXPECT_EQ(m.lblintense.text(), "6d");
    EXPECT_EQ(m.lblhours.text(), "23h");
    EXPECT_EQ(m.lblMinute.text(), "0m");
    EXPECT_EQ(m.lblSec.text(), "4s");
    EXPECT_FALSE(m.lblTimeleft.visible());
}

TEST(ShellClock, WritesTheTimeOfDayEveryTickAlsoAfterTheEnd) {
    GameFixture f;
    startLasting(f, "0", "0", "0", "1");
    // The panel stays empty until the first tick writes it; starting the game does not.
    EXPECT_EQ(f.game.frmMain1().StatusBar1.panelText(1), "");
    f.platform.time = "09:05:30";
    f.wait(1);
    EXPECT_EQ(f.game.frmMain1().StatusBar1.panelText(1), "09:05:30");
    f.platform.time = "09:05:32";
    // The game lasts one second: the first tick reached zero, the second ends the game, and the
    // third still has to write the time.
    f.wait(2);
    EXPECT_EQ(f.game.frmMain1().lblRemaining.text(), "Game Over.");
    EXPECT_EQ(f.game.frmMain1().StatusBar1.panelText(1), "09:05:32");
}

// The six job and income timers the end of the game stops.
std::vector<TickTimer*> otherTimers(Corvalund& g) {
    // The main window's own Timer1 is left out because it must go on running. The pointers refer
    // to timers inside the screens, so they are good only while the game and those screens exist.
    return {&g.frmFundingc().Timer1, &g.frmFundingc().Timer2,   &g.frmUnitsc().Timer1,
            &g.frmUnitsc().Timer2,   &g.frmBuildingsc().Timer2, &g.frmSpy().Timer2};
}

TEST(ShellClock, GameOverStopsTheOtherTimersOnThatTickAndEveryLaterOne) {
    GameFixture f;
    // With no time at all the very first tick ends the game, before the other timers have done
    // anything.
    startLasting(f, "0", "0", "0", "0");
    const auto timers = otherTimers(f.game);
    f.wait(1);
    EXPECT_EQ(f.game.frmMain1().lblRemaining.text(), "Game Over.");
    for (const TickTimer* t : timers) {
        EXPECT_EQ(t->interval(), 0) << t->screen().name() << "." << t->name();
        EXPECT_FALSE(t->running());
    }
    // The income timer stopped before its first payment: no gold arrives.
    f.wait(120);
    EXPECT_EQ(f.game.frmMain1().lblGold.text(), "5000");
    EXPECT_EQ(f.game.frmMain1().lblMana.text(), "5000");

    // A timer set going again is stopped by the next tick.
    for (TickTimer* t : timers) {
        // This puts every stopped timer back to work, as a later action in the game might.
        t->setInterval(1000);
    }
    f.wait(1);
    for (const TickTimer* t : timers) {
        EXPECT_EQ(t->interval(), 0) << t->screen().name() << "." << t->name();
    }
    // The clock survives the end of the game, which is what lets it stop timers that are restarted
    // afterwards.
    EXPECT_TRUE(f.game.frmMain1().Timer1.running());
}

}  // namespace
}  // namespace corvalund
