// The funding pane: the tax and income cycle ("Funding Basics"), the hiring of surveyors
// ("Quick Order" with its training countdown) and the display-only "Funding Mission".
#pragma once

#include "foundation/countdown.h"
#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmFundingc final : public Pane {
public:
    explicit FrmFundingc(Corvalund& game);

    // Funding Basics: a heading over each value, left to right.
    Frame& frmFunding = add<Frame>("frmFunding", nullptr, {120, 60, 9090, 1020})
                            .caption("Funding Basics")
                            .bold()
                            .fore(kOrange);
    Label& Label96 = heading("Label96", {120, 300, 1050, 255}, "Population", &frmFunding);
    Label& lblPeople = value("lblPeople", {120, 600, 1050, 255}, "20", &frmFunding);
    Label& Label97 = heading("Label97", {1230, 300, 900, 255}, "Tax Rate", &frmFunding);
    Label& Label103 = value("Label103", {1230, 600, 300, 255}, "10", &frmFunding);
    Label& Label87 = value("Label87", {1530, 600, 300, 255}, "%", &frmFunding);
    Label& Label98 = heading("Label98", {2190, 300, 1050, 255}, "Collecting", &frmFunding);
    Label& lblCollecting = value("lblCollecting", {2190, 600, 1050, 255}, "2", &frmFunding);
    Label& Label99 = heading("Label99", {3300, 300, 1050, 255}, "Mining", &frmFunding);
    Label& lblMiningincome = value("lblMiningincome", {3300, 600, 1050, 255}, "1000", &frmFunding);
    Label& Label100 = heading("Label100", {4410, 300, 1050, 255}, "Mana", &frmFunding);
    Label& lblManaincome = value("lblManaincome", {4410, 600, 1050, 255}, "1000", &frmFunding);
    Label& Label101 = heading("Label101", {5520, 300, 1050, 255}, "Ecomony", &frmFunding);
    Label& Label106 = value("Label106", {5520, 600, 1050, 255}, "Weak", &frmFunding);
    Label& Label102 =
        heading("Label102", {6630, 300, 2340, 255}, "Mining/Gathering Income", &frmFunding);
    Label& lblRem = value("lblRem", {6630, 600, 2340, 255}, "60 Seconds Remaining", &frmFunding);
    Label& lblTaxman = value("lblTaxman", {120, 720, 900, 255}, "3600", &frmFunding).hidden();
    Label& lblGoldMana = value("lblGoldMana", {1080, 720, 900, 255}, "60", &frmFunding).hidden();
    TickTimer& Timer1 = addTimer("Timer1", true, 1000);

    // Quick Order: one row, surveyors.
    Frame& frmQuick = add<Frame>("frmQuick", nullptr, {120, 1140, 4440, 1920})
                          .caption("Quick Order")
                          .bold()
                          .fore(kOrange);
    Label& Label2 = heading("Label2", {120, 300, 1080, 255}, "Unit", &frmQuick);
    Label& Label3 = heading("Label3", {1200, 300, 960, 255}, "Cost (G)", &frmQuick);
    Label& Label4 = heading("Label4", {2160, 300, 960, 255}, "You Own", &frmQuick);
    Label& Label5 = heading("Label5", {3120, 300, 1200, 255}, "Ordering", &frmQuick);
    Label& Label6 = value("Label6", {120, 600, 1080, 255}, "Surveyors", &frmQuick);
    Label& Label8 = value("Label8", {1200, 600, 960, 255}, "2000", &frmQuick);
    Label& lblSurvey = value("lblSurvey", {2160, 600, 960, 255}, "1", &frmQuick);
    TextBox& txtSurvey = add<TextBox>("txtSurvey", &frmQuick, {3120, 570, 1200, 285})
                             .orderBox(6)
                             .labelledBy(Label6, Label5);
    TextBox& txtUnitorder = add<TextBox>("txtUnitorder", &frmQuick, {120, 1020, 4200, 285})
                                .locked()
                                .bold()
                                .labelledBy(frmQuick)
                                .named("total");
    CommandButton& cmdOrderdk = add<CommandButton>("cmdOrderdk", &frmQuick, {3120, 1440, 1200, 345})
                                    .caption("Order")
                                    .bold()
                                    .back(kOrange)
                                    .fore(kBlack)
                                    .disabled()
                                    .described("Order the surveyors");

    // The surveyors' training, shown in place of the Quick Order frame while it runs.
    CountdownPanel training{
        *this,
        {"frmQuick1", "Label9", "Timer2", "lblTraining", "pgbTraining", "lblPercent", "lblRemain"},
        "Training progress",
        "Surveyor training",
        120,
        nullptr,
        {120, 1140, 4440, 1920}};
    Frame& frmQuick1 = training.panel;
    TickTimer& Timer2 = training.timer;
    Label& lblTraining = training.count;
    ProgressBar& pgbTraining = training.bar;
    Label& lblPercent = training.percent;
    Label& lblRemain = training.remain;

    // Funding Mission: shown, never acted on.
    Frame& Frame1 = add<Frame>("Frame1", nullptr, {4680, 1140, 4530, 1920})
                        .caption("Funding Mission")
                        .bold()
                        .fore(kOrange);
    Label& Label11 = heading("Label11", {120, 300, 1260, 255}, "Success rate:", &Frame1);
    Label& lblPerc = value("lblPerc", {1380, 300, 780, 255}, "25%", &Frame1);
    Label& Label12 = heading("Label12", {120, 600, 1260, 255}, "Known Caves:", &Frame1);
    Label& lblKnowncaves = value("lblKnowncaves", {1380, 600, 780, 255}, "3", &Frame1);
    CommandButton& cmdKill = add<CommandButton>("cmdKill", &Frame1, {120, 960, 2040, 345})
                                 .caption("Fight Dragon")
                                 .bold()
                                 .back(kOrange)
                                 .fore(kBlack);
    TextBox& txtKill = add<TextBox>("txtKill", &Frame1, {120, 1440, 2040, 285})
                           .locked()
                           .labelledBy(cmdKill)
                           .named("result");
    Label& Label13 = heading("Label13", {2340, 300, 1260, 255}, "Success rate:", &Frame1);
    Label& lblPerce = value("lblPerce", {3600, 300, 780, 255}, "25%", &Frame1);
    Label& Label14 = heading("Label14", {2340, 600, 1260, 255}, "Surveyors:", &Frame1);
    Label& lblScouts = value("lblScouts", {3600, 600, 780, 255}, "1", &Frame1);
    CommandButton& cmdSearch = add<CommandButton>("cmdSearch", &Frame1, {2340, 960, 2040, 345})
                                   .caption("Send Scout")
                                   .bold()
                                   .back(kOrange)
                                   .fore(kBlack);
    TextBox& txtSearch = add<TextBox>("txtSearch", &Frame1, {2340, 1440, 2040, 285})
                             .locked()
                             .labelledBy(cmdSearch)
                             .named("result");

    // Re-evaluates the surveyor order against the gold and the jobless of this moment.
    void Keying();

private:
    Label& heading(std::string name, Rect rect, std::string text, Element* in);
    Label& value(std::string name, Rect rect, std::string text, Element* in);

    void Timer1_Timer();
    void cmdOrderdk_Click();
    void Timer2_Complete();
};

}  // namespace corvalund
