// The buildings pane: homes, workplaces with their construction, and the unit buildings with
// the unit boxes they open, played on a whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/frm_buildingsc.h"
#include "funding/frm_fundingc.h"
#include "game_fixture.h"
#include "military/frm_unitsc.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"

namespace corvalund::testing {
namespace {

// Plays orders on a running game and reads their effects on several panes. The fixture starts a
// game and opens the buildings pane from the main one; a test then sets the gold label, types into
// boxes, clicks and compares texts. The gold label is the purse itself, so writing to it changes
// what an order can pay. Typing raises the key releases that price the workplaces, while
// construction advances only with wait. The expected figures build on a start of 5000 gold, 2
// homes, 20 people and 20 jobs.
struct Buildings : GameFixture {
    Buildings() {
        startGame("Aldric", "Vessany");
        game.frmMain1().lblBuildings.click();
    }
    FrmBuildingsc& pane() { return game.frmBuildingsc(); }
    Label& gold() { return game.frmMain1().lblGold; }
    // The name must belong to a TextBox on this pane, since neither the lookup nor the cast is
    // checked.
    TextBox& box(std::string_view name) { return static_cast<TextBox&>(*pane().find(name)); }
    Element& field(std::string_view name) { return *pane().find(name); }
    // Typing adds to what the box already holds. A paid order empties the box, so orders can
    // follow each other, but a refused one leaves its digits behind.
    void orderHomes(std::string_view n) {
        type(pane().txtHomes, n);
        pane().cmdOrderhomes.click();
    }
    // Messages pile up over a test, so a later check has to count the earlier ones too.
    [[nodiscard]] const std::vector<std::string>& messages() const { return platform.messages; }
};

// Homes

TEST(Homes, TenHomesFromTheStart) {
    Buildings b;
    b.gold().setText("25000");
    // Ten homes at the starting price of 1000 take 10000 of the 25000 gold.
    b.orderHomes("10");
    FrmBuildingsc& p = b.pane();
    FrmCorvalund& overview = b.game.frmCorvalund();
    EXPECT_TRUE(b.messages().empty());
    EXPECT_EQ(b.gold().text(), "15000");
    EXPECT_EQ(p.lblHomes.text(), "12");
    // The price of the next order is 1000 plus 50 for each home now owned: 1000 + 12 * 50.
    EXPECT_EQ(p.txtCostph.text(), "1600");
    // Ten people live in each home, so 12 homes give 120; with 20 jobs, 100 of them are without
    // one.
    EXPECT_EQ(p.lblPeople.text(), "120");
    EXPECT_EQ(b.game.frmFundingc().lblPeople.text(), "120");
    EXPECT_EQ(overview.lblPeople.text(), "120");
    EXPECT_EQ(overview.lblJobs.text(), "20");
    EXPECT_EQ(overview.lblUnemployed.text(), "100");
    EXPECT_EQ(b.game.frmMain1().lblJobless.text(), "100");
    EXPECT_EQ(overview.lblEmployed.text(), "20");
    EXPECT_EQ(b.game.frmFundingc().lblCollecting.text(), "2");
    // 100 of 120 is 83.3 percent, shown without its fraction.
    EXPECT_EQ(overview.lblUnemploymentrate.text(), "83%");
    EXPECT_EQ(p.txtHomes.text(), "");
    // The order updates labels on the funding pane but must not bring that pane forward.
    EXPECT_FALSE(b.game.frmFundingc().visible());
    EXPECT_TRUE(p.visible());
}

TEST(Homes, TheOrderIsCappedAtFiftyOnKeyRelease) {
    Buildings b;
    // 7 alone is within the limit; the 5 makes it 75, which the key release cuts to 50.
    Buildings::type(b.pane().txtHomes, "75");
    EXPECT_EQ(b.pane().txtHomes.text(), "50");
    Buildings::type(b.pane().txtHomes, "9");  // two characters at most
    EXPECT_EQ(b.pane().txtHomes.text(), "50");
}

TEST(Homes, RefusedWhenTheGoldFallsShort) {
    struct Case {
        const char* gold;
        const char* homes;
    };
    // Each purse is one gold short: 999 of 1000, 9999 of 10000, and -1 of 0, so negative gold
    // refuses even an empty order.
    for (const Case& c : {Case{"999", "1"}, Case{"9999", "10"}, Case{"-1", ""}}) {
        // Each case needs its own game, because a refusal leaves both its message and the text in
        // the box.
        Buildings b;
        b.gold().setText(c.gold);
        b.orderHomes(c.homes);
        EXPECT_EQ(b.messages(), std::vector<std::string>{"You have insufficent funds."})
            << c.homes << " homes with " << c.gold;
        EXPECT_EQ(b.gold().text(), c.gold);
        EXPECT_EQ(b.pane().lblHomes.text(), "2");
        EXPECT_EQ(b.pane().txtCostph.text(), "1000");
        EXPECT_EQ(b.pane().txtHomes.text(), c.homes) << "the box keeps its text";
        EXPECT_EQ(b.game.frmCorvalund().lblPeople.text(), "20");
    }
}

TEST(Homes, GoldExactlyEqualToThePriceIsEnough) {
    Buildings b;
    b.orderHomes("5");  // 5000 gold at the start, 1000 a home
    EXPECT_TRUE(b.messages().empty());
    EXPECT_EQ(b.gold().text(), "0");
    EXPECT_EQ(b.pane().lblHomes.text(), "7");
}

TEST(Homes, AnEmptyOrderOnlyRederivesThePrice) {
    Buildings b;
    b.orderHomes("");
    EXPECT_TRUE(b.messages().empty());
    EXPECT_EQ(b.gold().text(), "5000");
    EXPECT_EQ(b.pane().lblHomes.text(), "2");
    // 1000 + 2 * 50: the opening price of 1000 is not what the formula gives for two homes, so an
    // order of none still moves it.
    EXPECT_EQ(b.pane().txtCostph.text(), "1100");
    EXPECT_EQ(b.game.frmCorvalund().lblPeople.text(), "20");
    EXPECT_EQ(b.game.frmCorvalund().lblUnemploymentrate.text(), "0%");
}

TEST(Homes, FiftyAtOnceCostLessThanFiftyOneByOne) {
    Buildings together;
    together.gold().setText("200000");
    // The whole order is charged at the price shown before it, 50 * 1000, and the price is worked
    // out again only afterwards.
    together.orderHomes("50");
    EXPECT_EQ(together.gold().text(), "150000");
    EXPECT_EQ(together.pane().lblHomes.text(), "52");
    EXPECT_EQ(together.pane().txtCostph.text(), "3600");
    EXPECT_EQ(together.game.frmCorvalund().lblPeople.text(), "520");

    Buildings single;
    single.gold().setText("200000");
    for (int i = 0; i < 50; ++i) {
        // The first order leaves three homes, so the second already costs 1150 and 1100 is never
        // charged. The 49 orders from 1150 to 3550 average 2350, which makes 115150 on top of the
        // first 1000.
        single.orderHomes("1");
    }
    EXPECT_EQ(single.gold().text(), "83850") << "1000, then 1150 up to 3550: 116150";
    EXPECT_EQ(single.pane().lblHomes.text(), "52");
    EXPECT_EQ(single.pane().txtCostph.text(), "3600");
    EXPECT_EQ(single.game.frmCorvalund().lblPeople.text(), "520");
}

// Workplaces

struct Place {
    const char* box;
    const char* owned;
    // Gold for one place; one of each comes to 295000.
    int cost;
    // Jobs that one finished place adds to lblMisc on the overview; one of each adds 320.
    int employs;
};
// The price list as the pane must show and charge it, in screen order.
constexpr Place kPlaces[] = {
    {"txtSchool", "lblSchool", 15000, 20},    {"txtFarm", "lblFarm", 10000, 10},
    {"txtFishery", "lblFishery", 20000, 20},  {"txtGranary", "lblGranary", 5000, 5},
    {"txtHealth", "lblHealth", 60000, 40},    {"txtFirehouse", "lblFirehouse", 10000, 5},
    {"txtFactory", "lblFactory", 20000, 30},  {"txtMarket", "lblMarket", 15000, 50},
    {"txtTheatre", "lblTheatre", 80000, 100}, {"txtShop", "lblShop", 10000, 10},
    {"txtTavern", "lblTavern", 20000, 20},    {"txtInn", "lblInn", 30000, 10},
};

TEST(Workplaces, EachBoxPricesItsPlaceAsTyped) {
    // Each place gets a fresh game, so that no other box adds to the total.
    for (const Place& place : kPlaces) {
        Buildings b;
        FrmBuildingsc& p = b.pane();
        b.gold().setText(std::to_string(place.cost));  // exactly enough
        Buildings::type(b.box(place.box), "1");
        EXPECT_EQ(p.txtGoldcost.text(),
                  "The total cost is " + std::to_string(place.cost) + " gold.")
            << place.box;
        EXPECT_TRUE(p.cmdWorkbuild.enabled()) << place.box;
        Buildings::type(b.box(place.box), "0");  // ten of them
        EXPECT_EQ(p.txtGoldcost.text(), "The total cost exceeds your gold levels.") << place.box;
        EXPECT_FALSE(p.cmdWorkbuild.enabled()) << place.box;
        // Backspace turns 10 into 1 again, which costs exactly the gold held. The check on key
        // release therefore has to enable the button as well as disable it.
        Buildings::type(b.box(place.box), "\b");
        EXPECT_TRUE(p.cmdWorkbuild.enabled()) << "a later key release allows it again";
    }
}

TEST(Workplaces, OneOfEachIsBuiltAfter121Seconds) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    b.gold().setText("1000000");
    for (const Place& place : kPlaces) {
        Buildings::type(b.box(place.box), "1");
    }
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost is 295000 gold.");
    p.cmdWorkbuild.click();
    // The gold leaves at the click, 1000000 - 295000, while the jobs wait for the completion.
    EXPECT_EQ(b.gold().text(), "705000");
    EXPECT_FALSE(p.frmWork.visible());
    EXPECT_TRUE(p.frmBuilding.visible());
    EXPECT_FALSE(p.cmdWorkbuild.enabled());
    // After 120 ticks the count stands at zero, but the job completes on the tick after that, so
    // no jobs have been added yet.
    b.wait(120);
    EXPECT_EQ(p.lblRemain.text(), "0 seconds remaining.");
    EXPECT_EQ(p.lblPercent.text(), "100%");
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "0");
    b.wait(1);
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "320");
    // The 20 jobs of the start plus the 320 of the new places. Employment is limited by the 20
    // people, so the other 320 jobs stay unfilled.
    EXPECT_EQ(b.game.frmCorvalund().lblJobs.text(), "340");
    EXPECT_EQ(b.game.frmCorvalund().lblEmployed.text(), "20") << "more jobs than people";
    EXPECT_EQ(b.game.frmCorvalund().lblUnemployed.text(), "0");
    for (const Place& place : kPlaces) {
        EXPECT_EQ(b.field(place.owned).text(), "1") << place.owned;
        EXPECT_EQ(b.box(place.box).text(), "") << place.box;
    }
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost is 0 gold.");
    EXPECT_TRUE(p.cmdWorkbuild.enabled());
    EXPECT_TRUE(p.frmWork.visible());
    EXPECT_FALSE(p.frmBuilding.visible());
    EXPECT_EQ(p.lblRemain.text(), "Done.");
}

