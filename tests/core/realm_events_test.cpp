// The realm's news as the game raises it: when, of what kind, in which words.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/realm_events.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"

namespace corvalund::testing {
namespace {

// What a listener hears, but the payments of income unless asked for.
struct Heard final : RealmListener {
    explicit Heard(bool income = false) : withIncome(income) {}
    void happened(const RealmEvent& event) override {
        if (event.kind == EventKind::Income && !withIncome) {
            return;
        }
        lines.push_back(std::to_string(event.ms) + " " + std::string(eventKindName(event.kind)) +
                        " " + event.text);
    }
    bool withIncome;
    std::vector<std::string> lines;
};

TEST(RealmEvents, StartRefusalAndGameOverAreToldWithTheirGameTime) {
    GameFixture f;
    Heard heard;
    // Listens before Start is clicked, so the refusal of the empty form is heard as well.
    f.game.events().listen(heard);
    // Three seconds pass before the start. They show in startedAt() as 3000 but not in the events,
    // which stay at 0 until the game begins.
    f.wait(3);
    // A refusal is its message box's text, told before the box opens; game time counts from
    // Start, so anything before it is at 0.
    f.game.element("frmGamestart", "cmdStart").click();
    EXPECT_FALSE(f.game.events().started());
    FrmGamestart& setup = f.game.frmGamestart();
    // Day 0 and minute 1 make a game of 60 seconds, the number the start event names.
    setup.cmdDay.select("0");
    setup.cmdMin.select("1");
    f.startGame("Ann", "Vale");
    EXPECT_EQ(f.game.events().startedAt(), 3000);
    f.wait(60);
    // The 60 seconds are used up but the game still runs; the next second finds no time left and
    // ends it, hence 61000 in the list.
    EXPECT_FALSE(f.game.over());
    f.wait(1);
    EXPECT_TRUE(f.game.over());
    // Every later tick finds the time run out again; the end is told once.
    f.wait(5);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{
                  "0 refusal You need to fill in all of the text boxes and have a valid time.",
                  "0 start Ann of Vale begins: 60 seconds of play, 5000 gold, 5000 mana, Easy",
                  "61000 over Game Over."}));
    // 60, 1 and 5 seconds since the start: the game time goes on counting after the end.
    EXPECT_EQ(f.game.events().gameMs(), 66000);
}

TEST(RealmEvents, AListenerThatStopsWhileHearingMissesOnlyTheLaterEvents) {
    GameFixture f;
    struct Once final : RealmListener {
        explicit Once(RealmEvents& e) : events(e) {}
        void happened(const RealmEvent& /*event*/) override {
            ++heard;
            events.unlisten(*this);
        }
        RealmEvents& events;
        int heard = 0;
    } once(f.game.events());
    Heard after;
    f.game.events().listen(once);
    f.game.events().listen(after);
    f.game.events().listen(after);  // listening twice still hears once
    for (const char* text : {"first", "second"}) {
        RealmEvent refusal = realmEvent(EventKind::Refusal);
        refusal.detail = text;
        f.game.events().raise(std::move(refusal));
    }
    EXPECT_EQ(once.heard, 1);
    EXPECT_EQ(after.lines, (std::vector<std::string>{"0 refusal first", "0 refusal second"}));
}

