/*
 * Builds the two order sheets from one unit catalogue and passes the player's input on to them.
 * The rows are made while the members are initialised; the constructor's body then hooks up the
 * boxes and buttons. A key released in a box leads to recompute() of its sheet, a click on a
 * button to order(). Both sheets run the same OrderSheet code and differ in the parameters, rows
 * and controls they are given.
 */
#include "military/frm_unitsc.h"

#include <stdexcept>
#include <string>

#include "buildings/unit_buildings.h"
#include "foundation/numtext.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {

// The label is named by a function of the game, since no game exists yet when this constant is
// made.
const OrderSheetParams kTrainingParams{
    [](Corvalund& g) -> Label& { return g.frmMain1().lblGold; },
    " gold.",
    "The total cost exceeds your gold levels.",
    "Training",
    " gold",
};

const OrderSheetParams kSummoningParams{
    [](Corvalund& g) -> Label& { return g.frmMain1().lblMana; },
    " mana.",
    "The total cost exceeds your mana levels.",
    "Summoning",
    " mana",
};

// One column group: Unit, Cost, You Own, Ordering; the right group starts at kGroupWidth.
constexpr int kGroupWidth = 4440;
// Left edges within a group. A column is as wide as the distance to the next edge: Cost gets 2700
// - 1800 = 900. Moving one edge therefore resizes the column before it.
constexpr int kNameLeft = 120;
constexpr int kCostLeft = 1800;
constexpr int kOwnLeft = 2700;
constexpr int kOrderLeft = 3480;
constexpr int kHeadTop = 210;
constexpr int kFirstRowTop = 450;
// Twelve rows end at 450 + 11 * 255 + 240 = 3495, just above the training total at 3585; a
// thirteenth would run into it.
constexpr int kRowPitch = 255;
constexpr int kRowHeight = 240;

}  // namespace

FrmUnitsc::FrmUnitsc(Corvalund& game)
    : Pane(game, "frmUnitsc", "Form1", 9375, 6225),
      trainingSheet(game, kTrainingParams, trainRows, frmUnitst, txtGoldcost, cmdTraino, training),
      summoningSheet(game, kSummoningParams, summonRows, frmUnitss, txtManacost, cmdSummono,
                     summoning) {
    named("Military");
    // The row is const but its box is a reference, so the handler can still be set through it.
    for (const UnitRow& r : trainRows) {
        r.box.onKeyUp = [this](int, int) { txtTrain_KeyUp(); };
    }
    for (const UnitRow& r : summonRows) {
        r.box.onKeyUp = [this](int, int) { txtSummon_KeyUp(); };
    }
    cmdTraino.onClick = [this] { cmdTraino_Click(); };
    cmdSummono.onClick = [this] { cmdSummono_Click(); };
}