TEST(Workplaces, TwoFarmsAndATheatreFinishWhileAnotherPaneIsShown) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    b.gold().setText("100000");
    Buildings::type(b.box("txtFarm"), "2");
    Buildings::type(b.box("txtTheatre"), "1");
    // 2 * 10000 for the farms and 80000 for the theatre use up the gold to the last coin.
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost is 100000 gold.");
    p.cmdWorkbuild.click();
    EXPECT_EQ(b.gold().text(), "0");
    b.game.frmMain1().lblOverview.click();
    ASSERT_FALSE(p.visible());
    b.wait(60);
    EXPECT_EQ(p.lblPercent.text(), "50%") << "counting on a hidden pane";
    b.wait(61);
    // The jobs follow the number ordered: 2 * 10 for the farms and 100 for the theatre.
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "120");
    EXPECT_EQ(b.field("lblFarm").text(), "2");
    EXPECT_EQ(b.field("lblTheatre").text(), "1");
    EXPECT_EQ(b.field("lblSchool").text(), "0");
    EXPECT_EQ(b.box("txtFarm").text(), "");
    EXPECT_FALSE(p.visible()) << "the completion does not bring the pane forward";
}

TEST(Workplaces, AnEmptyOrderRunsAndAddsNothing) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    ASSERT_TRUE(p.cmdWorkbuild.enabled());
    p.cmdWorkbuild.click();
    EXPECT_EQ(b.gold().text(), "5000");
    EXPECT_TRUE(p.Timer2.running());
    // An order of nothing costs nothing but still takes the full 120 ticks and the one after zero.
    b.wait(121);
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost is 0 gold.");
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "0");
    // A second job on the panel shows "Done." until its first tick.
    p.cmdWorkbuild.click();
    EXPECT_EQ(p.lblRemain.text(), "Done.");
    b.wait(1);
    EXPECT_EQ(p.lblRemain.text(), "119 seconds remaining.");
}

