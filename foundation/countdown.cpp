#include "foundation/countdown.h"

#include <algorithm>

#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/screen.h"

namespace corvalund {

namespace {

// Title at the top centre; under it the bar, centred, across most of the width with the
// percent to its right; the seconds remaining centred under the bar. The bar leaves room on
// both sides for the percent, so that title, bar and seconds share one centre line.
constexpr int kPercentGap = 120;
constexpr int kPercentWidth = 600;
int barWidth(Rect r) {
    return std::min(r.width * 3 / 4, r.width - 2 * (kPercentGap + kPercentWidth));
}
int barLeft(Rect r) {
    return (r.width - barWidth(r)) / 2;
}
Rect titleRect(Rect r) {
    return {0, r.height / 8, r.width, 255};
}
Rect barRect(Rect r) {
    return {barLeft(r), r.height / 8 + 360, barWidth(r), 300};
}
Rect percentRect(Rect r) {
    return {barLeft(r) + barWidth(r) + kPercentGap, r.height / 8 + 390, kPercentWidth, 255};
}
Rect remainRect(Rect r) {
    return {barLeft(r), r.height / 8 + 780, barWidth(r), 255};
}

}  // namespace

CountdownPanel::CountdownPanel(Screen& screen, const Names& names, std::string titleText,
                               std::string job, int length, Element* container, Rect rect)
    : panel(screen.add<Frame>(names.panel, container, rect)),
      title(screen.add<Label>(names.title, &panel, titleRect(rect))),
      timer(screen.add<TickTimer>(names.timer, &panel, Rect{})),
      count(screen.add<Label>(names.count, &panel, Rect{0, 0, 600, 255})),
      bar(screen.add<ProgressBar>(names.bar, &panel, barRect(rect))),
      percent(screen.add<Label>(names.percent, &panel, percentRect(rect))),
      remain(screen.add<Label>(names.remain, &panel, remainRect(rect))),
      screen_(screen),
      job_(job),
      length_(length) {
    panel.border(false).hidden();
    title.caption(std::move(titleText)).bold().fore(kOrange).align(Align::Center);
    timer.design(false, 1000);
    count.caption(NumText(length)).hidden();
    bar.range(0.0F, static_cast<float>(length)).named(job).focusStop();
    // The figures keep their own captions in their names, after the job they count.
    percent.caption("0%").bold().named(job + " done").namedWithCaption();
    remain.caption(NumText(length) + " seconds remaining.")
        .bold()
        .align(Align::Center)
        .named(std::move(job))
        .namedWithCaption();
    timer.onTimer = [this] { tick(); };
}

void CountdownPanel::start(Element& orderFrame, Element* orderButton) {
    if (orderButton != nullptr) {
        orderButton->setEnabled(false);
    }
    orderFrame.setVisible(false);
    panel.setVisible(true);
    timer.setEnabled(true);
}

void CountdownPanel::tick() {
    const double n = count.number();
    if (n > 0) {
        count.setNumber(n - 1);
        const double left = count.number();
        bar.setValue(static_cast<float>(length_ - left));
        remain.setNumberOf(count, " seconds remaining.");
        percent.setNumber(Int((length_ - left) / length_ * 100), "%");
        return;
    }
    timer.setEnabled(false);
    count.setNumber(length_);
    bar.setValue(0);
    remain.setText("Done.");
    percent.setText("0%");
    if (onComplete) {
        onComplete();
    }
    if (tellsDone) {
        RealmEvent done = realmEvent(EventKind::Done);
        done.countdown = job_;
        screen_.game().events().raise(std::move(done));
    }
}

void CountdownPanel::describe(RealmEvent& order) const {
    order.countdown = job_;
    order.seconds = length_;
}

}  // namespace corvalund
