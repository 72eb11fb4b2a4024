/*
 * Works through the fields as a chain: each result is written to its field and read back from
 * there by the steps after it. The order therefore matters: jobs, unemployed, employed, then the
 * tax and the rate.
 */
#include "foundation/recount.h"

#include "foundation/game.h"
#include "foundation/numtext.h"

namespace corvalund {

void employmentRecount(Game& game) {
    // Fields are reached by their address at each step, so every read sees the latest write
    // and the funding pane loads here if it has not loaded yet.
    auto field = [&](const char* screen, const char* name) -> Element& {
        return game.element(screen, name);
    };
    auto num = [&](const char* screen, const char* name) { return field(screen, name).number(); };

    field("frmCorvalund", "lblJobs")
        .setNumber(num("frmCorvalund", "lblGatherers") + num("frmCorvalund", "lblMilitarysize") +
                   num("frmCorvalund", "lblMiners") + num("frmCorvalund", "lblGov") +
                   num("frmCorvalund", "lblMisc"));
    field("frmCorvalund", "lblUnemployed")
        .setNumber(num("frmCorvalund", "lblPeople") - num("frmCorvalund", "lblJobs"));
    // More jobs than people count as nobody unemployed: 100 people and 120 jobs give -20, shown as
    // 0. This must precede the copy to the top bar and the rate.
    if (strictNumber(field("frmCorvalund", "lblUnemployed").text()) < 0) {
        field("frmCorvalund", "lblUnemployed").setText("0");
    }
    field("frmMain1", "lblJobless").setText(field("frmCorvalund", "lblUnemployed").text());
    const double people = num("frmCorvalund", "lblPeople");
    const double jobs = num("frmCorvalund", "lblJobs");
    // The smaller of people and jobs, copied as text.
    field("frmCorvalund", "lblEmployed")
        .setText(people <= jobs ? field("frmCorvalund", "lblPeople").text()
                                : field("frmCorvalund", "lblJobs").text());
    field("frmFundingc", "lblCollecting").setNumber(num("frmCorvalund", "lblEmployed") * 0.1);
    // Rounded down: 7 unemployed of 30 people give 23.33, so 23. With no people the quotient is
    // NaN, which Int passes on.
    field("frmCorvalund", "lblUnemploymentrate")
        .setNumber(
            Int(num("frmCorvalund", "lblUnemployed") / num("frmCorvalund", "lblPeople") * 100),
            "%");
}

}  // namespace corvalund
