// The main window: navigation among the panes, the version label, the links and Quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/frm_hero.h"
#include "shell/frm_main1.h"
#include "tests/core/game_fixture.h"

namespace corvalund {
namespace {

using testing::GameFixture;

// The child panes that are loaded and visible, by name.
std::vector<std::string> shownPanes(const Corvalund& g) {
    // Looking screens up with loaded gives null for one that is not loaded, so asking what is
    // shown does not change what is loaded. The main window is visible too, but it is not of the
    // Child kind and stays out of the list. Names come back in order of screen id.
    std::vector<std::string> shown;
    for (int id = 0; id < kScreenCount; ++id) {
        const Screen* s = g.loaded(id);
        if (s != nullptr && s->kind() == ScreenKind::Child && s->visible()) {
            shown.push_back(s->name());
        }
    }
    return shown;
}

// Each label gets a game of its own, so its click is the first one, made while the research, map
// and hero panes are still not loaded. Comparing the whole list with a single name proves both
// that the pane is shown and that the one shown before, the overview, is hidden.
TEST(ShellNavigation, EachLabelShowsItsPaneAloneAndTheFirstClickLoadsTheRest) {
    const struct {
        const char* label;
        const char* pane;
    } cases[] = {
        {"lblOverview", "frmCorvalund"},
        {"lblPostage", "frmPostal"},
        {"lblFunding", "frmFundingc"},
        {"lblHere", "frmHero"},
        {"lblBuildings", "frmBuildingsc"},
        {"lblResearch", "frmResearch"},
        {"lblUnits", "frmUnitsc"},
        {"lblSpy", "frmSpy"},
        {"lblMap", "frmMap"},
        {"lblOptions", "frmOptionsc"},
        {"lblVersion", "frmCheat"},
    };
    for (const auto& c : cases) {
        GameFixture f;
        f.startGame();
        f.game.frmMain1().find(c.label)->click();
        EXPECT_EQ(shownPanes(f.game), std::vector<std::string>{c.pane}) << c.label;
        // Starting a game leaves these three out, so finding them here shows that the click loaded
        // them, whichever label it was.
        for (const int id : {kResearch, kMap, kHero}) {
            // The check has to stop the test on null, since the next lines use the pointer.
            ASSERT_NE(f.game.loaded(id), nullptr) << c.label;
            EXPECT_EQ(f.game.loaded(id)->top(), 0);
            EXPECT_EQ(f.game.loaded(id)->left(), 0);
        }
        // Clicking it again keeps the same pane in front.
        f.game.frmMain1().find(c.label)->click();
        EXPECT_EQ(shownPanes(f.game), std::vector<std::string>{c.pane}) << c.label;
    }
}

TEST(ShellNavigation, NavigationLabelsAndLinksCarryTheirLook) {
    GameFixture f;
    f.startGame();
    const FrmMain1& m = f.game.frmMain1();
    // Three labels, two that open panes and Quit, stand for the shared look of the navigation
    // column.
    for (const Label* nav : {&m.lblOverview, &m.lblHere, &m.lblQuit}) {
        EXPECT_EQ(nav->style().pointer, Pointer::Cross);
        EXPECT_FLOAT_EQ(nav->style().fontSize, 9.75F);
        EXPECT_TRUE(nav->style().bold);
    }
    EXPECT_EQ(m.lblHere.style().toolTip, "Funding");
    EXPECT_EQ(m.lblBug.style().toolTip, "Report bugs here. :-)");
    EXPECT_EQ(m.lblSite.style().pointer, Pointer::UpArrow);
    EXPECT_EQ(m.lblVersion.style().pointer, Pointer::ArrowHourglass);
    EXPECT_EQ(m.lblHelp.text(), "Tips: Coming soon!");
    // The size is compared before the panels are indexed from 0 to 3.
    EXPECT_EQ(m.StatusBar1.panelList().size(), 4U);
    EXPECT_EQ(m.StatusBar1.panelList()[1].kind, StatusBar::PanelKind::Date);
    EXPECT_EQ(m.StatusBar1.panelText(3), "Corvalund Single Player");
}

TEST(ShellLinks, OpenTheSiteAndItsForumPagesOnlyWhenASiteIsSet) {
    // The site is a setting handed to the fixture before the game exists; the forum addresses are
    // built by adding a path to it.
    Settings withSite;
    withSite.site = "https://corvalund.example.org";
    GameFixture f(withSite);
    f.startGame();
    for (const char* link : {"lblSite", "lblBug", "lblForum"}) {
        f.game.frmMain1().find(link)->click();
    }
    // The pages are listed in the order of the clicks: the site, the bug forum, then the forum's
    // front page. The whole list is compared, so a page opened twice would fail.
    EXPECT_EQ(f.platform.opened, (std::vector<std::string>{
                                     "https://corvalund.example.org",
                                     "https://corvalund.example.org/forum/index.php?s=&act=SF&f=4",
                                     "https://corvalund.example.org/forum/index.php"}));
    EXPECT_TRUE(f.platform.messages.empty());

    // A fixture made without settings has no site, and then the links do nothing at all: no page,
    // no message and no end of the program.
    GameFixture none;
    none.startGame();
    for (const char* link : {"lblSite", "lblBug", "lblForum"}) {
        none.game.frmMain1().find(link)->click();
    }
    EXPECT_TRUE(none.platform.opened.empty());
    EXPECT_TRUE(none.platform.messages.empty());
    EXPECT_FALSE(none.game.ended());
}

TEST(ShellQuit, UnloadsEveryScreenAndEndsTheProgramDuringARunningGame) {
    GameFixture f;
    f.startGame();
    // Without this click three screens would never have been loaded, and the check that they are
    // gone would prove nothing about unloading them.
    f.game.frmMain1().lblResearch.click();  // every pane loaded
    f.wait(5);
    f.game.frmMain1().lblQuit.click();
    EXPECT_TRUE(f.game.ended());
    for (int id = 0; id < kScreenCount; ++id) {
        EXPECT_EQ(f.game.loaded(id), nullptr) << f.game.screenName(id);
    }
    // Quit asks for no confirmation, even while the clock is running.
    EXPECT_TRUE(f.platform.messages.empty());
    // Ticking on after the end would reach a timer of an unloaded screen if one were still
    // registered.
    f.wait(5);  // no timer is left to tick
}

// The five buttons are clicked in turn on one pane, so the values checked afterwards would also
// show an effect that only adds up over several clicks.
TEST(ShellHero, TrainButtonsChangeNothing) {
    GameFixture f;
    f.startGame();
    f.game.frmMain1().lblHere.click();
    FrmHero& hero = f.game.frmHero();
    for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        hero.find(button)->click();
    }
    EXPECT_EQ(hero.find("Text3")->text(), "0");
    EXPECT_EQ(hero.find("lblLevel")->text(), "1");
    EXPECT_EQ(hero.find("lblBrief4")->text(), "Increases chance of hitting");
    EXPECT_EQ(hero.Frame1.text(), "Attack shit");
    // The hero pane is still the only one in front after the clicks.
    EXPECT_EQ(shownPanes(f.game), std::vector<std::string>{"frmHero"});
}

}  // namespace
}  // namespace corvalund
