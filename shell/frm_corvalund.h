// The overview pane: the official message, the realm's population and job counts, and the
// military status. The counts are the realm's starting figures: 20 people in 20 jobs.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

// Lays out the pane declaratively: each control is a reference member whose initializer adds it to
// the pane, so declaration order is construction order. A frame has to stand above the labels that
// take its address, and a heading above the value that names it. The labels hold the displayed
// state themselves, and other screens write to them directly: Start and the options pane's Change
// set the overview caption and the difficulty. The main window shows this pane as it loads and
// hides it with the others whenever the player navigates.
class FrmCorvalund final : public Pane {
public:
    // The Pane base is built before the member initializers run, which lets them call add; the
    // body runs last, with the controls already in place.
    explicit FrmCorvalund(Corvalund& game) : Pane(game, "frmCorvalund", "Corvalund", 9360, 6195) {
        named("Overview");
    }

    void Load() override;

    Frame& Frame1 = add<Frame>("Frame1", nullptr, {30, 60, 9300, 2040}).caption("Official Message");
    // The text is taken from kNews while the pane is being built, so kNews must have its value
    // before the first pane is constructed.
    TextBox& Text1 = add<TextBox>("Text1", &Frame1, {60, 240, 9180, 1740})
                         .multiLine()
                         .locked()
                         .border(false)
                         .bold(false)
                         .text(kNews)
                         .labelledBy(Frame1);

    // Start writes the ruler and realm into the caption, Change the ruler. Each figure is a Tab
    // stop named by its heading, so that a player without sight reads it by Tab too.
    Frame& frmOverview =
        add<Frame>("frmOverview", nullptr, {30, 2160, 5850, 3450}).caption("Overview");
    Label& lblDifficultyTitle =
        addHeading("lblDifficultyTitle", &frmOverview, titleCell(0), "Difficulty:");
    // "Level" stands only until Start writes the chosen difficulty here.
    Label& lblDifficulty = addValue("lblDifficulty", &frmOverview, valueCell(0), "Level")
                               .focusStop()
                               .labelledBy(lblDifficultyTitle);
    Label& lblSaveTitle = addHeading("lblSaveTitle", &frmOverview, titleCell(1), "Last Save:");
    Label& Label3 =
        addValue("Label3", &frmOverview, valueCell(1), "None").focusStop().labelledBy(lblSaveTitle);
    Label& lblPeopleTitle =
        addHeading("lblPeopleTitle", &frmOverview, titleCell(2), "Total Population:");
    // The text must stay a plain number, since it is read back through number(). Homes raise it by
    // ten each: buying 2 takes 20 to 40.
    Label& lblPeople = addValue("lblPeople", &frmOverview, valueCell(2), "20")
                           .focusStop()
                           .labelledBy(lblPeopleTitle);
    Label& lblEmployedTitle =
        addHeading("lblEmployedTitle", &frmOverview, titleCell(3), "Employed:");
    Label& lblEmployed = addValue("lblEmployed", &frmOverview, valueCell(3), "20")
                             .focusStop()
                             .labelledBy(lblEmployedTitle);
    Label& lblUnemployedTitle =
        addHeading("lblUnemployedTitle", &frmOverview, titleCell(4), "Unemployed:");
    Label& lblUnemployed = addValue("lblUnemployed", &frmOverview, valueCell(4), "0")
                               .focusStop()
                               .labelledBy(lblUnemployedTitle);
    Label& lblRateTitle =
        addHeading("lblRateTitle", &frmOverview, titleCell(5), "Unemployment rate:");
    // A percentage without its sign: 20 jobless among 40 people is 50.
    Label& lblUnemploymentrate = addValue("lblUnemploymentrate", &frmOverview, valueCell(5), "0")
                                     .focusStop()
                                     .labelledBy(lblRateTitle);
    Label& lblJobsTitle = addHeading("lblJobsTitle", &frmOverview, titleCell(6), "Jobs:");
    // The five groups below add up to this figure at the start: 2 military, 1 miner, 1 gatherer,
    // 16 government and 0 misc make 20. Change one starting text and this one has to follow.
    Label& lblJobs =
        addValue("lblJobs", &frmOverview, valueCell(6), "20").focusStop().labelledBy(lblJobsTitle);
    Label& lblMilitaryTitle =
        addHeading("lblMilitaryTitle", &frmOverview, titleCell(7), "Military Size:");
    Label& lblMilitarysize = addValue("lblMilitarysize", &frmOverview, valueCell(7), "2")
                                 .focusStop()
                                 .labelledBy(lblMilitaryTitle);
    Label& lblMinersTitle = addHeading("lblMinersTitle", &frmOverview, titleCell(8), "Miners:");
    Label& lblMiners = addValue("lblMiners", &frmOverview, valueCell(8), "1")
                           .focusStop()
                           .labelledBy(lblMinersTitle);
    Label& lblGatherersTitle =
        addHeading("lblGatherersTitle", &frmOverview, titleCell(9), "Mana Gatherers:");
    Label& lblGatherers = addValue("lblGatherers", &frmOverview, valueCell(9), "1")
                              .focusStop()
                              .labelledBy(lblGatherersTitle);
    Label& lblGovTitle = addHeading("lblGovTitle", &frmOverview, titleCell(10), "Government:");
    Label& lblGov =
        addValue("lblGov", &frmOverview, valueCell(10), "16").focusStop().labelledBy(lblGovTitle);
    Label& lblMiscTitle = addHeading("lblMiscTitle", &frmOverview, titleCell(11), "Misc:");
    Label& lblMisc =
        addValue("lblMisc", &frmOverview, valueCell(11), "0").focusStop().labelledBy(lblMiscTitle);

    // Shares the overview frame's top and starts 120 to the right of its edge at 5880; its own
    // right edge, 9330, lines up with the message frame's.
    Frame& frmMilitarystatus = add<Frame>("frmMilitarystatus", nullptr, {6000, 2160, 3330, 960})
                                   .caption("Military Status");
    // These rows have their own rectangles because the overview's cells reach to 5700, well past
    // this frame's width of 3330.
    Label& lblStatusTitle =
        addHeading("lblStatusTitle", &frmMilitarystatus, {120, 300, 1200, 255}, "Status:");
    Label& Label11 = addValue("Label11", &frmMilitarystatus, {1440, 300, 1680, 255}, "Idle")
                         .focusStop()
                         .labelledBy(lblStatusTitle);
    Label& lblBattleTitle =
        addHeading("lblBattleTitle", &frmMilitarystatus, {120, 600, 1200, 255}, "Last Battle:");
    Label& Label18 = addValue("Label18", &frmMilitarystatus, {1440, 600, 1680, 255}, "None")
                         .focusStop()
                         .labelledBy(lblBattleTitle);

private:
    static const char* const kNews;

    // The overview's rows: a heading and its value side by side, one row every 255 twips.
    static constexpr Rect titleCell(int row) { return {120, 270 + row * 255, 2040, 240}; }
    // The row must match the one given to titleCell for the heading. Row 11 starts at 270 + 11 *
    // 255 = 3075 and ends at 3315, inside the frame's height of 3450; a row 12 would end at 3570,
    // so another row needs a taller frame.
    static constexpr Rect valueCell(int row) { return {2280, 270 + row * 255, 3420, 240}; }
};

}  // namespace corvalund
