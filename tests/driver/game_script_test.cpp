// The driver on the real game: starting, leaving and the reach rules on its own screens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/driver.h"
#include "tests/driver/played.h"

namespace corvalund::script {
namespace {

// Runs short scripts through the real driver and checks what each run leaves behind: printed
// output, error text and status. The tests share play, which fixes the options and a site address,
// so that an opened link has a known prefix. Scripts that need a running game begin with kNames,
// because a start without names is refused. An expect line inside a script is judged by the driver
// and shows in the status, while the text the driver prints by itself is compared in the test.
Played play(const std::string& script) {
    return playScript(script, Options{1, 0}, Settings{"https://realm.example", std::nullopt});
}

constexpr const char* kNames =
    "type frmGamestart.txtRuler Aldric\ntype frmGamestart.txtRealm Norhold\n";

TEST(GameScript, EnterInTheRealmBoxStartsTheGame) {
    const Played r = play(std::string(kNames) +
                          "key frmGamestart.txtRealm Enter\nexpect msgbox none\n"
                          "expect frmGamestart.Loaded False\nexpect frmMain1.Visible True\n"
                          "expect frmMain1.lblGold 5000\ntype frmGamestart.txtRuler x\n");
    // The last type aims at a screen that closed when the game began. It is reported and passed
    // over, and the status below is still kAllHeld.
    EXPECT_EQ(r.out, "ignored: frmGamestart.txtRuler (not loaded)\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, kAllHeld);
}

TEST(GameScript, StartWithoutNamesIsRefusedInAMessageBox) {
    const Played r = play(
        "click frmGamestart.cmdStart\n"
        "expect msgbox You need to fill in all of the text boxes and have a valid time.\n"
        "expect frmGamestart.Visible True\nexpect frmMain1.Loaded False\n");
    EXPECT_EQ(r.out, "msgbox: You need to fill in all of the text boxes and have a valid time.\n");
    EXPECT_EQ(r.status, kAllHeld);
}

TEST(GameScript, HiddenPanesAreOutOfReachAndLinksArePrinted) {
    const Played r = play(std::string(kNames) +
                          "click frmGamestart.cmdStart\nclick frmSpy.cmdSpy\n"
                          "click frmMain1.lblForum\n");
    EXPECT_EQ(r.out,
              "ignored: frmSpy.cmdSpy (screen hidden)\n"
              "open: https://realm.example/forum/index.php\n");
    EXPECT_EQ(r.status, kAllHeld);
}

TEST(GameScript, CancelAndQuitEndTheProgram) {
    for (const std::string& leave :
         {std::string("click frmGamestart.cmdCancel\n"),
          std::string(kNames) + "click frmGamestart.cmdStart\nclick frmMain1.lblQuit\n"}) {
        // The added get touches a program that is already over: it is what brings the error text
        // and kScriptError, while leaving alone prints "ended".
        const Played r = play(leave + "get frmMain1.Loaded\n");
        EXPECT_EQ(r.out, "ended\n") << leave;
        EXPECT_NE(r.err.find("the program has ended"), std::string::npos) << leave;
        EXPECT_EQ(r.status, kScriptError) << leave;
    }
}

}  // namespace
}  // namespace corvalund::script
