// The buildings pane, top to bottom: homes ("Population Buildings"), the seven unit
// buildings, the workplaces with their construction countdown, and the display-only
// teleporter.
#pragma once

#include <vector>

#include "buildings/unit_buildings.h"
#include "buildings/workplaces.h"
#include "foundation/countdown.h"
#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

// Members are constructed in the order declared, and their initialisers call add and the helpers
// below. A frame must therefore stand before the elements placed in it, each row vector before the
// references taken from it, and construction before the names for its parts.
class FrmBuildingsc final : public Pane {
public:
    // The elements already exist when the constructor's body runs, so the body only names the pane
    // and attaches the handlers.
    explicit FrmBuildingsc(Corvalund& game);

    // One line of the unit-buildings panel, made from its entry of kUnitBuildings.
    struct UnitBuildingRow {
        // Refers into the constexpr table, which lasts as long as the program. The row owns none
        // of what it refers to, so copying a row while the vector is being filled leaves the
        // elements where they are.
        const UnitBuildingInfo& info;
        Label& name;
        // Its enabled state is the only record on this pane of whether the building stands:
        // disabled means built.
        CommandButton& button;
        Label& description;
    };
    // One line of the workplaces panel, made from its entry of kWorkplaces.
    struct WorkplaceRow {
        const Workplace& info;
        Label& place;
        Label& cost;
        Label& employs;
        // Starts at "0" and rises when construction completes, not when the order is paid for.
        Label& owned;
        // Read while typing for the total, at the click for the charge, and at completion for the
        // jobs and the new owned count.
        TextBox& order;
        Label& description;
    };

    // Population Buildings.
    Frame& frmHomes = add<Frame>("frmHomes", nullptr, {60, 0, 9225, 1200})
                          .caption("Population Buildings")
                          .bold()
                          .fore(kOrange);
    Label& Label1 = addHeading("Label1", &frmHomes, {120, 240, 1320, 255}, "Population");
    Label& Label2 = addHeading("Label2", &frmHomes, {1560, 240, 1080, 255}, "Homes");
    Label& Label3 = addHeading("Label3", &frmHomes, {2760, 240, 1080, 255}, "Ordering");
    Label& Label4 = addHeading("Label4", &frmHomes, {3960, 240, 1200, 255}, "Cost / Home");
    // The opening 20 people match the 2 opening homes at ten people a home, the rate that later
    // orders apply.
    Label& lblPeople = addValue("lblPeople", &frmHomes, {120, 525, 1320, 255}, "20");
    Label& lblHomes = addValue("lblHomes", &frmHomes, {1560, 525, 1080, 255}, "2");
    TextBox& txtHomes = add<TextBox>("txtHomes", &frmHomes, {2760, 495, 1080, 285})
                            .orderBox(2)
                            .named("Homes")
                            .labelledBy(Label3);
    // Locked against typing, yet it is the working price and not just a display:
    // cmdOrderhomes_Click reads it back and then rewrites it, as does the cheat page's
    // Command6_Click. The text must stay a plain number.
    TextBox& txtCostph = add<TextBox>("txtCostph", &frmHomes, {3960, 495, 1200, 285})
                             .text("1000")
                             .locked()
                             .bold()
                             .labelledBy(Label4);
    CommandButton& cmdOrderhomes = button("cmdOrderhomes", &frmHomes, {5280, 465, 1080, 345})
                                       .described("Build the homes ordered");
    Label& Label5 = add<Label>("Label5", &frmHomes, {6480, 240, 2640, 855})
                        .caption(
                            "Hint... It's cheaper to build homes in groups as the "
                            "supplies are cheaper in bulk.");

    // Unit Buildings: one line per entry of kUnitBuildings.
    Frame& frmUnit = add<Frame>("frmUnit", nullptr, {60, 1230, 9225, 2220})
                         .caption("Unit Buildings - Cost is 20,000 gold each")
                         .bold()
                         .fore(kOrange);
    // Filled once, after frmUnit exists, and kept at its size from then on.
    std::vector<UnitBuildingRow> unitBuildings = unitBuildingRows();
    // These seven names refer to the same buttons as the rows. When the cheat page disables cmdTC,
    // the row's button is disabled too, and a later purchase sees the Training Center as built.
    CommandButton& cmdTC = unitBuilding(UnitBuilding::TrainingCenter).button;
    CommandButton& cmdSS = unitBuilding(UnitBuilding::SwordShop).button;
    CommandButton& cmdAS = unitBuilding(UnitBuilding::AxeShop).button;
    CommandButton& cmdBS = unitBuilding(UnitBuilding::BowStringer).button;
    CommandButton& cmdCB = unitBuilding(UnitBuilding::CrossbowBuilder).button;
    CommandButton& cmdML = unitBuilding(UnitBuilding::MageLibrary).button;
    CommandButton& cmdSR = unitBuilding(UnitBuilding::SummonRoom).button;

