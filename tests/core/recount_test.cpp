// The employment recount over the realm's real fields.
#include <gtest/gtest.h>

#include "foundation/recount.h"
#include "game_fixture.h"

namespace corvalund {
namespace {

// The fields are text because the recount reads and writes the screens' labels as text.
struct Case {
    const char* name;
    // inputs
    const char* gatherers;
    const char* military;
    const char* miners;
    const char* misc;
    const char* people;
    // outputs
    const char* jobs;
    const char* unemployed;
    const char* employed;
    const char* collecting;
    const char* rate;
};

// Jobs come to the four inputs plus the 16 in lblGov: 1 + 2 + 1 + 0 + 16 = 20. Employed is the
// smaller of people and jobs, unemployed is what is left of the people, and collecting is a tenth
// of the employed, with its decimal kept. The rate is cut down, not rounded: 17 of 40 is 42.5 and
// shows 42%.
const Case kCases[] = {
    {"the starting figures", "1", "2", "1", "0", "20", "20", "0", "20", "2", "0%"},
    {"more jobs than people", "1", "2", "1", "10", "20", "30", "0", "20", "2", "0%"},
    {"more people than jobs", "1", "2", "1", "0", "120", "20", "100", "20", "2", "83%"},
    {"equal counts", "1", "2", "1", "10", "30", "30", "0", "30", "3", "0%"},
    {"a tenth of 23 employed", "1", "2", "1", "3", "40", "23", "17", "23", "2.3", "42%"},
    {"a tenth of 25 employed", "1", "2", "1", "5", "40", "25", "15", "25", "2.5", "37%"},
    // The rate is computed in doubles: 29 / 100 * 100 is just below 29.
    {"29 of 100 unemployed", "1", "2", "1", "51", "100", "71", "29", "71", "7.1", "28%"},
    {"57 of 100 unemployed", "1", "2", "1", "23", "100", "43", "57", "43", "4.3", "56%"},
    {"29 of 50 unemployed", "1", "2", "1", "1", "50", "21", "29", "21", "2.1", "57%"},
};

TEST(EmploymentRecount, DerivesTheSixOutputsFromThePopulationAndTheJobs) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new game for each case puts lblGov back to its starting 16, which the expected jobs
        // count on.
        testing::GameFixture f;
        Game& g = f.game;
        auto set = [&](const char* screen, const char* name, const char* text) {
            g.element(screen, name).setText(text);
        };
        auto get = [&](const char* screen, const char* name) {
            return g.element(screen, name).text();
        };
        set("frmCorvalund", "lblGatherers", c.gatherers);
        set("frmCorvalund", "lblMilitarysize", c.military);
        set("frmCorvalund", "lblMiners", c.miners);
        set("frmCorvalund", "lblMisc", c.misc);
        set("frmCorvalund", "lblPeople", c.people);
        // The outputs are checked inside the loop, so a recount that took its own earlier results
        // as input would fail on the second pass.
        for (int run = 0; run < 2; ++run) {  // a second run changes nothing
            employmentRecount(g);
            EXPECT_EQ(get("frmCorvalund", "lblJobs"), c.jobs);
            EXPECT_EQ(get("frmCorvalund", "lblUnemployed"), c.unemployed);
            // The unemployed figure is kept on two screens, and both must agree.
            EXPECT_EQ(get("frmMain1", "lblJobless"), c.unemployed);
            EXPECT_EQ(get("frmCorvalund", "lblEmployed"), c.employed);
            EXPECT_EQ(get("frmFundingc", "lblCollecting"), c.collecting);
            EXPECT_EQ(get("frmCorvalund", "lblUnemploymentrate"), c.rate);
        }
        // The government count is the one input the cases do not set.
        EXPECT_EQ(get("frmCorvalund", "lblGov"), "16") << "inputs are left alone";
        EXPECT_EQ(get("frmCorvalund", "lblPeople"), c.people);
    }
}

}  // namespace
}  // namespace corvalund
