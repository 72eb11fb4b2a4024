#include "foundation/countdown.h"

#include <memory>

#include "foundation/numtext.h"
#include "foundation/screen.h"

namespace corvalund {

namespace {

template <class T>
T& make(Screen& screen, const std::string& name, Element* container, Rect rect) {
    auto element = std::make_unique<T>(screen, name, container, rect);
    T& ref = *element;
    screen.adopt(std::move(element));
    return ref;
}

// Title at the top centre, the bar under it across most of the width with the percent to its
// right, the seconds remaining centred under the bar.
Rect titleRect(Rect r) { return {0, r.height / 8, r.width, 255}; }
Rect barRect(Rect r) { return {r.width / 12, r.height / 8 + 360, r.width * 3 / 4, 300}; }
Rect percentRect(Rect r) {
    return {r.width / 12 + r.width * 3 / 4 + 120, r.height / 8 + 390, r.width / 8, 255};
}
Rect remainRect(Rect r) { return {0, r.height / 8 + 780, r.width, 255}; }

}  // namespace

CountdownPanel::CountdownPanel(Screen& screen, const Names& names, std::string titleText,
                               int length, Element* container, Rect rect)
    : panel(make<Frame>(screen, names.panel, container, rect)),
      title(make<Label>(screen, names.title, &panel, titleRect(rect))),
      timer(make<TickTimer>(screen, names.timer, &panel, Rect{})),
      count(make<Label>(screen, names.count, &panel, Rect{0, 0, 600, 255})),
      bar(make<ProgressBar>(screen, names.bar, &panel, barRect(rect))),
      percent(make<Label>(screen, names.percent, &panel, percentRect(rect))),
      remain(make<Label>(screen, names.remain, &panel, remainRect(rect))),
      length_(length) {
    panel.border(false).hidden();
    title.caption(std::move(titleText)).bold().fore(kOrange).align(Align::Center);
    timer.design(false, 1000);
    count.caption(NumText(length)).hidden();
    bar.range(0.0F, static_cast<float>(length));
    percent.caption("0%").bold();
    remain.caption(NumText(length) + " seconds remaining.").bold().align(Align::Center);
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
    const double n = readNumber(count.text());
    if (n > 0) {
        count.setText(NumText(n - 1));
        const double left = readNumber(count.text());
        bar.setValue(static_cast<float>(length_ - left));
        remain.setText(count.text() + " seconds remaining.");
        percent.setText(NumText(Int((length_ - left) / length_ * 100)) + "%");
        return;
    }
    timer.setEnabled(false);
    count.setText(NumText(length_));
    bar.setValue(0);
    remain.setText("Done.");
    percent.setText("0%");
    if (onComplete) {
        onComplete();
    }
}

}  // namespace corvalund