// Every order a realm can give, each countdown's end and a spy report, with the second each
// happened at and its words. Gold and mana are set high so that every order stands.
TEST(RealmEvents, EveryOrderJobAndReportIsToldOnceItHasHappened) {
    GameFixture f;
    Heard heard;
    f.game.events().listen(heard);
    f.startGame("Ann", "Vale");
    const auto type = [&](std::string_view screen, std::string_view box, std::string_view text) {
        GameFixture::type(static_cast<TextBox&>(f.game.element(screen, box)), text);
    };
    const auto click = [&](std::string_view screen, std::string_view name) {
        f.game.element(screen, name).click();
    };
    f.wait(1);
    type("frmBuildingsc", "txtHomes", "2");
    click("frmBuildingsc", "cmdOrderhomes");
    type("frmBuildingsc", "txtHomes", "50");
    click("frmBuildingsc", "cmdOrderhomes");  // refused: 50 homes cost more than the gold
    f.game.element("frmBuildingsc", "txtHomes").setText("");
    f.game.element("frmMain1", "lblGold").setText("2000000");
    f.game.element("frmMain1", "lblMana").setText("2000000");
    type("frmBuildingsc", "txtHomes", "50");
    click("frmBuildingsc", "cmdOrderhomes");
    click("frmBuildingsc", "cmdTC");
    click("frmBuildingsc", "cmdBS");
    click("frmBuildingsc", "cmdSR");
    f.wait(1);
    type("frmBuildingsc", "txtFarm", "2");
    type("frmBuildingsc", "txtGranary", "1");
    click("frmBuildingsc", "cmdWorkbuild");
    type("frmFundingc", "txtSurvey", "3");
    click("frmFundingc", "cmdOrderdk");
    type("frmUnitsc", "txtScout", "2");
    type("frmUnitsc", "txtOrcarc", "1");
    click("frmUnitsc", "cmdTraino");
    type("frmUnitsc", "txtWolf", "4");
    click("frmUnitsc", "cmdSummono");
    type("frmResearch", "txtMine", "3");
    type("frmResearch", "txtMana", "50000");
    click("frmResearch", "cmdResearch");
    click("frmResearch", "cmdResearch");  // every box empty: nothing bought, no order
    f.wait(1);
    click("frmSpy", "cmdSpy");
    type("frmPostal", "txtMessage", "Hello");
    click("frmPostal", "cmdLetter");
    f.game.element("frmPostal", "txtParcel").setText("");
    type("frmPostal", "txtParcel", "250");
    click("frmPostal", "cmdParcel");
    f.wait(301);
    for (int mission = 0; mission < 3; ++mission) {
        click("frmSpy", "cmdSpy");
        f.wait(301);
    }
    EXPECT_EQ(
        heard.lines,
        (std::vector<std::string>{
            "0 start Ann of Vale begins: 86400 seconds of play, 5000 gold, 5000 mana, Easy",
            "1000 order Homes: 2 bought for 2000 gold",
            "1000 refusal You have insufficent funds.",
            "1000 order Homes: 50 bought for 60000 gold",
            "1000 order Traning Center: built for 20000 gold",
            "1000 order Bow Stringer: built for 20000 gold",
            "1000 order Summon Room: built for 20000 gold",
            "2000 order Workplaces: 2 Farm, 1 Granary ordered for 25000 gold; Workplace "
            "construction, 120 seconds",
            "2000 order Surveyors: 3 ordered for 6000 gold; Surveyor training, 120 seconds",
            "2000 order Training: 1 Orc Archer, 2 Scout ordered for 8200 gold; Unit training, 120 "
            "seconds",
            "2000 order Summoning: 4 Wolf ordered for 20000 mana; Unit summoning, 120 seconds",
            "2000 order Research: Mana Strength to level 50000, Mining Efficiency to level 3 for "
            "50003 gold",
            "2000 empty Research: nothing ordered",
            "3000 order Spy mission: Basic on Ashcroft; Spy mission, 300 seconds",
            "3000 order Letter: sent to Ashcroft",
            "3000 order Parcel: 250 gold sent to Ashcroft",
            "123000 done Workplace construction done",
            "123000 done Surveyor training done",
            "123000 done Unit training done",
            "123000 done Unit summoning done",
            "304000 report Spy report on Ashcroft: 86844 gold, 140364 mana, military 14716, score "
            "284070",
            "304000 order Spy mission: Basic on Ashcroft; Spy mission, 300 seconds",
            "605000 report Spy report on Ashcroft: 122458 gold, 182072 mana, military 75110, score "
            "2053330",
            "605000 order Spy mission: Basic on Ashcroft; Spy mission, 300 seconds",
            "906000 report Spy report on Ashcroft: 28096 gold, 72586 mana, military 6102, score "
            "90083",
            "906000 order Spy mission: Basic on Ashcroft; Spy mission, 300 seconds",
            "1207000 report Spy report: the mission on Ashcroft failed, a Scout lost",
        }));
}

