// Starting a game: the refusal of empty names, the choices copied into the other screens, the
// screens loaded on the way, and the overview and options panes it fills in.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "intel/frm_postal.h"
#include "intel/frm_spy.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "shell/frm_optionsc.h"
#include "tests/core/game_fixture.h"

namespace corvalund {
namespace {

using testing::GameFixture;

// Reads a field without loading its screen: "(not loaded)" when the screen is not loaded.
std::string peek(const Corvalund& game, int screen, const char* name) {
    // The screen accessors of the game are avoided here because a test that asks whether a screen
    // is loaded must not cause it to load.
    const Screen* s = game.loaded(screen);
    if (s == nullptr) {
        return "(not loaded)";
    }
    // A missing element gets its own text, so a failed comparison tells a wrong name from a screen
    // that was not loaded.
    const Element* e = s->find(name);
    return e == nullptr ? "(no element)" : e->text();
}

// Either name being empty is enough for a refusal, and both being empty still gives one message,
// not two.
TEST(ShellStart, RefusesAnEmptyRulerOrRealmAndChangesNothing) {
    const struct {
        const char* ruler;
        const char* realm;
    } cases[] = {{"", "Vale"}, {"Ann", ""}, {"", ""}};
    for (const auto& c : cases) {
        GameFixture f;
        // A choice other than the default 5000 is made first, so that a refusal which reset the
        // setup screen would be noticed.
        f.game.frmGamestart().cmbGold.select("25000");
        f.startGame(c.ruler, c.realm);
        ASSERT_EQ(f.platform.messages,
                  std::vector<std::string>{"You need to fill in all of the "
                                           "text boxes and have a valid time."});
        // The loop begins at kMain1 to pass over the setup screen, which has to stay; every other
        // screen must not even have been loaded.
        for (int id = kMain1; id < kScreenCount; ++id) {
            EXPECT_EQ(f.game.loaded(id), nullptr) << f.game.screenName(id);
        }
        FrmGamestart& setup = f.game.frmGamestart();
        EXPECT_TRUE(setup.loaded() && setup.visible());
        EXPECT_EQ(setup.txtRuler.text(), c.ruler);
        EXPECT_EQ(setup.txtRealm.text(), c.realm);
        EXPECT_EQ(setup.cmbGold.text(), "25000");
    }
}

// The defaults are one day, 5000 gold, 5000 mana and Easy. The employment figures are already
// worked out when the start returns: 20 people for 20 jobs, nobody unemployed, and a tenth of the
// 20 employed, 2, collecting.
TEST(ShellStart, DefaultGameFillsInTheRealm) {
    GameFixture f;
    f.startGame("Ann", "Vale");
    EXPECT_TRUE(f.platform.messages.empty());
    Corvalund& g = f.game;
    EXPECT_EQ(g.frmMain1().lblTimeleft.text(), "86400");
    EXPECT_EQ(g.frmMain1().lblGold.text(), "5000");
    EXPECT_EQ(g.frmMain1().lblMana.text(), "5000");
    EXPECT_EQ(g.frmMain1().lblJobless.text(), "0");
    EXPECT_TRUE(g.frmMain1().Timer1.running());
    EXPECT_EQ(g.frmMain1().lblVersion.text(), "v0.1.42");
    EXPECT_EQ(g.frmMain1().lblRemaining.text(), "Time Remaining");

    FrmCorvalund& o = g.frmCorvalund();
    EXPECT_EQ(o.frmOverview.text(), "Overview for Ann of Vale");
    EXPECT_EQ(o.lblDifficulty.text(), "Easy");
    EXPECT_EQ(o.lblPeople.text(), "20");
    EXPECT_EQ(o.lblJobs.text(), "20");
    EXPECT_EQ(o.lblEmployed.text(), "20");
    EXPECT_EQ(o.lblUnemployed.text(), "0");
    EXPECT_EQ(o.lblUnemploymentrate.text(), "0%");
    // Reading through peek also proves that the start itself loaded the funding pane.
    EXPECT_EQ(peek(g, kFundingc, "lblCollecting"), "2");

    EXPECT_EQ(g.frmOptionsc().txtRuler.text(), "Ann");
    EXPECT_EQ(g.frmOptionsc().txtRealm.text(), "Vale");
    EXPECT_EQ(g.frmOptionsc().cmbDiff.text(), "Easy");
}

// After the start the screens fall into three groups: the main window and the overview are
// visible, seven panes are loaded but hidden, and the setup screen and three panes are not loaded.
TEST(ShellStart, LeavesTheScreensLoadedAndShownAsAGameBegins) {
    GameFixture f;
    f.startGame();
    const Corvalund& g = f.game;
    EXPECT_EQ(g.loaded(kGamestart), nullptr);
    // These wait for the first click on a navigation label.
    for (const int id : {kResearch, kMap, kHero}) {
        EXPECT_EQ(g.loaded(id), nullptr) << g.screenName(id);
    }
    ASSERT_NE(g.loaded(kMain1), nullptr);
    EXPECT_TRUE(g.loaded(kMain1)->visible());
    ASSERT_NE(g.loaded(kCorvalund), nullptr);
    EXPECT_TRUE(g.loaded(kCorvalund)->visible());
    // The hidden panes already sit in the top left corner, so showing one later needs no move.
    for (const int id : {kSpy, kBuildingsc, kCheat, kUnitsc, kPostal, kOptionsc, kFundingc}) {
        ASSERT_NE(g.loaded(id), nullptr) << g.screenName(id);
        EXPECT_FALSE(g.loaded(id)->visible()) << g.screenName(id);
        EXPECT_EQ(g.loaded(id)->top(), 0);
        EXPECT_EQ(g.loaded(id)->left(), 0);
    }
    // The funding pane's income timer runs from its loading on.
    const auto* income = dynamic_cast<const TickTimer*>(g.loaded(kFundingc)->find("Timer1"));
    // The cast gives null both when the pane has no Timer1 and when that element is not a timer,
    // so this one check covers both.
    ASSERT_NE(income, nullptr);
    EXPECT_TRUE(income->running());
}

// Counts the screens a front end is told about as they load.
struct LoadCounter final : GameView {
    // A name enters the map with its first load, so a screen that never loads has no entry instead
    // of a zero.
    void screenLoaded(Screen& screen) override { ++loads[screen.name()]; }
    void screenUnloaded(Screen& screen) override { ++unloads[screen.name()]; }
    void ended() override {}
    std::map<std::string, int> loads;
    std::map<std::string, int> unloads;
};

// A front end keeps what it is told about, so a screen loaded a second time during the start would
// leave it with the first, outdated one. Whole maps are compared, which makes an extra screen fail
// as well as a repeated one.
TEST(ShellStart, LoadsEachScreenOnceSoNoFrontEndHoldsAStaleOne) {
    GameFixture f;
    LoadCounter counter;
    // The setup screen was loaded before the counter is attached, so only its unloading is
    // counted.
    f.game.setView(&counter);
    f.startGame();
    // The counter is declared after the fixture and destroyed before it, so the game must let go
    // of it here or would be left with a dangling pointer.
    f.game.setView(nullptr);
    const std::map<std::string, int> once = {
        {"frmMain1", 1},      {"frmCorvalund", 1}, {"frmSpy", 1},
        {"frmBuildingsc", 1}, {"frmCheat", 1},     {"frmUnitsc", 1},
        {"frmPostal", 1},     {"frmOptionsc", 1},  {"frmFundingc", 1}};
    EXPECT_EQ(counter.loads, once);
    EXPECT_EQ(counter.unloads, (std::map<std::string, int>{{"frmGamestart", 1}}));
}

// The length is stored in seconds: 10 days, 23 hours, 59 minutes and 59 seconds are 864000 + 82800
// + 3540 + 59 = 950399, and one of each unit gives 86400 + 3600 + 60 + 1 = 90061. Gold and mana
// differ in each case, so a swap of the two would show.
TEST(ShellStart, CopiesTheChosenLengthGoldManaAndDifficulty) {
    const struct {
        const char *day, *hour, *min, *sec, *gold, *mana, *diff, *seconds;
    } cases[] = {
        {"10", "23", "59", "59", "25000", "0", "Hard", "950399"},  // the longest game
        {"0", "0", "0", "0", "0", "25000", "Medium", "0"},         // accepted, over at once
        {"1", "1", "1", "1", "1000", "10000", "Easy", "90061"},
    };
    for (const auto& c : cases) {
        GameFixture f;
        FrmGamestart& setup = f.game.frmGamestart();
        setup.cmdDay.select(c.day);
        setup.cmdHour.select(c.hour);
        setup.cmdMin.select(c.min);
        setup.cmdSec.select(c.sec);
        setup.cmbGold.select(c.gold);
        setup.cmbMana.select(c.mana);
        setup.cmbDiff.select(c.diff);
        f.startGame();
        EXPECT_EQ(f.game.frmMain1().lblTimeleft.text(), c.seconds);
        EXPECT_EQ(f.game.frmMain1().lblGold.text(), c.gold);
        EXPECT_EQ(f.game.frmMain1().lblMana.text(), c.mana);
        EXPECT_EQ(f.game.frmCorvalund().lblDifficulty.text(), c.diff);
        // The difficulty is copied to two screens, the overview's label and the options list.
        EXPECT_EQ(f.game.frmOptionsc().cmbDiff.text(), c.diff);
    }
}

// The count with the first and last item pins down the ends of each list. Items are numbered from
// 0, so the last of the 60 minutes is item 59.
TEST(ShellStart, SetupListsHoldTheirItemsInOrderWithTheDefaultsSelected) {
    GameFixture f;
    FrmGamestart& s = f.game.frmGamestart();
    const struct {
        ListControl& list;
        int count;
        const char* first;
        const char* last;
        const char* selected;
    } lists[] = {
        {s.cmdDay, 11, "0", "10", "1"},         {s.cmdHour, 24, "0", "23", "0"},
        {s.cmdMin, 60, "0", "59", "0"},         {s.cmdSec, 60, "0", "59", "0"},
        {s.cmbGold, 5, "0", "25000", "5000"},   {s.cmbMana, 5, "0", "25000", "5000"},
        {s.cmbDiff, 3, "Easy", "Hard", "Easy"},
    };
    for (const auto& l : lists) {
        EXPECT_EQ(l.list.listCount(), l.count) << l.list.name();
        EXPECT_EQ(l.list.item(0), l.first) << l.list.name();
        EXPECT_EQ(l.list.item(l.count - 1), l.last) << l.list.name();
        EXPECT_EQ(l.list.text(), l.selected) << l.list.name();
    }
    // Addresses are compared: the default button has to be this very button, not one that looks
    // like it.
    EXPECT_EQ(s.defaultButton(), &s.cmdStart);
}

// The new name is inserted in order, not added at the end, and an equal name already there is
// neither replaced nor a reason to skip the insertion. The order is checked over the whole list,
// so a wrong place fails wherever it is.
TEST(ShellStart, PutsThePlayersRealmInItsSortedPlaceInTheThreeRealmLists) {
    GameFixture f;
    f.startGame("Ann", "Ashcroft");  // equal to a built-in realm: it stands there twice
    for (const ListControl* list :
         {&f.game.frmSpy().cmbRealm, &f.game.frmPostal().txtPRealm, &f.game.frmPostal().txtRealm}) {
        int count = 0;
        for (int i = 0; i < list->listCount(); ++i) {
            count += list->item(i) == "Ashcroft" ? 1 : 0;
            if (i > 0) {
                std::string a = list->item(i - 1);
                std::string b = list->item(i);
                // Copies of both names are lowered before comparing, since the lists are sorted
                // without regard to case.
                for (auto* t : {&a, &b}) {
                    for (char& ch : *t) {
                        // The inner cast is needed because tolower is undefined for a negative
                        // value, which a plain char can hold.
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    }
                }
                // Less or equal, because the two Ashcroft entries stand next to each other.
                EXPECT_LE(a, b) << list->name();
            }
        }
        EXPECT_EQ(count, 2) << list->name();
    }
}

// Only a truly empty name is refused: three spaces pass and are not trimmed, so the caption has
// five spaces in a row, the ruler's three and one on either side. The realm here has 25
// characters.
TEST(ShellStart, TakesBlankNamesAndKeepsALongRealmWhole) {
    GameFixture f;
    f.startGame("   ", "A realm of twenty-five ch");
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_EQ(f.game.frmCorvalund().frmOverview.text(),
              "Overview for     of A realm of twenty-five ch");
    // The hidden copy allows 15 typed characters, but a program's write is kept whole.
    EXPECT_EQ(f.game.frmOptionsc().txtRealm.text(), "A realm of twenty-five ch");
}

TEST(ShellStart, CancelEndsTheProgram) {
    GameFixture f;
    f.game.frmGamestart().cmdCancel.click();
    EXPECT_TRUE(f.game.ended());
    // The setup screen is included, so nothing stays loaded after Cancel.
    for (int id = 0; id < kScreenCount; ++id) {
        EXPECT_EQ(f.game.loaded(id), nullptr) << f.game.screenName(id);
    }
}

TEST(ShellOverview, OfficialMessageIsEightLinesEachEndingInCrLf) {
    GameFixture f;
    f.startGame();
    const TextBox& text = f.game.frmCorvalund().Text1;
    EXPECT_TRUE(text.isMultiLine());
    EXPECT_TRUE(text.isLocked());
    EXPECT_FALSE(text.style().border);
    EXPECT_FALSE(text.style().bold);
    std::vector<std::string> lines;
    std::string rest = text.text();
    // Each pass takes the text before the first line end and removes it together with the two
    // characters of that line end, so the search can start from the front again.
    for (auto at = rest.find("\r\n"); at != std::string::npos; at = rest.find("\r\n")) {
        lines.push_back(rest.substr(0, at));
        rest.erase(0, at + 2);
    }
    // Nothing may follow the last line end; a final line without one would be left over here.
    EXPECT_EQ(rest, "");
    // The test stops here on a wrong count, since the lines are indexed up to 7 below.
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[0],
              "Okay, there's a lot of changes that are coming soon. These might completely change "
              "the way the game is played but we ");
    EXPECT_EQ(lines[5],
              "survey mining areas. You then have to develope a mine. You can put a certain amount "
              "of miners in each mine. Should be ");
    EXPECT_EQ(lines[6], "cool.");
    EXPECT_EQ(lines[7], "More to come later!");
    for (const int blank : {0, 2, 4, 5}) {
        EXPECT_EQ(lines[blank].back(), ' ') << blank;
    }
    for (const int plain : {1, 3, 6, 7}) {
        EXPECT_NE(lines[plain].back(), ' ') << plain;
    }
}

// An empty ruler is accepted here, although starting a game with one is refused; the caption then
// has two spaces where the name would be. The realm has no part in the change, so "of Vale" stays
// in both cases.
TEST(ShellOptions, ChangeRenamesTheRulerAndSetsTheDifficultyButNeverTheRealm) {
    const struct {
        const char* ruler;
        const char* diff;
        const char* caption;
    } cases[] = {
        {"", "Hard", "Overview for  of Vale"},
        {"Bertram the Bold", "Medium", "Overview for Bertram the Bold of Vale"},
    };
    for (const auto& c : cases) {
        GameFixture f;
        f.startGame("Ann", "Vale");
        FrmOptionsc& options = f.game.frmOptionsc();
        options.txtRuler.setText(c.ruler);
        // Neither edit has an effect on the overview by itself; the values are taken over when
        // Change is clicked.
        options.cmbDiff.select(c.diff);
        options.cmdChange.click();
        EXPECT_EQ(f.game.frmCorvalund().frmOverview.text(), c.caption);
        EXPECT_EQ(f.game.frmCorvalund().lblDifficulty.text(), c.diff);
        EXPECT_EQ(options.txtRealm.text(), "Vale");
    }
}

}  // namespace
}  // namespace corvalund
