// The History window's game time: how the axis, the pointer and a screen reader write it, and
// how the shared time view picks, zooms, pans and follows the newest sample.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui/history/game_time.h"
#include "ui/history/time_view.h"

namespace corvalund::ui::history {
namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

TEST(HistoryTime, Texts) {
    EXPECT_EQ(clockText(0), "0d 00:00:00");
    EXPECT_EQ(clockText(3 * kDay + 4 * kHour + 13 * kMinute + 20'999), "3d 04:13:20");
    EXPECT_EQ(clockText(950'399'000), "10d 23:59:59");

    struct Said {
        std::int64_t ms;
        const char* words;
    };
    for (const Said& s :
         {Said{0, "0 seconds"}, Said{45'000, "45 seconds"}, Said{kMinute, "1 minute"},
          Said{2 * kHour + 5 * kMinute + 9'000, "2 hours 5 minutes"}, Said{kDay, "1 day"},
          Said{kDay + kMinute, "1 day"},
          Said{3 * kDay + 4 * kHour + 59 * kMinute, "3 days 4 hours"}}) {
        EXPECT_EQ(spokenSpan(s.ms), s.words) << s.ms;
    }
}

TEST(HistoryTime, TicksFitTheSpanAndSayWhatTheStepNeeds) {
    EXPECT_EQ(tickStep(8 * 1000, 8), 1000);
    EXPECT_EQ(tickStep(kHour, 8), 15 * kMinute);
    EXPECT_EQ(tickStep(kDay, 8), 3 * kHour);
    EXPECT_EQ(tickStep(11 * kDay, 8), 2 * kDay);
    EXPECT_EQ(tickStep(100 * kDay, 8), 5 * kDay);  // past the ladder: its last step

    EXPECT_EQ(tickLabel(kDay + 6 * kHour, kHour), "1d 06h");
    EXPECT_EQ(tickLabel(kDay + 6 * kHour + 15 * kMinute, 15 * kMinute), "1d 06:15");
    EXPECT_EQ(tickLabel(30'000, 15'000), "0d 00:00:30");
}

TEST(HistoryTime, RangesEndAtTheNewestSample) {
    struct Case {
        Range range;
        std::int64_t last, from, to;
    };
    for (const Case& c : {Case{Range::WholeGame, 3 * kDay, 0, 3 * kDay},
                          Case{Range::LastDay, 3 * kDay, 2 * kDay, 3 * kDay},
                          Case{Range::LastHour, 3 * kDay, 3 * kDay - kHour, 3 * kDay},
                          // A game younger than the range shows it from Start.
                          Case{Range::LastDay, 2 * kHour, 0, 2 * kHour},
                          // One sample at Start: the first minute.
                          Case{Range::WholeGame, 0, 0, kMinute}}) {
        const Span span = spanOf(c.range, c.last);
        EXPECT_EQ(span.from, c.from);
        EXPECT_EQ(span.to, c.to);
    }
}

TEST(HistoryTime, ZoomAndPanStayInsideTheGame) {
    TimeView view;
    view.extendTo(10 * kHour);
    view.pick(Range::WholeGame);
    QSignalSpy changed(&view, &TimeView::changed);

    view.zoom(0.5, 0.0);  // around the left edge
    EXPECT_EQ(view.span().from, 0);
    EXPECT_EQ(view.span().to, 5 * kHour);
    view.zoom(0.5, 1.0);  // around the right edge
    EXPECT_EQ(view.span().from, 5 * kHour / 2);
    EXPECT_EQ(view.span().to, 5 * kHour);
    view.pan(-kDay);  // not before Start
    EXPECT_EQ(view.span().from, 0);
    EXPECT_EQ(view.span().to, 5 * kHour / 2);
    view.pan(kDay);  // not after the newest sample
    EXPECT_EQ(view.span().to, 10 * kHour);
    view.zoom(0.0001);  // never narrower than a minute
    EXPECT_EQ(view.span().to - view.span().from, kMinute);
    view.zoom(1000);  // nor wider than the game
    EXPECT_EQ(view.span().from, 0);
    EXPECT_EQ(view.span().to, 10 * kHour);
    EXPECT_EQ(changed.count(), 6);

    view.zoom(0.5);
    view.reset();  // Home: the range picked
    EXPECT_EQ(view.span().from, 0);
    EXPECT_EQ(view.span().to, 10 * kHour);
}

TEST(HistoryTime, FollowsTheNewestSampleWhileItShowsIt) {
    TimeView view;
    view.extendTo(2 * kHour);
    view.pick(Range::WholeGame);
    view.extendTo(3 * kHour);  // the whole game stays the whole game
    EXPECT_EQ(view.span().from, 0);
    EXPECT_EQ(view.span().to, 3 * kHour);

    view.pick(Range::LastHour);
    view.extendTo(3 * kHour + kMinute);  // the last hour slides along
    EXPECT_EQ(view.span().from, 2 * kHour + kMinute);
    EXPECT_EQ(view.span().to, 3 * kHour + kMinute);

    view.pan(-kHour);  // looking back: the view stays where the player put it
    const Span back = view.span();
    view.extendTo(4 * kHour);
    EXPECT_EQ(view.span().from, back.from);
    EXPECT_EQ(view.span().to, back.to);
}

}  // namespace
}  // namespace corvalund::ui::history
