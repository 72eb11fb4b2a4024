// The funding pane: the two income cycles and the hiring of surveyors, played on a whole game.
#include <gtest/gtest.h>

#include <string_view>

#include "buildings/frm_buildingsc.h"
#include "funding/frm_fundingc.h"
#include "game_fixture.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"

namespace corvalund::testing {
namespace {

// A started default game (one day, 5000 gold and mana) with shortcuts to the funding pane.
struct Funding : GameFixture {
    // The base class has already built and started the game, so this only fills in the setup
    // screen and presses Start. No game time has passed when a test begins, and its waits count
    // ticks from there.
    Funding() { startGame("Aldric", "Vessany"); }
    FrmFundingc& pane() { return game.frmFundingc(); }
    Label& gold() { return game.frmMain1().lblGold; }
    Label& mana() { return game.frmMain1().lblMana; }
    // Ten people a home: the quickest way to many jobless. Leaves the gold as it was.
    void buyHomes(int homes) {
        // A copy, since the label's text is about to change. Putting it back afterwards cancels
        // the price of the homes, so callers need not know it.
        const std::string before = gold().text();
        gold().setText("1000000");
        FrmBuildingsc& b = game.frmBuildingsc();
        // Typed rather than set, so the key releases run the pane's checks before the order button
        // is clicked.
        type(b.txtHomes, std::to_string(homes));
        b.cmdOrderhomes.click();
        gold().setText(before);
    }
};

TEST(FundingIncome, MiningEveryFiftyNineSecondsAfterTheFirstMinute) {
    Funding f;
    EXPECT_EQ(f.pane().lblRem.text(), "60 Seconds Remaining");
    f.wait(1);
    EXPECT_EQ(f.pane().lblRem.text(), "59 seconds remaining.");
    // Brings the game to tick 59, the last one before the first payment.
    f.wait(58);
    EXPECT_EQ(f.pane().lblRem.text(), "1 seconds remaining.");
    EXPECT_EQ(f.gold().text(), "5000");
    f.wait(1);  // tick 60
    EXPECT_EQ(f.gold().text(), "6000");
    EXPECT_EQ(f.mana().text(), "6000");
    // The paying tick already shows 59 for the next cycle, which is why the first payment takes 60
    // ticks and the next comes 59 later, on tick 119.
    EXPECT_EQ(f.pane().lblRem.text(), "59 seconds remaining.");
    f.wait(58);  // tick 118
    EXPECT_EQ(f.gold().text(), "6000");
    f.wait(1);  // tick 119
    EXPECT_EQ(f.gold().text(), "7000");
    EXPECT_EQ(f.mana().text(), "7000");
}

TEST(FundingIncome, TaxAndMiningBothPayOnTheHour) {
    Funding f;
    f.wait(3599);
    // Mining paid on ticks 60, 119, ..., 3541: sixty times; no tax yet.
    EXPECT_EQ(f.gold().text(), "65000");
    f.wait(1);
    // Tick 3600 is 60 + 60 × 59, so mining and the hourly tax fall due together: 65000 + 1000 + 2.
    // Mana gets the mining share only.
    EXPECT_EQ(f.gold().text(), "66002") << "the tax of 2 and the 61st mining payment";
    EXPECT_EQ(f.mana().text(), "66000");
    // As with mining, the paying tick starts the next countdown, so later taxes come 3599 ticks
    // apart and not 3600.
    EXPECT_EQ(f.pane().lblTaxman.text(), "3599");
    EXPECT_EQ(f.pane().lblGoldMana.text(), "59");
}

TEST(FundingIncome, IntRoundsTheNewTotalDown) {
    struct Case {
        const char* gold;
        const char* collecting;
        const char* expected;
    };
    // The sum is rounded, not the payment, and toward minus infinity: -2000 + 2.5 is -1997.5 and
    // becomes -1998, where cutting off the fraction would give -1997. In the third case the
    // fraction comes from the gold itself: 5000.5 + 2 is 5002.5 and becomes 5002.
    for (const Case& c : {Case{"5000", "2.5", "5002"}, Case{"-2000", "2.5", "-1998"},
                          Case{"5000.5", "2", "5002"}}) {
        // A new game for each case, so the one tick waited is tick 1, far from the first mining
        // payment on tick 60.
        Funding f;
        f.gold().setText(c.gold);
        f.pane().lblCollecting.setText(c.collecting);
        f.pane().lblTaxman.setText("1");  // the tax falls due on the next tick
        f.wait(1);
        EXPECT_EQ(f.gold().text(), c.expected) << c.gold << " + " << c.collecting;
    }
}

TEST(FundingIncome, AWholeDayEndsWithNoPaymentAfterIt) {
    Funding f;
    f.wait(86400);
    // 1464 mining payments (the last on tick 86377) and 24 taxes of 2 (the last on 86377 too).
    EXPECT_EQ(f.gold().text(), "1469048");
    EXPECT_EQ(f.mana().text(), "1469000");
    f.wait(1);
    EXPECT_EQ(f.game.frmMain1().lblRemaining.text(), "Game Over.");
    // Long enough for both cycles to fall due again if they still ran: mining on tick 86436 and
    // tax on tick 89976, with this wait ending on tick 90001.
    f.wait(3600);
    EXPECT_EQ(f.gold().text(), "1469048");
    EXPECT_EQ(f.mana().text(), "1469000");
    EXPECT_FALSE(f.pane().Timer1.running());
}

TEST(Surveyors, KeyingRefusesWithoutWorkersOrGold) {
    Funding f;
    FrmFundingc& p = f.pane();
    Funding::type(p.txtSurvey, "1");
    EXPECT_EQ(p.txtUnitorder.text(), "You have insufficent workers to hire.")
        << "20 people in 20 jobs at the start";
    EXPECT_FALSE(p.cmdOrderdk.enabled());

    f.buyHomes(10);  // 100 jobless
    // Empties the box, or the next digits would join the "1" still in it and "2" would read as 12.
    p.txtSurvey.setText("");
    struct Case {
        const char* gold;
        const char* typed;
        const char* message;
        bool enabled;
    };
    // A surveyor costs 2000 gold, so 5000 pays for two and 6000 for exactly three. With 101 wanted
    // from 100 jobless and no gold the message about workers wins, so that check comes first. An
    // order for 0 shows its cost but leaves the button off.
    for (const Case& c : {
             Case{"5000", "2", "The total cost is 4000 gold.", true},
             Case{"5000", "3", "You have insufficent gold.", false},
             Case{"6000", "3", "The total cost is 6000 gold.", true},           // exactly enough
             Case{"0", "101", "You have insufficent workers to hire.", false},  // both short
             Case{"5000", "0", "The total cost is 0 gold.", false},
         }) {
        f.gold().setText(c.gold);
        p.txtSurvey.setText("");
        Funding::type(p.txtSurvey, c.typed);
        EXPECT_EQ(p.txtUnitorder.text(), c.message) << c.typed << " with " << c.gold;
        EXPECT_EQ(p.cmdOrderdk.enabled(), c.enabled) << c.typed << " with " << c.gold;
    }
    // Backspace to an empty box: the zero cost, and still no order.
    f.gold().setText("5000");
    p.txtSurvey.setText("");
    // The \b goes through typeChar as backspace, so the key release after it judges an empty box.
    Funding::type(p.txtSurvey, "2\b");
    EXPECT_EQ(p.txtUnitorder.text(), "The total cost is 0 gold.");
    EXPECT_FALSE(p.cmdOrderdk.enabled());
    // Letters and signs never reach the box.
    Funding::type(p.txtSurvey, "a-. ");
    EXPECT_EQ(p.txtSurvey.text(), "");
}

TEST(Surveyors, AnOrderFromItsFirstKeyToItsCompletion) {
    Funding f;
    f.buyHomes(10);  // 120 people, 20 jobs
    FrmFundingc& p = f.pane();
    Funding::type(p.txtSurvey, "2");
    ASSERT_TRUE(p.cmdOrderdk.enabled());
    p.cmdOrderdk.click();
    // The 4000 gold is taken at the click, not at completion.
    EXPECT_EQ(f.gold().text(), "1000");
    EXPECT_FALSE(p.cmdOrderdk.enabled());
    EXPECT_FALSE(p.frmQuick.visible());
    EXPECT_TRUE(p.frmQuick1.visible());
    EXPECT_TRUE(p.Timer2.running());
    EXPECT_EQ(p.lblRemain.text(), "120 seconds remaining.");

    struct Step {
        int ticks;  // since the order
        const char* remain;
        const char* percent;
    };
    int done = 0;
    for (const Step& s :
         {Step{1, "119 seconds remaining.", "0%"}, Step{2, "118 seconds remaining.", "1%"},
          Step{60, "60 seconds remaining.", "50%"}, Step{119, "1 seconds remaining.", "99%"},
          Step{120, "0 seconds remaining.", "100%"}}) {
        // Step ticks count from the order, so only the difference is waited: 1, 1, 58, 59 and 1.
        f.wait(s.ticks - done);
        done = s.ticks;
        EXPECT_EQ(p.lblRemain.text(), s.remain) << "tick " << s.ticks;
        // The percentage is cut down to a whole number: one tick of 120 is 0.83 and shows 0%, two
        // are 1.67 and show 1%.
        EXPECT_EQ(p.lblPercent.text(), s.percent) << "tick " << s.ticks;
    }
    EXPECT_EQ(f.game.frmCorvalund().lblMisc.text(), "0") << "nothing joins before the end";
    EXPECT_EQ(p.txtSurvey.text(), "2") << "the box holds the running order";

    // Tick 120 only shows 0 seconds and 100%; the hired surveyors are added and the pane is reset
    // one tick later.
    f.wait(1);  // tick 121 completes it
    FrmCorvalund& overview = f.game.frmCorvalund();
    EXPECT_EQ(overview.lblMisc.text(), "2");
    EXPECT_EQ(overview.lblJobs.text(), "22");
    EXPECT_EQ(f.game.frmMain1().lblJobless.text(), "98");
    // Two surveyors raise the income from 2 to 2.2, a tenth each. They also move from the jobless,
    // 100 to 98, into jobs, 20 to 22.
    EXPECT_EQ(p.lblCollecting.text(), "2.2");
    EXPECT_EQ(p.lblSurvey.text(), "3");
    EXPECT_EQ(p.txtSurvey.text(), "");
    EXPECT_EQ(p.txtUnitorder.text(), "The total cost is 0 gold");
    // Left enabled although the box is now empty, unlike after a typed 0 or a backspace to
    // nothing.
    EXPECT_TRUE(p.cmdOrderdk.enabled());
    EXPECT_TRUE(p.frmQuick.visible());
    EXPECT_FALSE(p.frmQuick1.visible());
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_EQ(p.lblRemain.text(), "Done.");
    EXPECT_EQ(p.lblPercent.text(), "0%");
    EXPECT_EQ(p.lblTraining.text(), "120");
    EXPECT_EQ(p.pgbTraining.value(), 0.0F);
}

// The click judges the order again: what the last key release allowed may no longer hold.
TEST(Surveyors, AnOrderOnStaleChecksIsRefusedAtTheClick) {
    Funding f;
    f.buyHomes(10);
    FrmFundingc& p = f.pane();

    Funding::type(p.txtSurvey, "2");
    ASSERT_TRUE(p.cmdOrderdk.enabled());
    // Changes the gold without a key release, so the button stays enabled on a check made with
    // 5000. The order needs 4000, and the click must find that out itself.
    f.gold().setText("3000");  // spent elsewhere since the key release
    p.cmdOrderdk.click();
    EXPECT_EQ(f.gold().text(), "3000");
    EXPECT_EQ(p.txtUnitorder.text(), "You have insufficent gold.");
    EXPECT_FALSE(p.cmdOrderdk.enabled());
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_TRUE(p.frmQuick.visible());

    // Workers gone since the key release: trained units took them, say.
    f.gold().setText("5000");
    p.txtSurvey.setText("");
    Funding::type(p.txtSurvey, "2");
    ASSERT_TRUE(p.cmdOrderdk.enabled());
    // One jobless is left for an order of two, while the gold is enough, so this refusal can only
    // come from the workers.
    f.game.frmMain1().lblJobless.setText("1");
    p.cmdOrderdk.click();
    EXPECT_EQ(f.gold().text(), "5000");
    EXPECT_EQ(p.txtUnitorder.text(), "You have insufficent workers to hire.");
    EXPECT_FALSE(p.Timer2.running());
}

TEST(Surveyors, AnEmptyOrderRightAfterACompletionRunsAJobThatCostsAndAddsNothing) {
    Funding f;
    f.buyHomes(10);
    FrmFundingc& p = f.pane();
    Funding::type(p.txtSurvey, "1");
    p.cmdOrderdk.click();
    f.wait(121);
    ASSERT_TRUE(p.cmdOrderdk.enabled());
    // Compared right after the click, before more time passes, since mining would raise the gold
    // during the wait.
    const std::string gold = f.gold().text();
    const std::string misc = f.game.frmCorvalund().lblMisc.text();
    p.cmdOrderdk.click();
    EXPECT_TRUE(p.Timer2.running());
    EXPECT_FALSE(p.cmdOrderdk.enabled());
    EXPECT_TRUE(p.frmQuick1.visible());
    // The completion's message keeps its missing full stop.
    EXPECT_EQ(p.txtUnitorder.text(), "The total cost is 0 gold");
    EXPECT_EQ(f.gold().text(), gold);
    // The empty job takes the same 121 ticks as a real one; the surveyor count of 2 comes from the
    // first order alone.
    f.wait(121);
    EXPECT_FALSE(p.Timer2.running());
    EXPECT_TRUE(p.frmQuick.visible());
    EXPECT_EQ(p.lblSurvey.text(), "2");
    EXPECT_EQ(f.game.frmCorvalund().lblMisc.text(), misc);
}

}  // namespace
}  // namespace corvalund::testing