TEST(Workplaces, AnOrderOnStaleChecksIsRefusedAtTheClick) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    b.gold().setText("25000");
    Buildings::type(b.box("txtSchool"), "1");
    ASSERT_TRUE(p.cmdWorkbuild.enabled());
    b.orderHomes("15");  // 15000 gold gone after the key release: 10000 left
    // The click prices the boxes again with the gold of that moment: the school costs 15000 and
    // only 10000 is left, so nothing is charged and the order stays in its box.
    p.cmdWorkbuild.click();
    EXPECT_EQ(b.gold().text(), "10000");
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost exceeds your gold levels.");
    EXPECT_FALSE(p.cmdWorkbuild.enabled());
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_TRUE(p.frmWork.visible());
    EXPECT_EQ(b.box("txtSchool").text(), "1");

    // A paste raises no key release, so Build still shows the state of the last one.
    Buildings::type(b.box("txtSchool"), "\b");
    ASSERT_TRUE(p.cmdWorkbuild.enabled());
    // Two farms cost 20000 against 10000 gold. Only the check at the click can notice, as the
    // button is still enabled.
    ASSERT_TRUE(b.box("txtFarm").paste("2"));
    p.cmdWorkbuild.click();
    EXPECT_EQ(b.gold().text(), "10000");
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_EQ(p.txtGoldcost.text(), "The total cost exceeds your gold levels.");
}