// Called from the member initialisers in the header, before the members declared further down
// exist: it may use the sheet it is given and the constants, but not the later controls.
std::vector<UnitRow> FrmUnitsc::addRows(Frame& sheet, UnitKind kind, const char* costHeading,
                                        const char* tag) {
    int inSheet = 0;
    for (const Unit& unit : kUnits) {
        inSheet += unit.kind == kind ? 1 : 0;
    }
    // Rounded up, so that an odd count puts the extra row on the left: 7 units give 4 and 3. With
    // no unit of the kind this is 0, but then no row is placed and nothing is divided by it.
    const int perGroup = (inSheet + 1) / 2;
    for (int group = 0; group < 2; ++group) {
        const int left = group * kGroupWidth;
        // The tag and the group number keep the heading names apart within the pane, as in
        // lblTUnit1, lblTUnit2 and lblSUnit1.
        const std::string n = std::to_string(group + 1);
        auto head = [&](const char* what, int x, int width, const char* text) {
            add<Label>(std::string("lbl") + tag + what + n, &sheet,
                       {left + x, kHeadTop, width, kRowHeight})
                .caption(text)
                .bold()
                .fore(kOrange);
        };
        head("Unit", kNameLeft, kCostLeft - kNameLeft, "Unit");
        head("Cost", kCostLeft, kOwnLeft - kCostLeft, costHeading);
        head("Own", kOwnLeft, kOrderLeft - kOwnLeft, "You Own");
        head("Order", kOrderLeft, 900, "Ordering");
    }
    std::vector<UnitRow> rows;
    for (const Unit& unit : kUnits) {
        if (unit.kind != kind) {
            continue;
        }
        // The rows made so far give the place. With 12 to a group, index 13 falls in group 1 (left
        // 4440), second row (top 450 + 255 = 705).
        const int index = static_cast<int>(rows.size());
        const int left = (index / perGroup) * kGroupWidth;
        const int top = kFirstRowTop + (index % perGroup) * kRowPitch;
        const std::string stem(unit.stem);
        Label& name = add<Label>("lblName" + stem, &sheet,
                                 {left + kNameLeft, top, kCostLeft - kNameLeft, kRowHeight})
                          .caption(std::string(unit.name))
                          .bold();
        Label& cost = add<Label>("lblCost" + stem, &sheet,
                                 {left + kCostLeft, top, kOwnLeft - kCostLeft, kRowHeight})
                          .caption(NumText(unit.cost))
                          .bold();
        Label& owned = add<Label>("lbl" + stem, &sheet,
                                  {left + kOwnLeft, top, kOrderLeft - kOwnLeft, kRowHeight})
                           .caption(NumText(unit.ownedAtStart))
                           .bold();
        // The reason is passed as a function, so it is worked out when asked for and follows the
        // buildings as they then stand. The unit is captured by reference to its catalogue entry,
        // not to a copy local to the loop.
        TextBox& box = add<TextBox>("txt" + stem, &sheet, {left + kOrderLeft, top, 840, kRowHeight})
                           .orderBox(6)
                           .disabled()
                           .labelledBy(name)
                           .named("units to order")
                           .describedWhileDisabled([this, &unit] { return whyLocked(unit); });
        rows.push_back({unit, name, cost, owned, box});
    }
    return rows;
}

// What the unit's order box waits for: the buildings it needs that do not stand yet.
std::string FrmUnitsc::whyLocked(const Unit& unit) const {
    // Null while the buildings pane is not loaded; every needed building then counts as missing.
    const Screen* buildings = game().loaded(kBuildingsc);
    std::vector<UnitBuilding> needed;
    if (needsTrainingCenter(unit.building)) {
        needed.push_back(UnitBuilding::TrainingCenter);
    }
    needed.push_back(unit.building);
    std::string why;
    for (const UnitBuilding b : needed) {
        // The enumerator is the index into the table, so the two must keep the same order.
        const UnitBuildingInfo& info = kUnitBuildings.at(static_cast<std::size_t>(b));
        const Element* button = buildings != nullptr ? buildings->find(info.button) : nullptr;
        // A disabled button alone is not enough: it must also read "Done".
        const bool stands = button != nullptr && !button->enabled() && button->text() == "Done";
        if (!stands) {
            // With two missing the text reads "needs the ... and the ..."; with none it stays
            // empty.
            why += (why.empty() ? "needs the " : " and the ") + std::string(info.shown);
        }
    }
    return why;
}

// The header initialises lblScout through this search, so both row lists must be declared before
// that label. The result refers into those lists.
const UnitRow& FrmUnitsc::row(std::string_view stem) const {
    for (const auto* sheet : {&trainRows, &summonRows}) {
        for (const UnitRow& r : *sheet) {
            if (r.unit.stem == stem) {
                return r;
            }
        }
    }
    throw std::out_of_range("no unit with the stem " + std::string(stem));
}

// ---- handlers -------------------------------------------------------------------------------

void FrmUnitsc::Tup() {
    trainingSheet.recompute();
}

void FrmUnitsc::Sup() {
    summoningSheet.recompute();
}

// Every release of a key in an order box reprices its sheet.
void FrmUnitsc::txtTrain_KeyUp() {
    Tup();
}

void FrmUnitsc::txtSummon_KeyUp() {
    Sup();
}

// The sheet got its rows, total box, button and countdown panel at construction, so the click has
// nothing to pass.
void FrmUnitsc::cmdTraino_Click() {
    trainingSheet.order();
}

void FrmUnitsc::cmdSummono_Click() {
    summoningSheet.order();
}

}  // namespace corvalund
