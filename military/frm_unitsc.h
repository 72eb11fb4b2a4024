// The military pane: the unit catalogue as two order sheets, "Trainable" paid in gold and
// "Summonable" paid in mana, each with its countdown panel laid over it while an order runs.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/countdown.h"
#include "foundation/pane.h"
#include "game/corvalund.h"
#include "military/order_sheet.h"
#include "military/unit_catalogue.h"

namespace corvalund {

class FrmUnitsc final : public Pane {
public:
    explicit FrmUnitsc(Corvalund& game);

    // The training sheet: catalogue rows 1 to 24, 12 to a column group.
    Frame& frmUnitst =
        add<Frame>("frmUnitst", nullptr, kTrainableRect).caption("Trainable").bold().fore(kOrange);
    std::vector<UnitRow> trainRows = addRows(frmUnitst, UnitKind::Trainable, "Cost (G)", "T");
    TextBox& txtGoldcost = add<TextBox>("txtGoldcost", &frmUnitst, {120, 3585, 5400, 285})
                               .locked()
                               .bold()
                               .labelledBy(frmUnitst)
                               .named("total");
    CommandButton& cmdTraino = add<CommandButton>("cmdTraino", &frmUnitst, {5640, 3555, 1215, 345})
                                   .caption("Train")
                                   .bold()
                                   .back(kOrange)
                                   .fore(kBlack)
                                   .disabled()
                                   .described("Train the units ordered");

    // The summoning sheet: catalogue rows 25 to 30, three to a column group.
    Frame& frmUnitss = add<Frame>("frmUnitss", nullptr, kSummonableRect)
                           .caption("Summonable")
                           .bold()
                           .fore(kOrange);
    std::vector<UnitRow> summonRows = addRows(frmUnitss, UnitKind::Summonable, "Cost (M)", "S");
    TextBox& txtManacost = add<TextBox>("txtManacost", &frmUnitss, {120, 1290, 5400, 285})
                               .locked()
                               .bold()
                               .labelledBy(frmUnitss)
                               .named("total");
    CommandButton& cmdSummono =
        add<CommandButton>("cmdSummono", &frmUnitss, {5640, 1260, 1215, 345})
            .caption("Summon")
            .bold()
            .back(kOrange)
            .fore(kBlack)
            .disabled()
            .described("Summon the units ordered");

    // The countdown panels, each over the area of its sheet.
    CountdownPanel training{*this,
                            {"frmTraining", "lblTitle", "Timer2", "lblTraining", "pgbTraining",
                             "lblPercent", "lblRemain"},
                            "Training progress",
                            "Unit training",
                            120,
                            nullptr,
                            kTrainableRect};
    CountdownPanel summoning{*this,
                             {"frmSummoning", "lblTitle1", "Timer1", "lblSummoning", "pgbSummoning",
                              "lblPercent1", "lblRemain1"},
                             "Summoning progress",
                             "Unit summoning",
                             120,
                             nullptr,
                             kSummonableRect};
    // Their captions are design values that never show: a panel's frame is borderless and
    // shows only what the panel holds.
    Frame& frmTraining = training.panel.caption("Training");
    Frame& frmSummoning = summoning.panel.caption("Summoning");
    TickTimer& Timer1 = summoning.timer;
    TickTimer& Timer2 = training.timer;

    // The row of a unit by its stem ("Scout"); every stem of the catalogue has one.
    [[nodiscard]] const UnitRow& row(std::string_view stem) const;

    // Read and written by the spy pane.
    Label& lblScout = row("Scout").owned;

    // Recompute the training and the summoning order.
    void Tup();
    void Sup();

private:
    static constexpr Rect kTrainableRect{120, 60, 9135, 3990};
    static constexpr Rect kSummonableRect{120, 4110, 9135, 1695};

    std::vector<UnitRow> addRows(Frame& sheet, UnitKind kind, const char* costHeading,
                                 const char* tag);

    [[nodiscard]] std::string whyLocked(const Unit& unit) const;
    void txtTrain_KeyUp();
    void txtSummon_KeyUp();
    void cmdTraino_Click();
    void cmdSummono_Click();

    OrderSheet trainingSheet;
    OrderSheet summoningSheet;
};

}  // namespace corvalund
