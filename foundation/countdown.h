// The countdown job panel: a borderless frame shown in place of an order form while a timed
// job runs, with a title, a progress bar, the percent done and the seconds remaining, driven
// by a one-second timer of its screen. Five orders use it, each with its own names, length and
// completion effect.
#pragma once

#include <functional>
#include <string>

#include "foundation/element.h"
#include "foundation/realm_events.h"

namespace corvalund {

class Screen;

class CountdownPanel {
public:
    struct Names {
        std::string panel;  // the frame
        std::string title;  // the heading label
        std::string timer;
        std::string count;  // the hidden label with the seconds left
        std::string bar;
        std::string percent;
        std::string remain;
    };

    // Adds the panel's elements to the screen, laid out inside `rect` of `container`. `job`
    // names what the panel counts, for screen readers ("Surveyor training").
    CountdownPanel(Screen& screen, const Names& names, std::string titleText, std::string job,
                   int length, Element* container, Rect rect);

    // Disables the order button (if any), hides the order frame, shows the panel and switches
    // the timer on. The owner charges the order after this.
    void start(Element& orderFrame, Element* orderButton);

    // One tick of the timer: counts down, or at 0 resets the panel, runs onComplete and tells
    // the realm the job is done ("Surveyor training done").
    void tick();

    [[nodiscard]] int length() const { return length_; }
    // What the panel counts, as screen readers hear it: "Surveyor training".
    [[nodiscard]] const std::string& job() const { return job_; }
    // Names in an order's event the countdown it starts, with its seconds.
    void describe(RealmEvent& order) const;

    // The owner's effect, after the common reset; it ends by showing the order frame again
    // and hiding the panel.
    std::function<void()> onComplete;
    // A job whose end is news of its own (a spy mission's report) is not also told as done.
    bool tellsDone = true;

    Frame& panel;
    Label& title;
    TickTimer& timer;
    Label& count;
    ProgressBar& bar;
    Label& percent;
    Label& remain;

private:
    Screen& screen_;
    std::string job_;
    int length_;
};

}  // namespace corvalund
