// The time past Game Over: only the main window's clock ticks there, so a wait of any length
// is played in the same short time and leaves the game as a tick by tick replay does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/driver.h"

namespace corvalund::script {
namespace {

std::string played(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run(in, out, err, Options{1, 0}, Settings{}), kAllHeld) << err.str() << out.str();
    return out.str();
}

// A game of 0 seconds, over at its first tick, with panes open.
constexpr const char* kOver =
    "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
    "select frmGamestart.cmdDay 0\nclick frmGamestart.cmdStart\nwait 1\n"
    "click frmMain1.lblBuildings\nwait 300ms\n";

TEST(PastGameOver, ALongWaitLeavesTheGameAsEverySecondPlayedDoes) {
    std::string stepped = kOver;
    for (int s = 0; s < 7200; ++s) {
        stepped += "wait 1\n";
    }
    stepped += "wait 250ms\ndump\n";
    const std::string whole = played(std::string(kOver) + "wait 7200.25s\ndump\n");
    EXPECT_EQ(whole, played(stepped));
    EXPECT_NE(whole.find("frmMain1.StatusBar1.Panel1 02:00:01\n"), std::string::npos) << whole;
}

// A journal ending in `wait 366000d` held the window's start for 22 minutes.
TEST(PastGameOver, AWaitOfAThousandYearsIsPlayedAtOnce) {
    const std::string out = played(std::string(kOver) +
                                   "wait 366000d\nwait 2\nget frmMain1.StatusBar1.Panel1\n"
                                   "get frmMain1.lblRemaining\n");
    EXPECT_EQ(out, "00:00:03\nGame Over.\n");
}

// A game of 90 seconds with a job under way, played into its end by one wait and by a wait a
// second: the end, the history and the time of day come out the same.
TEST(PastGameOver, AWaitThatRunsIntoTheEndLeavesTheGameAsEverySecondPlayedDoes) {
    const std::string start =
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "select frmGamestart.cmdDay 0\nselect frmGamestart.cmdMin 1\n"
        "select frmGamestart.cmdSec 30\nclick frmGamestart.cmdStart\n"
        "click frmMain1.lblBuildings\ntype frmBuildingsc.txtHomes 3\n"
        "click frmBuildingsc.cmdOrderhomes\nwait 20500ms\n";
    const std::string end = "dump\nhistory\nevents\n";
    std::string stepped = start;
    for (int s = 0; s < 3600; ++s) {
        stepped += "wait 1\n";
    }
    const std::string whole = played(start + "wait 3600s\n" + end);
    EXPECT_EQ(whole, played(stepped + end));
    EXPECT_NE(whole.find("frmMain1.lblRemaining.Text Game Over.\n"), std::string::npos) << whole;
}

// `wait 366000d` after Start: the day of play is played, the thousand years after it are not.
TEST(PastGameOver, AThousandYearsAfterStartArePlayedAsTheDayOfPlay) {
    const std::string out = played(
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nwait 366000d\nget frmMain1.lblRemaining\n"
        "get frmMain1.StatusBar1.Panel1\n");
    EXPECT_EQ(out, "Game Over.\n00:00:00\n");
}

}  // namespace
}  // namespace corvalund::script
