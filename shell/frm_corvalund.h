// The overview pane: the official message, the realm's population and job counts, and the
// military status. The counts are the realm's starting figures: 20 people in 20 jobs.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmCorvalund final : public Pane {
public:
    explicit FrmCorvalund(Corvalund& game) : Pane(game, "frmCorvalund", "Corvalund", 9360, 6195) {}

    void Load() override;

    Frame& Frame1 = add<Frame>("Frame1", nullptr, {30, 60, 9300, 2040}).caption("Official Message");
    TextBox& Text1 = add<TextBox>("Text1", &Frame1, {60, 240, 9180, 1740})
                         .multiLine()
                         .locked()
                         .border(false)
                         .bold(false)
                         .text(kNews)
                         .labelledBy(Frame1);

    // Start writes the ruler and realm into the caption, Change the ruler.
    Frame& frmOverview =
        add<Frame>("frmOverview", nullptr, {30, 2160, 5850, 3450}).caption("Overview");
    Label& lblDifficultyTitle = title("lblDifficultyTitle", 0, "Difficulty:");
    Label& lblDifficulty = value("lblDifficulty", 0, "Level");
    Label& lblSaveTitle = title("lblSaveTitle", 1, "Last Save:");
    Label& Label3 = value("Label3", 1, "None");
    Label& lblPeopleTitle = title("lblPeopleTitle", 2, "Total Population:");
    Label& lblPeople = value("lblPeople", 2, "20");
    Label& lblEmployedTitle = title("lblEmployedTitle", 3, "Employed:");
    Label& lblEmployed = value("lblEmployed", 3, "20");
    Label& lblUnemployedTitle = title("lblUnemployedTitle", 4, "Unemployed:");
    Label& lblUnemployed = value("lblUnemployed", 4, "0");
    Label& lblRateTitle = title("lblRateTitle", 5, "Unemployment rate:");
    Label& lblUnemploymentrate = value("lblUnemploymentrate", 5, "0");
    Label& lblJobsTitle = title("lblJobsTitle", 6, "Jobs:");
    Label& lblJobs = value("lblJobs", 6, "20");
    Label& lblMilitaryTitle = title("lblMilitaryTitle", 7, "Military Size:");
    Label& lblMilitarysize = value("lblMilitarysize", 7, "2");
    Label& lblMinersTitle = title("lblMinersTitle", 8, "Miners:");
    Label& lblMiners = value("lblMiners", 8, "1");
    Label& lblGatherersTitle = title("lblGatherersTitle", 9, "Mana Gatherers:");
    Label& lblGatherers = value("lblGatherers", 9, "1");
    Label& lblGovTitle = title("lblGovTitle", 10, "Government:");
    Label& lblGov = value("lblGov", 10, "16");
    Label& lblMiscTitle = title("lblMiscTitle", 11, "Misc:");
    Label& lblMisc = value("lblMisc", 11, "0");

    Frame& frmMilitarystatus = add<Frame>("frmMilitarystatus", nullptr, {6000, 2160, 3330, 960})
                                   .caption("Military Status");
    Label& lblStatusTitle = add<Label>("lblStatusTitle", &frmMilitarystatus, {120, 300, 1200, 255})
                                .caption("Status:")
                                .bold()
                                .fore(kOrange);
    Label& Label11 =
        add<Label>("Label11", &frmMilitarystatus, {1440, 300, 1680, 255}).caption("Idle").bold();
    Label& lblBattleTitle = add<Label>("lblBattleTitle", &frmMilitarystatus, {120, 600, 1200, 255})
                                .caption("Last Battle:")
                                .bold()
                                .fore(kOrange);
    Label& Label18 =
        add<Label>("Label18", &frmMilitarystatus, {1440, 600, 1680, 255}).caption("None").bold();

private:
    static const char* const kNews;

    Label& title(std::string name, int row, std::string text) {
        return add<Label>(std::move(name), &frmOverview, {120, 270 + row * 255, 2040, 240})
            .caption(std::move(text))
            .bold()
            .fore(kOrange);
    }
    Label& value(std::string name, int row, std::string text) {
        return add<Label>(std::move(name), &frmOverview, {2280, 270 + row * 255, 3420, 240})
            .caption(std::move(text))
            .bold();
    }
};

}  // namespace corvalund
