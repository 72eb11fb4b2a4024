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

}  // namespace
}  // namespace corvalund::script
