// The countdown job panel: a job counted down second by second to its completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/countdown.h"
#include "foundation/game.h"
#include "foundation/pane.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "game_fixture.h"

namespace corvalund {
namespace {

using testing::TestPlatform;

// Runs countdown jobs on a bare game with a virtual clock, using a small pane that holds an order
// frame and two panels. Starting a panel hides the order frame, disables the button if one is
// given, and shows the panel. Its timer then updates the texts and the bar each second, and on the
// tick after zero it stops and onComplete runs. The handler has to swap the frames back itself.
class Jobs final : public Pane {
public:
    explicit Jobs(Game& game) : Pane(game, "jobs", "Jobs", 9000, 6000) {
        training.onComplete = [this] {
            ++completions;
            frmOrder.setVisible(true);
            training.panel.setVisible(false);
        };
    }
    Frame& frmOrder = add<Frame>("frmOrder", nullptr, {0, 0, 9000, 3000});
    CommandButton& cmdOrder = add<CommandButton>("cmdOrder", &frmOrder, {}).caption("Order");
    CountdownPanel training{*this,
                            {"frmTraining", "Label1", "Timer2", "lblTraining", "pgbTraining",
                             "lblPercent", "lblRemain"},
                            "Training progress",
                            "Training",
                            120,
                            nullptr,
                            {0, 0, 9000, 3000}};
    // The longer run of 300 seconds gives percentages that do not fall on exact doubles.
    CountdownPanel spying{
        *this,
        {"frmSpying", "Label17", "Timer3", "lblSpying", "pgbSpying", "lblPercent3", "lblRemain3"},
        "Spying progress",
        "Spying",
        300,
        nullptr,
        {0, 3000, 9000, 3000}};
    // Goes up once per finished training job, so a test can tell a completion from a count that
    // has merely reached zero.
    int completions = 0;
};

struct Countdown : ::testing::Test {
    Countdown() {
        game.addScreen("main", ScreenKind::Main, [](Game& g) {
            return std::make_unique<Screen>(g, "main", ScreenKind::Main, "Main", 9000, 9000);
        });
        id = game.addScreen("jobs", ScreenKind::Child,
                            [](Game& g) { return std::make_unique<Jobs>(g); });
    }
    Jobs& jobs() { return static_cast<Jobs&>(game.ref(id)); }
    // The long long factor makes the multiplication run in 64 bits, so a large number of seconds
    // does not overflow an int.
    void seconds(int n) { clock.advance(n * 1000LL); }
    VirtualClock clock;
    TestPlatform platform;
    // Declared after the clock and the platform it is given, so it is constructed after them and
    // destroyed before them.
    Game game{clock, platform, Settings{}};
    int id = 0;
};

TEST_F(Countdown, ATwoMinuteJobCountsDownAndCompletesOnTheTickAfterZero) {
    Jobs& j = jobs();
    CountdownPanel& p = j.training;
    EXPECT_EQ(p.remain.text(), "120 seconds remaining.");
    p.start(j.frmOrder, &j.cmdOrder);
    EXPECT_FALSE(j.cmdOrder.enabled());
    EXPECT_FALSE(j.frmOrder.visible());
    EXPECT_TRUE(p.panel.visible());

    struct Step {
        int tick;
        const char* remain;
        const char* percent;
        float bar;
    };
    // The bar shows the ticks done and the text what is left of 120. Percentages lose their
    // fraction: tick 1 is 0.83 and shows 0%, tick 2 is 1.67 and shows 1%.
    const Step steps[] = {
        {1, "119 seconds remaining.", "0%", 1},     {2, "118 seconds remaining.", "1%", 2},
        {60, "60 seconds remaining.", "50%", 60},   {119, "1 seconds remaining.", "99%", 119},
        {120, "0 seconds remaining.", "100%", 120},
    };
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick);
        // The table holds ticks since the start, so only the difference from the last step is
        // advanced.
        seconds(s.tick - at);
        at = s.tick;
        EXPECT_EQ(p.remain.text(), s.remain);
        EXPECT_EQ(p.percent.text(), s.percent);
        EXPECT_EQ(p.bar.value(), s.bar);
        EXPECT_EQ(j.completions, 0);
    }
    seconds(1);
    EXPECT_EQ(j.completions, 1);
    // The count goes back to its full length, ready for the next start.
    EXPECT_EQ(p.count.text(), "120");
    EXPECT_EQ(p.remain.text(), "Done.");
    EXPECT_EQ(p.percent.text(), "0%");
    EXPECT_EQ(p.bar.value(), 0.0F);
    EXPECT_FALSE(p.timer.enabled());
    EXPECT_TRUE(j.frmOrder.visible());

    // A second job shows what the first left until its own first tick.
    p.start(j.frmOrder, &j.cmdOrder);
    EXPECT_EQ(p.remain.text(), "Done.");
    seconds(1);
    EXPECT_EQ(p.remain.text(), "119 seconds remaining.");
}

TEST_F(Countdown, PercentsOfALongJobRoundDownInDoubles) {
    Jobs& j = jobs();
    j.spying.start(j.frmOrder, nullptr);
    // In exact arithmetic these are 29, 57 and 58 percent. As doubles, 87 / 300 * 100 comes out
    // just below 29, and cutting the fraction leaves 28.
    const std::pair<int, const char*> marks[] = {{87, "28%"}, {171, "56%"}, {174, "57%"}};
    int at = 0;
    for (const auto& [tick, percent] : marks) {
        seconds(tick - at);
        at = tick;
        EXPECT_EQ(j.spying.percent.text(), percent) << "after " << tick << " ticks";
    }
}

TEST_F(Countdown, AJobFreezesWhenItsIntervalIsZero) {
    Jobs& j = jobs();
    j.training.start(j.frmOrder, &j.cmdOrder);
    seconds(30);
    // A zero interval stops the ticks but keeps the count, so 120 - 30 = 90 seconds remain however
    // long the clock runs.
    j.training.timer.setInterval(0);
    seconds(500);
    EXPECT_EQ(j.training.remain.text(), "90 seconds remaining.");
    EXPECT_EQ(j.completions, 0);
    game.Hide(id);
    j.training.timer.setInterval(1000);
    // 90 ticks bring the count to zero and one more completes the job.
    seconds(91);
    EXPECT_EQ(j.completions, 1) << "a hidden pane keeps counting";
}

}  // namespace
}  // namespace corvalund