    // Workplaces: one line per entry of kWorkplaces, then the order's total and Build.
    Frame& frmWork = add<Frame>("frmWork", nullptr, {60, 3480, 9225, 3690})
                         .caption("Workplaces")
                         .bold()
                         .fore(kOrange);
    Label& Label6 = addHeading("Label6", &frmWork, {120, 225, 1380, 255}, "Place");
    Label& Label7 = addHeading("Label7", &frmWork, {1500, 225, 900, 255}, "Cost (G)");
    Label& Label8 = addHeading("Label8", &frmWork, {2400, 225, 840, 255}, "Employs");
    Label& Label9 = addHeading("Label9", &frmWork, {3240, 225, 840, 255}, "You Own");
    Label& Label10 = addHeading("Label10", &frmWork, {4080, 225, 960, 255}, "Ordering");
    Label& Label11 = addHeading("Label11", &frmWork, {5160, 225, 3960, 255}, "Description");
    // Comes after the headings and frmWork, since each row's elements are placed in that frame.
    std::vector<WorkplaceRow> workplaces = workplaceRows();
    // Holds a sentence, not a number, so nothing computes from it; orderCost supplies the amount
    // wherever it is needed. It has no text until Bup or Timer2_Complete writes one.
    TextBox& txtGoldcost = add<TextBox>("txtGoldcost", &frmWork, {120, 3375, 5880, 285})
                               .locked()
                               .bold()
                               .labelledBy(frmWork)
                               .named("total");
    // Enabled from the start, before any key release has judged an order, which is one more reason
    // for the click to compare gold and cost itself.
    CommandButton& cmdWorkbuild = button("cmdWorkbuild", &frmWork, {6120, 3345, 1080, 330})
                                      .described("Build the workplaces ordered");

    // The construction of a workplace order, shown in place of the Workplaces panel.
    CountdownPanel construction{*this,
                                {"frmBuilding", "Label12", "Timer2", "lblTraining", "pgbTraining",
                                 "lblPercent", "lblRemain"},
                                "Building progress",
                                "Workplace construction",
                                120,
                                nullptr,
                                {60, 3480, 9225, 3690}};
    // The panel has the same rectangle as frmWork, so one can take the other's place without
    // moving the rest of the pane. This and the names below are references to the countdown's own
    // parts; the cheat page reaches Timer2 through one of them.
    Frame& frmBuilding = construction.panel;
    TickTimer& Timer2 = construction.timer;
    Label& lblTraining = construction.count;
    ProgressBar& pgbTraining = construction.bar;
    Label& lblPercent = construction.percent;
    Label& lblRemain = construction.remain;

    // Teleporter: shown, never for sale.
    Frame& frmTeleporter = add<Frame>("frmTeleporter", nullptr, {60, 7200, 9225, 1020})
                               .caption("Teleporter")
                               .bold()
                               .fore(kOrange);
    Label& Label13 = addHeading("Label13", &frmTeleporter, {120, 240, 900, 255}, "Cost");
    // Text for display; no code on this pane reads it as a price.
    Label& Label14 = addValue("Label14", &frmTeleporter, {120, 510, 900, 255}, "1000000");
    Label& Label15 =
        add<Label>("Label15", &frmTeleporter, {1140, 210, 6780, 780})
            .caption(
                "The teleporter is very fast way to communicate, send parcels, and move "
                "your military. It can be used for quick attacks, or could be used "
                "against you. You may turn the teleporter on or off. Using the "
                "teleporter raises the cost of movement or postage.");
    CommandButton& cmdTeleporter = button("cmdTeleporter", &frmTeleporter, {8040, 360, 1080, 330})
                                       .disabled()
                                       .described("Teleporter");

    // The employment recount, under this screen's name for it.
    void Something();
    // Recomputes the workplace order's total and whether Build is allowed.
    void Bup();

    // Uses the enum value as the index, which the static_assert beside kUnitBuildings guarantees
    // to be the right row. A value beyond the table throws std::out_of_range.
    [[nodiscard]] UnitBuildingRow& unitBuilding(UnitBuilding b);

private:
    // Gives the pane's Build buttons their shared caption and colours, and returns the button so
    // that callers can chain further settings such as disabled.
    CommandButton& button(std::string name, Element* in, Rect rect);
    // This and workplaceRows create elements as well as rows, so each is called once, from its
    // vector's initialiser. A second call would add a second set under the same names.
    std::vector<UnitBuildingRow> unitBuildingRows();
    std::vector<WorkplaceRow> workplaceRows();
    // Sums of the order boxes times each workplace's cost, or its jobs.
    [[nodiscard]] double orderCost() const;
    // Needed only at completion, when the jobs are added to lblMisc.
    [[nodiscard]] double orderJobs() const;

    void txtHomes_KeyUp();
    void cmdOrderhomes_Click();
    // Expects a row of this pane's own unitBuildings whose button is still enabled, as it charges
    // without checking whether the building stands.
    void cmdUnitBuilding_Click(UnitBuildingRow& row);
    // The first half of a workplace order; Timer2_Complete is the second.
    void cmdWorkbuild_Click();
    void Timer2_Complete();
};

}  // namespace corvalund
