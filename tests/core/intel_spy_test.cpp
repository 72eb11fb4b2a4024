// Spy missions: the countdown, the report made from the random source, the outcome and the lost
// Scout. Reports are checked over many missions and seeds, against what every report must
// satisfy and against the draws the platform's seeds produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "foundation/numtext.h"
#include "game_fixture.h"
#include "intel/frm_spy.h"
#include "intel/names.h"
#include "military/frm_unitsc.h"
#include "shell/frm_corvalund.h"

namespace corvalund {
namespace {

using testing::GameFixture;

// Plays spy missions in a running game and checks the countdown, the report, the outcome panel and
// the Scout that a failure costs. A shared fixture supplies the game and a helper that takes a
// mission from the press to its last tick. One test checks bounds over many seeds. Another
// rebuilds each report from its own generator, so it must draw in the same order as the game and
// finish its prediction before the mission moves the seeds on.
double num(const Element& e) {
    return readNumber(e.text());
}

// Starts each test from a fresh game with 100000 Scouts, since a failed mission takes one and the
// longest test here runs 270 missions.
struct Spying : ::testing::Test {
    Spying() {
        fx.startGame();
        fx.game.frmUnitsc().lblScout.setText("100000");
    }
    FrmSpy& spy() { return fx.game.frmSpy(); }
    // One whole mission: the press, 300 ticks counting down and the tick that finishes it.
    void mission(const std::string& type, const std::string& realm) {
        spy().cmbSpy.select(type);
        spy().cmbRealm.select(realm);
        spy().cmdSpy.click();
        fx.wait(301);
    }
    GameFixture fx;
};

// The results agree with tripling the draw, keeping seven significant digits, dropping the
// fraction and adding 1. So 0.6666666 gives 1.9999998, which rounds to 2.000000 and yields 3,
// while 0.3333333 gives 0.9999999, which already fits seven digits and yields 1.
TEST_F(Spying, ThreeWayPickReadsASingleProductBackFromSevenDigits) {
    struct Case {
        double r;
        double number;
    };
    const Case cases[] = {
        {0.0, 1},       {0.3333333, 1}, {0.34, 2},   {0.5, 2},        {0.66666, 2},
        {0.6666666, 3}, {0.7, 3},       {0.9999, 3}, {0.99999992, 4}, {0.9999999999, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(threeWayNumber(c.r), c.number) << c.r;
    }
}

TEST_F(Spying, CountdownOf300SecondsThenTheOptionsReturn) {
    spy().cmdSpy.click();
    EXPECT_FALSE(spy().frmOptions.visible());
    EXPECT_TRUE(spy().spying.panel.visible());
    fx.wait(87);
    // 87 of 300 ticks is 29 percent on paper, but 87 / 300 * 100 in doubles comes out just below
    // 29, which agrees with a figure cut off at 28.
    EXPECT_EQ(spy().spying.percent.text(), "28%");
    EXPECT_EQ(spy().spying.remain.text(), "213 seconds remaining.");
    fx.wait(213);
    // At tick 300 the count has reached 0 but the report is not made yet, so the realm label still
    // reads n/a until one more tick.
    EXPECT_EQ(spy().spying.remain.text(), "0 seconds remaining.");
    EXPECT_EQ(spy().lblRealmb.text(), "n/a");
    fx.wait(1);
    EXPECT_FALSE(spy().Timer2.enabled());
    EXPECT_TRUE(spy().frmOptions.visible());
    EXPECT_FALSE(spy().spying.panel.visible());
    EXPECT_NE(spy().lblRealmb.text(), "n/a");
    EXPECT_EQ(spy().frmBasic.visible(), !spy().frmUnsucc.visible());

    // The second mission's panel shows what the first left until its first tick.
    spy().cmdSpy.click();
    EXPECT_EQ(spy().spying.remain.text(), "Done.");
    EXPECT_EQ(spy().spying.percent.text(), "0%");
    EXPECT_EQ(spy().spying.bar.value(), 0.0F);
    EXPECT_FALSE(spy().frmBasic.visible());
    EXPECT_FALSE(spy().frmUnsucc.visible());
    fx.wait(1);
    EXPECT_EQ(spy().spying.remain.text(), "299 seconds remaining.");
}

// What every report must satisfy, over missions of both kinds on several seeds; and about half
// of all missions fail.
TEST_F(Spying, EveryReportKeepsItsBounds) {
    const auto& rulers = rulerNames();
    int missions = 0;
    int failures = 0;
    for (const std::uint64_t base : {0ULL, 7000ULL, 123456ULL}) {
        fx.platform.seeds = base;
        for (int i = 0; i < 90; ++i) {
            // The kind alternates by 2 and the realm by 3, so both kinds meet both realms in every
            // six missions.
            const bool basic = i % 2 == 0;
            const std::string realm = i % 3 == 0 ? "Vale" : "Olaf Hallow";
            const double scouts = num(fx.game.frmUnitsc().lblScout);
            mission(basic ? "Basic" : "Detailed", realm);
            ++missions;
            FrmSpy& s = spy();
            const Label& gold = basic ? s.lblGoldb : s.lblGoldd;
            const Label& mana = basic ? s.lblManab : s.lblManad;
            const Label& houses = basic ? s.lblHouseb : s.lblHoused;
            const Label& pop = basic ? s.lblPopb : s.lblPopd;
            const Label& jobless = basic ? s.lblJoblessb : s.lblJoblessd;
            const Label& military = basic ? s.lblMilitaryb : s.lblMilitaryd;
            const Label& score = basic ? s.lblScoreb : s.lblScored;
            const Label& teleport = basic ? s.lblTeleportb : s.lblTeleportd;
            SCOPED_TRACE(::testing::Message() << "mission " << missions);

            // The fields are checked whatever the outcome, because a failed mission fills them too
            // and only hides the report.
            EXPECT_EQ((basic ? s.lblRealmb : s.lblRealmd).text(), realm);
            EXPECT_EQ((basic ? s.lblRulerb : s.lblRulerd).text(), s.cmbRuler.text());
            EXPECT_NE(std::find(rulers.begin(), rulers.end(), s.cmbRuler.text()), rulers.end());
            EXPECT_GE(num(gold), 5000);
            // The range follows from floor(r * 600000 + 5000) with r below 1: 5000 at r = 0 and
            // 604999 just under 1. Mana and houses work alike with their own spans.
            EXPECT_LE(num(gold), 604999);
            EXPECT_GE(num(mana), 5000);
            EXPECT_LE(num(mana), 304999);
            EXPECT_GE(num(houses), 5000);
            EXPECT_LE(num(houses), 204999);
            EXPECT_EQ(num(pop), num(houses) * 5);
            EXPECT_EQ(std::fmod(num(pop), 5), 0);
            EXPECT_GE(num(score), 1);
            EXPECT_GE(num(military), 0);
            EXPECT_TRUE(teleport.text() == "Yes | On" || teleport.text() == "Yes | Off" ||
                        teleport.text() == "No | Off");
            if (basic) {
                // In a basic report the military is a share of the jobless; in a detailed one it
                // is taken from those who are not jobless.
                EXPECT_LE(num(jobless), num(pop));
                EXPECT_LE(num(military), num(jobless));
            } else {
                EXPECT_LE(num(jobless), num(pop) / 2);
                EXPECT_LE(num(military), num(pop) - num(jobless));
                double units = 0;
                for (const Label* l : {&s.lblKnights, &s.lblBarbarians, &s.lblArchers,
                                       &s.lblPaladins, &s.lblWizards, &s.lblMages}) {
                    EXPECT_GE(num(*l), 0);
                    units += num(*l);
                }
                // The last of the six takes what the others leave, so rounding each share down
                // loses no one.
                EXPECT_EQ(units, num(military));
                EXPECT_LE(num(s.lblKnights), num(military) / 2);
                // A status pick can match nothing and leave the label as it was, so "0" is
                // accepted beside the three words.
                const std::string& status = s.lblStatus.text();
                EXPECT_TRUE(status == "Idle" || status == "Battling" || status == "Moving" ||
                            status == "0")
                    << status;
            }
            const bool failed = s.frmUnsucc.visible();
            EXPECT_NE(failed, (basic ? s.frmBasic : s.frmDetailed).visible());
            EXPECT_FALSE((basic ? s.frmDetailed : s.frmBasic).visible());
            EXPECT_EQ(num(fx.game.frmUnitsc().lblScout), failed ? scouts - 1 : scouts);
            failures += failed ? 1 : 0;
        }
    }
    // 270 missions: a fair coin lands within 40% to 60% far beyond any doubt.
    EXPECT_GT(failures, missions * 4 / 10);
    EXPECT_LT(failures, missions * 6 / 10);
}

// The report is made of exactly its fixed sequence of draws, in their order,
// on a source reseeded before the report and again before the outcome.
TEST_F(Spying, ReportsFollowTheDrawsOfTheReseededSource) {
    const auto& rulers = rulerNames();
    int unmatched = 0;  // picks that matched no test, so the label keeps its text
    for (int i = 0; i < 60; ++i) {
        const bool basic = i % 3 != 0;
        FrmSpy& s = spy();
        const std::string oldTeleport = (basic ? s.lblTeleportb : s.lblTeleportd).text();
        const std::string oldStatus = s.lblStatus.text();
        const double military0 = num(fx.game.frmCorvalund().lblMilitarysize);

        // The same two reseeds the game makes: the platform hands out seeds 1, 2, 3, ...
        std::mt19937_64 gen(fx.platform.seeds + 1);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        auto r = [&] { return uniform(gen); };
        // Each comparison takes a new draw and the first match ends the pick, so it uses one to
        // three draws. Numbers 2, 2 give the second text; numbers 2, 1, 2 match nothing and keep
        // the old one.
        auto pick = [&](const std::string& old, const char* a, const char* b, const char* c) {
            const char* values[] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                if (threeWayNumber(r()) == k + 1) {
                    return std::string(values[k]);
                }
            }
            ++unmatched;
            return old;
        };
        // A draw of 0.5 gives 201, then index 200. The indices run from 0 to 399, so the list
        // needs at least 400 names.
        const std::string ruler = rulers[static_cast<std::size_t>(std::floor(r() * 400 + 1)) - 1];
        const double gold = std::floor(r() * 600000 + 5000);
        const double mana = std::floor(r() * 300000 + 5000);
        const double houses = std::floor(r() * 200000 + 5000);
        const double pop = houses * 5;
        double jobless = 0;
        double military = 0;
        double units[6] = {};
        if (basic) {
            // A basic report uses two draws here and a detailed one seven, which shifts what the
            // score and the teleport pick receive.
            jobless = std::floor(pop * r());
            military = std::floor(jobless * r());
        } else {
            jobless = std::floor(pop * r() / 2);
            military = std::floor((pop - jobless) * r());
            double left = military;
            // With 1000 soldiers and draws of 0.5, this takes 250, the next share takes 375 of the
            // remaining 750, and so on down to the remainder.
            units[0] = std::floor(military * r() * 0.5);
            left -= units[0];
            for (int k = 1; k < 5; ++k) {
                units[k] = std::floor(left * r());
                left -= units[k];
            }
            units[5] = left;
        }
        // Drawn in its own statement because C++ does not fix which operand of the sum below is
        // evaluated first, and this draw must come before the base score's.
        const double perUnit = r();
        const double score =
            std::floor(r() * 60000 + 1) + military * (std::floor(perUnit * 30) + 5);
        // A basic report makes no status draw, so the teleport pick follows the score directly and
        // the status label must stay as it was.
        const std::string status =
            basic ? oldStatus : pick(oldStatus, "Idle", "Battling", "Moving");
        const std::string teleport = pick(oldTeleport, "Yes | On", "Yes | Off", "No | Off");
        // The outcome is the first draw of a generator seeded anew, so it does not depend on how
        // many draws the report used.
        std::mt19937_64 outcome(fx.platform.seeds + 2);
        const bool fails = uniform(outcome) < 0.5;

        // Runs only after the prediction is complete, because it moves the platform's seeds on and
        // overwrites the labels saved above.
        mission(basic ? "Basic" : "Detailed", "Torqu");
        SCOPED_TRACE(::testing::Message() << "mission " << i);
        EXPECT_EQ((basic ? s.lblRulerb : s.lblRulerd).text(), ruler);
        EXPECT_EQ((basic ? s.lblRealmb : s.lblRealmd).text(), "Torqu");
        EXPECT_EQ((basic ? s.lblGoldb : s.lblGoldd).text(), NumText(gold));
        EXPECT_EQ((basic ? s.lblManab : s.lblManad).text(), NumText(mana));
        EXPECT_EQ((basic ? s.lblHouseb : s.lblHoused).text(), NumText(houses));
        EXPECT_EQ((basic ? s.lblPopb : s.lblPopd).text(), NumText(pop));
        EXPECT_EQ((basic ? s.lblJoblessb : s.lblJoblessd).text(), NumText(jobless));
        EXPECT_EQ((basic ? s.lblMilitaryb : s.lblMilitaryd).text(), NumText(military));
        EXPECT_EQ((basic ? s.lblScoreb : s.lblScored).text(), NumText(score));
        EXPECT_EQ((basic ? s.lblTeleportb : s.lblTeleportd).text(), teleport);
        EXPECT_EQ(s.lblStatus.text(), status);
        if (!basic) {
            const Label* labels[] = {&s.lblKnights,  &s.lblBarbarians, &s.lblArchers,
                                     &s.lblPaladins, &s.lblWizards,    &s.lblMages};
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(labels[k]->text(), NumText(units[k])) << k;
            }
        }
        EXPECT_EQ(s.frmUnsucc.visible(), fails);
        EXPECT_EQ(num(fx.game.frmCorvalund().lblMilitarysize), fails ? military0 - 1 : military0);
    }
    // Guards the test itself: with no pick missing all three comparisons, the rule that keeps the
    // old text would not have been exercised.
    EXPECT_GT(unmatched, 0);
}

TEST_F(Spying, ALostLastScoutRefusesTheNextMission) {
    fx.game.frmUnitsc().lblScout.setText("1");
    int tries = 0;
    while (fx.game.frmUnitsc().lblScout.text() == "1" && tries++ < 40) {
        mission("Basic", "Ashcroft");
    }
    ASSERT_EQ(fx.game.frmUnitsc().lblScout.text(), "0");
    FrmCorvalund& overview = fx.game.frmCorvalund();
    EXPECT_EQ(overview.lblMilitarysize.text(), "1");
    // The recount ran: one job fewer than the start's 20.
    EXPECT_EQ(overview.lblJobs.text(), "19");
    EXPECT_EQ(overview.lblUnemployed.text(), "1");
    EXPECT_TRUE(spy().frmUnsucc.visible());
    EXPECT_FALSE(spy().frmBasic.visible());

    spy().cmdSpy.click();
    // Must stop the test here, since reading the last message of an empty list is undefined.
    ASSERT_FALSE(fx.platform.messages.empty());
    EXPECT_EQ(fx.platform.messages.back(), "Sorry, you need a Scout to spy.");
    // The refused press still clears the old failure panel, but starts no timer and keeps the
    // options open.
    EXPECT_FALSE(spy().frmUnsucc.visible());
    EXPECT_TRUE(spy().frmOptions.visible());
    EXPECT_FALSE(spy().Timer2.enabled());
}

TEST_F(Spying, NoScoutHidesTheShownReportFirst) {
    // Repeats until a mission succeeds, because a failure shows no report that could be hidden.
    while (!spy().frmBasic.visible()) {
        mission("Basic", "Ashcroft");
    }
    fx.game.frmUnitsc().lblScout.setText("0");
    spy().cmdSpy.click();
    EXPECT_FALSE(spy().frmBasic.visible());
    EXPECT_EQ(fx.platform.messages.back(), "Sorry, you need a Scout to spy.");
    EXPECT_TRUE(spy().frmOptions.visible());
}

TEST_F(Spying, ClearHidesTheReportAndKeepsItsFields) {
    while (!spy().frmDetailed.visible()) {
        mission("Detailed", "Ashcroft");
    }
    const std::string gold = spy().lblGoldd.text();
    spy().cmdClearD.click();
    EXPECT_FALSE(spy().frmDetailed.visible());
    // Only the frame is hidden; the text behind it survives the press.
    EXPECT_EQ(spy().lblGoldd.text(), gold);
}

}  // namespace
}  // namespace corvalund