// Unit buildings

TEST(UnitBuildings, TwentyThousandGoldExactly) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    b.gold().setText("19999");
    p.cmdTC.click();
    EXPECT_EQ(b.messages(), std::vector<std::string>{"Sorry, you do not have sufficent gold."});
    EXPECT_EQ(b.gold().text(), "19999");
    EXPECT_EQ(p.cmdTC.text(), "Build");
    EXPECT_TRUE(p.cmdTC.enabled());
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "0");

    b.gold().setText("20000");
    p.cmdTC.click();
    // The one message is the earlier refusal; a purchase that succeeds adds none.
    EXPECT_EQ(b.messages().size(), 1U);
    EXPECT_EQ(b.gold().text(), "0");
    EXPECT_EQ(p.cmdTC.text(), "Done");
    EXPECT_FALSE(p.cmdTC.enabled());
    FrmCorvalund& overview = b.game.frmCorvalund();
    // 15 new jobs and the 20 of the start make 35, but there are only 20 people, so all of them
    // are employed and the rate is zero.
    EXPECT_EQ(overview.lblMisc.text(), "15");
    EXPECT_EQ(overview.lblJobs.text(), "35");
    EXPECT_EQ(overview.lblUnemployed.text(), "0");
    EXPECT_EQ(overview.lblEmployed.text(), "20");
    EXPECT_EQ(overview.lblUnemploymentrate.text(), "0%");
}

TEST(UnitBuildings, AllSevenAdd75JobsFor140000Gold) {
    Buildings b;
    FrmBuildingsc& p = b.pane();
    // Seven buildings at 20000 each, so the last purchase empties the purse.
    b.gold().setText("140000");
    for (CommandButton* button :
         {&p.cmdTC, &p.cmdSS, &p.cmdAS, &p.cmdBS, &p.cmdCB, &p.cmdML, &p.cmdSR}) {
        button->click();
        EXPECT_EQ(button->text(), "Done") << button->name();
    }
    EXPECT_TRUE(b.messages().empty());
    EXPECT_EQ(b.gold().text(), "0");
    // The Training Center brings 15 of these jobs and the other six buildings the remaining 60.
    EXPECT_EQ(b.game.frmCorvalund().lblMisc.text(), "75");
    EXPECT_EQ(b.game.frmCorvalund().lblJobs.text(), "95");
}

