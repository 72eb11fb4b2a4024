#include "buildings/frm_buildingsc.h"

#include <string>
#include <utility>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "funding/frm_fundingc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {
// txtHomes_KeyUp writes this limit out again as the text "50", so the two change together.
constexpr double kMaxHomesOrder = 50;
}  // namespace

FrmBuildingsc::FrmBuildingsc(Corvalund& game)
    : Pane(game, "frmBuildingsc", "Building", 9345, 8235) {
    named("Buildings");
    txtHomes.onKeyUp = [this](int /*keyCode*/, int /*shift*/) { txtHomes_KeyUp(); };
    cmdOrderhomes.onClick = [this] { cmdOrderhomes_Click(); };
    for (UnitBuildingRow& row : unitBuildings) {
        // The handler keeps a reference to the row inside the vector, so unitBuildings must not
        // grow or be rebuilt once this has run.
        row.button.onClick = [this, &row] { cmdUnitBuilding_Click(row); };
    }
    for (WorkplaceRow& row : workplaces) {
        row.order.onKeyUp = [this](int /*keyCode*/, int /*shift*/) { Bup(); };
    }
    cmdWorkbuild.onClick = [this] { cmdWorkbuild_Click(); };
    construction.onComplete = [this] { Timer2_Complete(); };
    // The teleporter's button stays disabled and has no action.
}

CommandButton& FrmBuildingsc::button(std::string name, Element* in, Rect rect) {
    return add<CommandButton>(std::move(name), in, rect)
        .caption("Build")
        .bold()
        .back(kOrange)
        .fore(kBlack);
}

// Rows lie 280 apart: the seventh starts at 240 + 6 * 280 = 1920 and ends at 2175, just inside
// frmUnit's height of 2220. An eighth would need a taller frame.
std::vector<FrmBuildingsc::UnitBuildingRow> FrmBuildingsc::unitBuildingRows() {
    std::vector<UnitBuildingRow> rows;
    int top = 240;
    for (const UnitBuildingInfo& info : kUnitBuildings) {
        // The code also names the row's two labels, as in lblTC and lblTCdesc. A button name
        // shorter than three characters would make substr throw.
        const std::string code = std::string(info.button).substr(3);  // "cmdTC" -> "TC"
        rows.push_back(
            {info, addValue("lbl" + code, &frmUnit, {120, top, 1800, 255}, info.shown),
             button(info.button, &frmUnit, {1980, top - 15, 900, 270}).described(info.shown),
             add<Label>("lbl" + code + "desc", &frmUnit, {3000, top, 6120, 255})
                 .caption(info.description)});
        top += 280;
    }
    return rows;
}

// Twelve rows of 240 starting at 465 end at 3345, just above the total box at 3375, so one more
// row would overlap it.
std::vector<FrmBuildingsc::WorkplaceRow> FrmBuildingsc::workplaceRows() {
    std::vector<WorkplaceRow> rows;
    int top = 465;
    for (const Workplace& info : kWorkplaces) {
        const std::string owned = info.owned;
        // Made ahead of the row because the order box below takes this label as its own.
        Label& place = addValue(owned + "place", &frmWork, {120, top, 1380, 240}, info.place);
        rows.push_back(
            {info, place,
             addValue(owned + "cost", &frmWork, {1500, top, 900, 240}, NumText(info.cost)),
             addValue(owned + "employs", &frmWork, {2400, top, 840, 240}, NumText(info.employs)),
             addValue(owned, &frmWork, {3240, top, 840, 240}, "0"),
             add<TextBox>(info.order, &frmWork, {4080, top, 960, 240})
                 .orderBox(6)
                 .labelledBy(place)
                 .named("workplaces to order"),
             add<Label>(owned + "desc", &frmWork, {5160, top, 3960, 240})
                 .caption(info.description)});
        top += 240;
    }
    return rows;
}

FrmBuildingsc::UnitBuildingRow& FrmBuildingsc::unitBuilding(UnitBuilding b) {
    return unitBuildings.at(static_cast<std::size_t>(b));
}

// Two schools and one farm come to 2 * 15000 + 10000 = 40000. The boxes are read afresh at each
// call, so the sum follows whatever they hold at that moment.
double FrmBuildingsc::orderCost() const {
    double total = 0;
    for (const WorkplaceRow& row : workplaces) {
        total += row.order.number() * row.info.cost;
    }
    return total;
}

double FrmBuildingsc::orderJobs() const {
    double jobs = 0;
    for (const WorkplaceRow& row : workplaces) {
        jobs += row.order.number() * row.info.employs;
    }
    return jobs;
}

void FrmBuildingsc::Something() {
    employmentRecount(corvalund::game(*this));
}

// Homes

void FrmBuildingsc::txtHomes_KeyUp() {
    if (txtHomes.number() > kMaxHomesOrder) {
        txtHomes.setText("50");
    }
}

