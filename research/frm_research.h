// The research pane: nine research lines bought point by point with gold, taking effect at
// once when Research is pressed.
#pragma once

#include <vector>

#include "foundation/pane.h"
#include "game/corvalund.h"
#include "research/research_lines.h"

namespace corvalund {

class FrmResearch final : public Pane {
public:
    explicit FrmResearch(Corvalund& game);

    // The elements of one research line.
    struct Row {
        const ResearchLine& line;
        Label& caption;
        ProgressBar& bar;
        Label& percent;
        Label& totals;
        TextBox& box;
    };

    Frame& frmMilitarystatus = add<Frame>("frmMilitarystatus", nullptr, {120, 60, 9120, 3600})
                                   .caption("Research and Technology");
    Label& Label1 = addHeading("Label1", &frmMilitarystatus, {240, 300, 2100, 255}, "Method");
    Label& Label2 = addHeading("Label2", &frmMilitarystatus, {2460, 300, 2880, 255}, "Progress");
    Label& Label3 = addHeading("Label3", &frmMilitarystatus, {5460, 300, 1740, 255}, "Totals");
    Label& Label4 = addHeading("Label4", &frmMilitarystatus, {7320, 300, 1200, 255}, "Ordering");
    // One row per entry of kResearchLines, top to bottom.
    std::vector<Row> rows = makeRows();

    TextBox& txtTotal = add<TextBox>("txtTotal", nullptr, {120, 3780, 6960, 315})
                            .locked()
                            .labelledBy(frmMilitarystatus)
                            .named("total");
    CommandButton& cmdResearch =
        add<CommandButton>("cmdResearch", nullptr, {7440, 3750, 1800, 375}).caption("Research");

    // Prices the orders and enables Research only if the gold covers them.
    void Rup();

private:
    std::vector<Row> makeRows();

    void line_KeyUp(Row& row);
    // Cuts the line's order so that it cannot carry the line past the cap.
    void clamp(Row& row);
    void cmdResearch_Click();
    void applySteps(const Row& row);
};

}  // namespace corvalund
