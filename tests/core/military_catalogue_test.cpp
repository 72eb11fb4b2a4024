// The military pane's catalogue: what it shows at the start and which building opens which box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "foundation/numtext.h"
#include "game_fixture.h"
#include "military/frm_unitsc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"

namespace corvalund {
namespace {

using testing::GameFixture;

// Checks the rows of the military pane against the unit table, both as the game starts and after a
// building unlocks boxes. The same table drives most expectations: a unit's stem finds its row,
// its kind gives its sheet and its building says which call should enable its box. Layout is
// checked by position, so the order of the rows matters as much as their content.
TEST(UnitCatalogue, EveryRowShowsItsNameCostAndOwnedCountWithALockedEmptyBox) {
    GameFixture f;
    FrmUnitsc& units = f.game.frmUnitsc();
    for (const Unit& unit : kUnits) {
        const std::string stem(unit.stem);
        SCOPED_TRACE(stem);
        const UnitRow& row = units.row(unit.stem);
        // Compares addresses, so the element found by name must be the very box in the row, not
        // another one with the same text.
        EXPECT_EQ(units.find("txt" + stem), static_cast<const Element*>(&row.box));
        EXPECT_EQ(units.find("lbl" + stem), static_cast<const Element*>(&row.owned));
        EXPECT_EQ(row.name.text(), unit.name);
        EXPECT_EQ(row.cost.text(), NumText(unit.cost));
        EXPECT_EQ(row.owned.text(), NumText(unit.ownedAtStart));
        EXPECT_EQ(row.box.text(), "");
        EXPECT_FALSE(row.box.enabled());
        EXPECT_TRUE(row.box.digitsOnly());
        EXPECT_EQ(row.box.maxLength(), 6);
        // The box sits in the sheet that prices it.
        EXPECT_EQ(row.box.container(),
                  unit.kind == UnitKind::Trainable ? &units.frmUnitst : &units.frmUnitss);
    }
}

TEST(UnitCatalogue, StartsWithADragonKnightAndAScoutAsTheWholeMilitary) {
    GameFixture f;
    FrmUnitsc& units = f.game.frmUnitsc();
    // The two counts checked below are 1 each and the sum must be 2, so the other units add
    // nothing.
    double owned = 0;
    for (const Unit& unit : kUnits) {
        owned += readNumber(units.row(unit.stem).owned.text());
    }
    EXPECT_EQ(units.row("Dragonkn").owned.text(), "1");
    EXPECT_EQ(units.lblScout.text(), "1");
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(f.game.frmCorvalund().lblMilitarysize.text(), "2");

    EXPECT_EQ(units.frmUnitst.text(), "Trainable");
    EXPECT_EQ(units.frmUnitss.text(), "Summonable");
    EXPECT_TRUE(units.frmUnitst.visible());
    EXPECT_TRUE(units.frmUnitss.visible());
    EXPECT_FALSE(units.frmTraining.visible());
    EXPECT_FALSE(units.frmSummoning.visible());
    EXPECT_FALSE(units.Timer1.enabled());
    EXPECT_FALSE(units.Timer2.enabled());
    EXPECT_EQ(units.cmdTraino.text(), "Train");
    EXPECT_EQ(units.cmdSummono.text(), "Summon");
    EXPECT_FALSE(units.cmdTraino.enabled());
    EXPECT_FALSE(units.cmdSummono.enabled());
    EXPECT_TRUE(units.txtGoldcost.isLocked());
    EXPECT_TRUE(units.txtManacost.isLocked());
    EXPECT_EQ(units.txtGoldcost.text(), "");
    EXPECT_EQ(units.txtManacost.text(), "");
}

TEST(UnitCatalogue, EachSheetIsAlphabeticalAndFillsItsLeftColumnGroupFirst) {
    GameFixture f;
    FrmUnitsc& units = f.game.frmUnitsc();
    for (const auto* rows : {&units.trainRows, &units.summonRows}) {
        const std::size_t half = rows->size() / 2;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const UnitRow& row = (*rows)[i];
            SCOPED_TRACE(row.unit.name);
            // The first half shares the left edge of row 0 and the second half that of row half,
            // which makes two columns.
            EXPECT_EQ(row.box.rect().left, (*rows)[i < half ? 0 : half].box.rect().left);
            if (i > 0) {
                // Strictly less, so two neighbouring rows with the same name would fail as well.
                EXPECT_LT((*rows)[i - 1].unit.name, row.unit.name);
            }
            // Row half begins the second column, so its height is not compared with the row before
            // it.
            if (i > 0 && i != half) {
                EXPECT_GT(row.box.rect().top, (*rows)[i - 1].box.rect().top);
            }
        }
        EXPECT_LT((*rows)[0].box.rect().left, (*rows)[half].box.rect().left);
    }
    EXPECT_EQ(units.trainRows.size(), 24U);
    EXPECT_EQ(units.summonRows.size(), 6U);
    // 24 rows split at 12, so index 11 ends the left column and index 12 begins the right one; the
    // six summonable rows split at 3.
    EXPECT_EQ(units.trainRows[11].unit.stem, "Greatwi");
    EXPECT_EQ(units.trainRows[12].unit.stem, "Minoapa");
    EXPECT_EQ(units.summonRows[3].unit.stem, "Necro");
}

TEST(UnitCatalogue, EachBuildingOpensOnlyTheBoxesOfItsOwnUnits) {
    // The counts add up to 30, the 24 trainable and six summonable rows, and the first building
    // opens none.
    const std::map<UnitBuilding, std::size_t> kOpened{
        {UnitBuilding::TrainingCenter, 0},  {UnitBuilding::SwordShop, 6},
        {UnitBuilding::AxeShop, 6},         {UnitBuilding::BowStringer, 4},
        {UnitBuilding::CrossbowBuilder, 4}, {UnitBuilding::MageLibrary, 4},
        {UnitBuilding::SummonRoom, 6},
    };
    for (const auto& [building, count] : kOpened) {
        SCOPED_TRACE(static_cast<int>(building));
        // A new game for each building, so that boxes opened by the previous one cannot add to the
        // count.
        GameFixture f;
        FrmUnitsc& units = f.game.frmUnitsc();
        enableUnitBoxes(f.game, building);
        std::size_t enabled = 0;
        for (const Unit& unit : kUnits) {
            const bool on = units.row(unit.stem).box.enabled();
            EXPECT_EQ(on, unit.building == building) << unit.stem;
            enabled += on ? 1 : 0;
        }
        EXPECT_EQ(enabled, count);
    }
}

TEST(UnitCatalogue, TheSummonRoomAloneOpensTheSixSummonableBoxes) {
    GameFixture f;
    enableUnitBoxes(f.game, UnitBuilding::SummonRoom);
    FrmUnitsc& units = f.game.frmUnitsc();
    // The stems are written out here instead of read from the unit table, so a wrong building in
    // the table would show.
    for (const char* stem : {"Behemo", "Ghoul", "Gypsy", "Necro", "Reigth", "Wolf"}) {
        EXPECT_TRUE(units.row(stem).box.enabled()) << stem;
    }
    EXPECT_TRUE(std::none_of(units.trainRows.begin(), units.trainRows.end(),
                             [](const UnitRow& r) { return r.box.enabled(); }));
}

}  // namespace
}  // namespace corvalund