// The price per home is fixed for the whole order and rises with the homes owned after it.
void FrmBuildingsc::cmdOrderhomes_Click() {
    Corvalund& g = corvalund::game(*this);
    const double n = txtHomes.number();
    const double price = txtCostph.number();
    Label& gold = g.frmMain1().lblGold;
    if (!(gold.number() >= n * price)) {
        g.messageBox("You have insufficent funds.");
        return;
    }
    gold.setNumber(gold.number() - price * n);
    lblHomes.setNumber(lblHomes.number() + n);
    txtCostph.setNumber(lblHomes.number() * 50 + 1000);
    lblPeople.setNumber(lblHomes.number() * 10);
    g.frmFundingc().lblPeople.setNumber(lblHomes.number() * 10);
    g.frmCorvalund().lblPeople.setNumber(lblHomes.number() * 10);
    Something();
    // Writing the funding pane's field may have loaded it, and a pane shows itself on loading.
    g.frmFundingc().Hide();
    txtHomes.setText("");
    // An empty box buys nothing: no order, though the pane's texts are written as for one.
    RealmEvent bought = realmEvent(n > 0 ? EventKind::Order : EventKind::Empty, Subject::Homes);
    bought.count = n;
    bought.gold = -(price * n);
    g.events().raise(std::move(bought));
}

// Unit buildings

void FrmBuildingsc::cmdUnitBuilding_Click(UnitBuildingRow& row) {
    Corvalund& g = corvalund::game(*this);
    Label& gold = g.frmMain1().lblGold;
    if (!(gold.number() >= kUnitBuildingCost)) {
        g.messageBox("Sorry, you do not have sufficent gold.");
        return;
    }
    row.button.setText("Done");
    row.button.setEnabled(false);
    gold.setNumber(gold.number() - kUnitBuildingCost);
    Label& misc = g.frmCorvalund().lblMisc;
    misc.setNumber(misc.number() + row.info.miscJobs);
    Something();
    // A built building is a disabled button; whichever of a weapon building and the Training
    // Center comes second opens the weapon building's units.
    const UnitBuilding built = row.info.building;
    if (built == UnitBuilding::TrainingCenter) {
        for (const UnitBuildingRow& other : unitBuildings) {
            if (needsTrainingCenter(other.info.building) && !other.button.enabled()) {
                enableUnitBoxes(g, other.info.building);
            }
        }
    } else if (!needsTrainingCenter(built) || !cmdTC.enabled()) {
        enableUnitBoxes(g, built);
    }
    RealmEvent news = realmEvent(EventKind::Order, Subject::UnitBuilding);
    news.items.push_back({row.info.shown, 1});
    news.gold = -kUnitBuildingCost;
    g.events().raise(std::move(news));
}

// Workplaces

void FrmBuildingsc::Bup() {
    // Runs on each key release in an order box, and again when a click on Build is refused. A
    // total equal to the gold is allowed.
    const double total = orderCost();
    if (corvalund::game(*this).frmMain1().lblGold.number() >= total) {
        txtGoldcost.setText("The total cost is " + NumText(total) + " gold.");
        cmdWorkbuild.setEnabled(true);
    } else {
        txtGoldcost.setText("The total cost exceeds your gold levels.");
        cmdWorkbuild.setEnabled(false);
    }
}

void FrmBuildingsc::cmdWorkbuild_Click() {
    // The last key release may have judged against more gold than is left now (a homes order
    // since, say): an order the gold no longer covers is refused as Bup refuses it, one that
    // still stands goes ahead with the texts as they are.
    Corvalund& g = corvalund::game(*this);
    Label& gold = g.frmMain1().lblGold;
    if (!(gold.number() >= orderCost())) {
        Bup();
        return;
    }
    construction.start(frmWork, &cmdWorkbuild);
    const double cost = orderCost();
    gold.setNumber(gold.number() - cost);
    RealmEvent ordered = realmEvent(EventKind::Order, Subject::Workplaces);
    for (const WorkplaceRow& row : workplaces) {
        if (row.order.number() > 0) {
            ordered.items.push_back({row.info.place, row.order.number()});
        }
    }
    // Every box empty: the construction runs, of nothing, and nothing was ordered.
    if (ordered.items.empty()) {
        ordered.kind = EventKind::Empty;
    }
    ordered.gold = -cost;
    construction.describe(ordered);
    g.events().raise(std::move(ordered));
}

// The ordered workplaces stand: their jobs join the realm, the owned counts rise.
void FrmBuildingsc::Timer2_Complete() {
    Label& misc = corvalund::game(*this).frmCorvalund().lblMisc;
    // The jobs are summed from the order boxes, so this has to come before the loop that clears
    // them.
    misc.setNumber(misc.number() + orderJobs());
    Something();
    for (WorkplaceRow& row : workplaces) {
        row.owned.setNumber(row.owned.number() + row.order.number());
        row.order.setText("");
    }
    // Computed after the boxes are cleared, so the text no longer shows the finished order's
    // total.
    txtGoldcost.setText("The total cost is " + NumText(orderCost()) + " gold.");
    cmdWorkbuild.setEnabled(true);
    frmWork.setVisible(true);
    frmBuilding.setVisible(false);
}

}  // namespace corvalund