// The news that is not an order: what each cheat changed, each payment of income with what it
// added, and a press that ordered nothing, each with its facts as well as its words.
TEST(RealmEvents, CheatsIncomeAndOrdersOfNothingAreToldWithTheirFacts) {
    GameFixture f(Settings{std::nullopt, "abcdefgh"});
    f.startGame("Ann", "Vale");
    Heard heard(true);
    std::vector<RealmEvent> facts;
    struct Kept final : RealmListener {
        explicit Kept(std::vector<RealmEvent>& into) : events(into) {}
        void happened(const RealmEvent& event) override { events.push_back(event); }
        std::vector<RealmEvent>& events;
    } kept(facts);
    f.game.events().listen(heard);
    f.game.events().listen(kept);
    f.game.element("frmMain1", "lblVersion").click();
    for (const char* cheat : {"Command1", "Command2", "Command5", "Command6"}) {
        f.game.element("frmCheat", cheat).click();
    }
    f.game.element("frmBuildingsc", "cmdOrderhomes").click();  // the box is empty
    f.game.element("frmBuildingsc", "cmdWorkbuild").setEnabled(true);
    f.game.element("frmBuildingsc", "cmdWorkbuild").click();  // so are the twelve
    const double goldBefore = f.game.element("frmMain1", "lblGold").number();
    f.wait(60);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{
                  "0 cheat Cheat: 1000000 gold",
                  "0 cheat Cheat: 1000000 mana",
                  "0 cheat Cheat: every unit building built",
                  "0 cheat Cheat: 1000 homes",
                  "0 empty Homes: nothing ordered",
                  "0 empty Workplaces: nothing ordered; Workplace construction, 120 seconds",
                  "60000 income Mining: 1000 gold",
                  "60000 income Mana: 1000 mana",
              }));
    ASSERT_EQ(facts.size(), heard.lines.size());
    EXPECT_EQ(facts[0].subject, Subject::Gold);
    EXPECT_EQ(facts[0].gold, 1000000);
    EXPECT_EQ(facts[2].items.size(), 7u);
    EXPECT_EQ(facts[3].count, 1000);
    EXPECT_EQ(facts[5].countdown, "Workplace construction");
    EXPECT_EQ(facts[5].seconds, 120);
    // What a payment says it added is what the gold rose by.
    EXPECT_EQ(goldBefore + facts[6].gold, f.game.element("frmMain1", "lblGold").number());
}

// The fast clock runs game time twenty times as fast: a second of it is a tick of the game's
// clock, as the time left counts it.
TEST(RealmEvents, GameTimeIsTheGameClocksTicksWhateverItsSpeed) {
    GameFixture f(Settings{std::nullopt, "abcdefgh"});
    f.startGame("Ann", "Vale");
    RealmEvents& events = f.game.events();
    const double left = f.game.element("frmMain1", "lblTimeleft").number();
    f.wait(10);
    f.game.element("frmMain1", "lblVersion").click();
    f.game.element("frmCheat", "Command7").click();  // fast
    f.clock.advance(5000);                           // 100 ticks
    EXPECT_EQ(events.gameMs(), 110000);
    EXPECT_EQ(f.game.element("frmMain1", "lblTimeleft").number(), left - 110);
    EXPECT_EQ(events.clockMsAt(170000), f.clock.now() + 3000);
    f.game.element("frmCheat", "Command8").click();  // normal again
    f.wait(2);
    EXPECT_EQ(events.gameMs(), 112000);
    EXPECT_EQ(f.game.element("frmMain1", "lblTimeleft").number(), left - 112);
}

}  // namespace
}  // namespace corvalund::testing
