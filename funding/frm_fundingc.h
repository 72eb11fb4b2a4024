// The funding pane: the tax and income cycle ("Funding Basics"), the hiring of surveyors
// ("Quick Order" with its training countdown) and the display-only "Funding Mission".
#pragma once

#include "foundation/countdown.h"
#include "foundation/pane.h"
#include "funding/funding_mission.h"
#include "game/corvalund.h"

namespace corvalund {

// The elements hold the pane's state: incomes, countdowns and the order are numbers read from
// label and box texts, so changing a text changes the game. Members are built in declaration
// order, and a frame or label must stay above whatever names it as parent or label.
class FrmFundingc final : public Pane {
public:
    // The handlers are attached in the body, once every element they touch exists.
    explicit FrmFundingc(Corvalund& game);

    // Funding Basics: a heading over each value, left to right.
    Frame& frmFunding = add<Frame>("frmFunding", nullptr, {120, 60, 9090, 1020})
                            .caption("Funding Basics")
                            .bold()
                            .fore(kOrange);
    Label& Label96 = addHeading("Label96", &frmFunding, {120, 300, 1050, 255}, "Population");
    Label& lblPeople = addValue("lblPeople", &frmFunding, {120, 600, 1050, 255}, "20");
    Label& Label97 = addHeading("Label97", &frmFunding, {1230, 300, 900, 255}, "Tax Rate");
    // The rate and its percent sign are two labels that touch: 1230 + 300 = 1530, where Label87
    // starts.
    Label& Label103 = addValue("Label103", &frmFunding, {1230, 600, 300, 255}, "10");
    Label& Label87 = addValue("Label87", &frmFunding, {1530, 600, 300, 255}, "%");
    Label& Label98 = addHeading("Label98", &frmFunding, {2190, 300, 1050, 255}, "Collecting");
    // Read at the moment the tax falls due, so whatever it shows then is paid in full, whenever it
    // last changed. The mining and mana incomes work the same way.
    Label& lblCollecting = addValue("lblCollecting", &frmFunding, {2190, 600, 1050, 255}, "2");
    Label& Label99 = addHeading("Label99", &frmFunding, {3300, 300, 1050, 255}, "Mining");
    Label& lblMiningincome =
        addValue("lblMiningincome", &frmFunding, {3300, 600, 1050, 255}, "1000");
    Label& Label100 = addHeading("Label100", &frmFunding, {4410, 300, 1050, 255}, "Mana");
    Label& lblManaincome = addValue("lblManaincome", &frmFunding, {4410, 600, 1050, 255}, "1000");
    Label& Label101 = addHeading("Label101", &frmFunding, {5520, 300, 1050, 255}, "Ecomony");
    Label& Label106 = addValue("Label106", &frmFunding, {5520, 600, 1050, 255}, "Weak");
    Label& Label102 =
        addHeading("Label102", &frmFunding, {6630, 300, 2340, 255}, "Mining/Gathering Income");
    // This opening text stands until the first Timer1 tick, which rewrites it from lblGoldMana.
    Label& lblRem = addValue("lblRem", &frmFunding, {6630, 600, 2340, 255}, "60 Seconds Remaining");
    // Ticks left until the tax, kept as text in a hidden label. The tick that finds it at 1 pays
    // and sets 3599 instead of counting down, so the first tax comes on tick 3600 and the next
    // 3599 ticks later.
    Label& lblTaxman = addValue("lblTaxman", &frmFunding, {120, 720, 900, 255}, "3600").hidden();
    // The same countdown for mining gold and mana, which are paid together: first on tick 60, then
    // every 59 ticks.
    Label& lblGoldMana = addValue("lblGoldMana", &frmFunding, {1080, 720, 900, 255}, "60").hidden();
    TickTimer& Timer1 = addTimer("Timer1", true, 1000);

    // Quick Order: one row, surveyors.
    Frame& frmQuick = add<Frame>("frmQuick", nullptr, {120, 1140, 4440, 1920})
                          .caption("Quick Order")
                          .bold()
                          .fore(kOrange);
    Label& Label2 = addHeading("Label2", &frmQuick, {120, 300, 1080, 255}, "Unit");
    Label& Label3 = addHeading("Label3", &frmQuick, {1200, 300, 960, 255}, "Cost (G)");
    Label& Label4 = addHeading("Label4", &frmQuick, {2160, 300, 960, 255}, "You Own");
    Label& Label5 = addHeading("Label5", &frmQuick, {3120, 300, 1200, 255}, "Ordering");
    Label& Label6 = addValue("Label6", &frmQuick, {120, 600, 1080, 255}, "Surveyors");
    // Display only: the price charged is kSurveyorCost in the source file, and the two must agree.
    Label& Label8 = addValue("Label8", &frmQuick, {1200, 600, 960, 255}, "2000");
    Label& lblSurvey = addValue("lblSurvey", &frmQuick, {2160, 600, 960, 255}, "1");
    // The box is the only record of the order. The click charges for its number and
    // Timer2_Complete reads it again to add the surveyors, so the text must stay unchanged while
    // training runs.
    TextBox& txtSurvey = add<TextBox>("txtSurvey", &frmQuick, {3120, 570, 1200, 285})
                             .orderBox(6)
                             .labelledBy(Label6, Label5);
    TextBox& txtUnitorder = add<TextBox>("txtUnitorder", &frmQuick, {120, 1020, 4200, 285})
                                .locked()
                                .bold()
                                .labelledBy(frmQuick)
                                .named("total");
    // Disabled until Keying finds an order of at least 1 that both the gold and the jobless cover;
    // 3 surveyors need 6000 gold and 3 jobless.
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
    // Other names for the elements training owns, not further elements. They bind through
    // training, so they must stay below it.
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
    FundingMission dragon{
        *this,          {"Label11", "lblPerc", "Label12", "lblKnowncaves", "cmdKill", "txtKill"},
        Frame1,         120,
        "Known Caves:", "3",
        "Fight Dragon"};
    // The second column clears the first: dragon spans 120 to 2160 and this one 2340 to 4380,
    // inside the frame's 4530.
    FundingMission search{
        *this,        {"Label13", "lblPerce", "Label14", "lblScouts", "cmdSearch", "txtSearch"},
        Frame1,       2340,
        "Surveyors:", "1",
        "Send Scout"};
    Label& lblPerc = dragon.rate;
    Label& lblPerce = search.rate;

    // Re-evaluates the surveyor order against the gold and the jobless of this moment.
    void Keying();

private:
    // Tax and income share one tick, and each payment builds on the gold total the one before it
    // left.
    void Timer1_Timer();
    // Checks gold and jobless again before charging, and on a refusal lets Keying write the reason
    // and disable the button.
    void cmdOrderdk_Click();
    // Raises lblMisc before employmentRecount runs, and empties the box only after its last use as
    // the order: with 5 ordered and 1 owned, lblSurvey becomes 6.
    void Timer2_Complete();
};

}  // namespace corvalund
