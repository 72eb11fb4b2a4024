// The cheat page: what its cheats reach across the realm, with the password of the settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "buildings/frm_buildingsc.h"
#include "buildings/unit_buildings.h"
#include "cheat/frm_cheat.h"
#include "funding/frm_fundingc.h"
#include "game_fixture.h"
#include "military/frm_unitsc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund::testing {
namespace {

// A started game whose settings hold a cheat password.
struct Cheat : GameFixture {
    // The settings go to the base fixture, which is constructed first, so they are in place before
    // the game is started.
    Cheat() : GameFixture(Settings{std::nullopt, "abcdefgh"}) { startGame(); }
    FrmCheat& page() { return game.frmCheat(); }
};

TEST(CheatUnlock, OpensTheOrderBoxOfEveryUnitAndAddsNoJobs) {
    Cheat c;
    for (const Unit& unit : kUnits) {
        // The boxes must be shut beforehand, or finding them open after the click would prove
        // nothing.
        EXPECT_FALSE(c.game.frmUnitsc().row(unit.stem).box.enabled()) << unit.stem;
    }
    c.page().Command5.click();
    EXPECT_TRUE(c.platform.messages.empty());
    for (const Unit& unit : kUnits) {
        EXPECT_TRUE(c.game.frmUnitsc().row(unit.stem).box.enabled()) << unit.stem;
    }
    for (const UnitBuildingInfo& info : kUnitBuildings) {
        const CommandButton& built = c.game.frmBuildingsc().unitBuilding(info.building).button;
        // The buttons end up as after a purchase, so none of these buildings can be bought again
        // for its jobs.
        EXPECT_EQ(built.text(), "Done") << info.button;
        EXPECT_FALSE(built.enabled()) << info.button;
    }
    // Buying all seven would add 75 jobs; the cheat leaves the count at 0 and the total at the
    // starting 20.
    EXPECT_EQ(c.game.frmCorvalund().lblMisc.text(), "0");
    EXPECT_EQ(c.game.frmCorvalund().lblJobs.text(), "20");
}

TEST(CheatHomes, EachPressCountsThePeopleAndThePriceFromTheNewTotal) {
    Cheat c;
    // Each press adds 1000 homes to the 2 of the start: 1002, then 2002.
    c.page().Command6.click();
    c.page().Command6.click();
    FrmBuildingsc& b = c.game.frmBuildingsc();
    EXPECT_EQ(b.lblHomes.text(), "2002");
    // 1000 + 100 * 2002, worked out from the total after the second press.
    EXPECT_EQ(b.txtCostph.text(), "201200");
    EXPECT_EQ(b.lblPeople.text(), "20020");
    EXPECT_EQ(c.game.frmFundingc().lblPeople.text(), "20020");
    EXPECT_EQ(c.game.frmCorvalund().lblPeople.text(), "20020");
    // Ten people a home give 20020, and the 20 jobs leave 20000 without work.
    EXPECT_EQ(c.game.frmCorvalund().lblUnemployed.text(), "20000");
    EXPECT_EQ(c.game.frmMain1().lblJobless.text(), "20000");
}

}  // namespace
}  // namespace corvalund::testing
