// The research pane: the income steps of Mana Strength and Mining Efficiency and the success
// rates at the cap, each at the edge where it is reached, in one press or in several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "funding/frm_fundingc.h"
#include "game_fixture.h"
#include "research/frm_research.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund::testing {
namespace {

// A started game whose gold covers any research.
struct Research : GameFixture {
    Research() {
        startGame();
        game.frmMain1().lblGold.setText("10000000");
    }
    FrmResearch& pane() { return game.frmResearch(); }
    // Types the points into the line's box, a press each.
    void buy(const char* box, const std::vector<std::string>& presses) {
        auto& order = static_cast<TextBox&>(*pane().find(box));
        for (const std::string& points : presses) {
            type(order, points);
            pane().cmdResearch.click();
        }
    }
};

// What the realm earns and employs after the presses of one line, the other line untouched.
struct Step {
    const char* box;
    std::vector<std::string> presses;
    const char* manaIncome;
    const char* gatherers;
    const char* miningIncome;
    const char* miners;
};

TEST(ResearchSteps, EachIncomeStepIsReachedAtItsEdgeInOnePressOrSeveral) {
    const Step steps[] = {
        {"txtMana", {"49999"}, "1000", "1", "1000", "1"},
        {"txtMana", {"50000"}, "1500", "2", "1000", "1"},
        {"txtMana", {"30000", "20000"}, "1500", "2", "1000", "1"},
        {"txtMana", {"99999"}, "1500", "2", "1000", "1"},
        {"txtMana", {"100000"}, "2000", "3", "1000", "1"},
        {"txtMana", {"449999"}, "8000", "9", "1000", "1"},
        {"txtMana", {"450000"}, "9000", "10", "1000", "1"},
        {"txtMana", {"499999"}, "9000", "10", "1000", "1"},
        {"txtMana", {"400000", "100000"}, "10000", "11", "1000", "1"},
        {"txtMine", {"49999"}, "1000", "1", "1000", "1"},
        {"txtMine", {"50000"}, "1000", "1", "1500", "1"},
        {"txtMine", {"249999"}, "1000", "1", "3000", "1"},
        {"txtMine", {"250000"}, "1000", "1", "3500", "2"},
        {"txtMine", {"200000", "50000"}, "1000", "1", "3500", "2"},
        {"txtMine", {"300000"}, "1000", "1", "4000", "2"},
        {"txtMine", {"500000"}, "1000", "1", "6000", "2"},
    };
    for (const Step& s : steps) {
        Research r;
        r.buy(s.box, s.presses);
        SCOPED_TRACE(std::string(s.box) + " after " + std::to_string(s.presses.size()) +
                     " presses, ending " + s.presses.back());
        EXPECT_EQ(r.game.frmFundingc().lblManaincome.text(), s.manaIncome);
        EXPECT_EQ(r.game.frmCorvalund().lblGatherers.text(), s.gatherers);
        EXPECT_EQ(r.game.frmFundingc().lblMiningincome.text(), s.miningIncome);
        EXPECT_EQ(r.game.frmCorvalund().lblMiners.text(), s.miners);
    }
}

TEST(ResearchSteps, TheMissionsSuccessRatesRiseOnlyAtTheCap) {
    Research r;
    r.buy("txtSear", {"499999"});
    r.buy("txtComb", {"499999"});
    EXPECT_EQ(r.game.frmFundingc().lblPerce.text(), "25%");
    EXPECT_EQ(r.game.frmFundingc().lblPerc.text(), "25%");
    r.buy("txtSear", {"1"});
    EXPECT_EQ(r.game.frmFundingc().lblPerce.text(), "75%");
    EXPECT_EQ(r.game.frmFundingc().lblPerc.text(), "25%");
    r.buy("txtComb", {"1"});
    EXPECT_EQ(r.game.frmFundingc().lblPerc.text(), "75%");
}

}  // namespace
}  // namespace corvalund::testing
