// The realm's news as the game raises it: when, of what kind, in which words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/realm_events.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"

namespace corvalund::testing {
namespace {

struct Heard final : RealmListener {
    void happened(const RealmEvent& event) override {
        lines.push_back(std::to_string(event.ms) + " " + std::string(eventKindName(event.kind)) +
                        " " + event.text);
    }
    std::vector<std::string> lines;
};

TEST(RealmEvents, StartRefusalAndGameOverAreToldWithTheirGameTime) {
    GameFixture f;
    Heard heard;
    f.game.events().listen(heard);
    f.wait(3);
    // A refusal is its message box's text, told before the box opens; game time counts from
    // Start, so anything before it is at 0.
    f.game.element("frmGamestart", "cmdStart").click();
    EXPECT_FALSE(f.game.events().started());
    FrmGamestart& setup = f.game.frmGamestart();
    setup.cmdDay.select("0");
    setup.cmdMin.select("1");
    f.startGame("Ann", "Vale");
    EXPECT_EQ(f.game.events().startedAt(), 3000);
    f.wait(60);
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
    f.game.events().raise(EventKind::Order, "first");
    f.game.events().raise(EventKind::Order, "second");
    EXPECT_EQ(once.heard, 1);
    EXPECT_EQ(after.lines, (std::vector<std::string>{"0 order first", "0 order second"}));
}

}  // namespace
}  // namespace corvalund::testing