// The boxes each building opens on the military pane.
struct Opens {
    const char* button;
    std::vector<const char*> boxes;
};
// The Training Center has no entry because it opens no boxes of its own, only those of weapon
// buildings. A static table is built once, on the first call, so returning a reference to it is
// valid.
const std::vector<Opens>& opens() {
    static const std::vector<Opens> table = {
        {"cmdSS",
         {"txtDarksl", "txtDragonkn", "txtForestclo", "txtSwampbi", "txtMinoapa", "txtMinokn"}},
        {"cmdAS", {"txtCavg", "txtDwarfra", "txtStarsli", "txtOlymp", "txtMountkl", "txtMinowar"}},
        {"cmdBS", {"txtScout", "txtFreelan", "txtOrcarc", "txtOrcearc"}},
        {"cmdCB", {"txtBlackpal", "txtDwarpal", "txtElivae", "txtSwilt"}},
        {"cmdML", {"txtGrandma", "txtYoungapp", "txtDarkre", "txtGreatwi"}},
        {"cmdSR", {"txtBehemo", "txtGhoul", "txtGypsy", "txtNecro", "txtReigth", "txtWolf"}},
    };
    return table;
}

struct Unlocking : Buildings {
    // Enough for all seven buildings at 20000, so a box that stays shut is never due to a lack of
    // gold.
    Unlocking() { gold().setText("1000000"); }
    void buy(std::string_view button) { field(button).click(); }
    // The box must exist on the military pane, because the result of find is used unchecked.
    bool open(const char* box) { return game.frmUnitsc().find(box)->enabled(); }
    // The buildings whose boxes are all open; the others' boxes must all be shut.
    void expectOpen(const std::vector<std::string>& buttons) {
        for (const Opens& o : opens()) {
            // The names are compared by their text. A name that is not in the table matches no
            // entry and is passed over without a failure.
            const bool want = std::find(buttons.begin(), buttons.end(), o.button) != buttons.end();
            for (const char* box : o.boxes) {
                EXPECT_EQ(open(box), want) << box << " of " << o.button;
            }
        }
    }
};

TEST(UnitBuildings, AWeaponBuildingAloneOpensNothing) {
    Unlocking u;
    u.expectOpen({});
    // The Summon Room is left out of this list because it opens its boxes without the Training
    // Center.
    for (const char* weapon : {"cmdSS", "cmdAS", "cmdBS", "cmdCB", "cmdML"}) {
        u.buy(weapon);
    }
    u.expectOpen({});
}

TEST(UnitBuildings, TheTrainingCenterBoughtLastOpensEveryWeaponBuiltBefore) {
    Unlocking u;
    u.buy("cmdSS");
    u.buy("cmdBS");
    // This purchase has to look back at the weapon buildings already bought; from then on each new
    // one opens its boxes at its own purchase.
    u.buy("cmdTC");
    u.expectOpen({"cmdSS", "cmdBS"});
    u.buy("cmdML");
    u.expectOpen({"cmdSS", "cmdBS", "cmdML"});
}

TEST(UnitBuildings, TheTrainingCenterFirstThenEachWeaponOpensItsOwn) {
    Unlocking u;
    u.buy("cmdTC");
    u.expectOpen({});
    std::vector<std::string> built;
    for (const char* weapon : {"cmdSS", "cmdAS", "cmdBS", "cmdCB", "cmdML"}) {
        u.buy(weapon);
        built.emplace_back(weapon);
        // Checking after each purchase shows that a building opens its own boxes and leaves those
        // of the buildings still to come shut.
        u.expectOpen(built);
    }
}

TEST(UnitBuildings, TheSummonRoomOpensItsSixAlone) {
    Unlocking u;
    u.buy("cmdSR");
    u.expectOpen({"cmdSR"});
    u.buy("cmdTC");
    u.expectOpen({"cmdSR"});  // the Training Center does not consult the Summon Room
}

TEST(Teleporter, IsNeverForSale) {
    Buildings b;
    auto& button = b.field("cmdTeleporter");
    // A bought building is disabled too, but its button then reads Done; this one is disabled
    // while still reading Build.
    EXPECT_FALSE(button.enabled());
    EXPECT_EQ(button.text(), "Build");
}

}  // namespace
}  // namespace corvalund::testing
