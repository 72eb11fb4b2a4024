// The hero pane: the hero's portrait, skills and statistics, and a training sheet. Display
// only: nothing in the game writes its fields and its buttons do nothing.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmHero final : public Pane {
public:
    explicit FrmHero(Corvalund& game);

    Picture& Picture1 =
        add<Picture>("Picture1", nullptr, {120, 120, 3105, 3360}).image(":/assets/hero.svg");

    // Two columns of label pairs, filled from the table in the constructor.
    Frame& Frame3 =
        add<Frame>("Frame3", nullptr, {3345, 60, 5865, 2520}).caption("Skills and Statistics");

    // Five rows of type, brief, minutes box and "Train!" button, from the constructor's table.
    Frame& Training = add<Frame>("Training", nullptr, {3345, 2640, 5865, 2280}).caption("Training");
    Label& lblTypeTitle = addHeading("lblTypeTitle", &Training, {120, 240, 1200, 255}, "Type");
    Label& lblBriefTitle = addHeading("lblBriefTitle", &Training, {1440, 240, 2520, 255}, "Brief");
    Label& lblMinutesTitle =
        addHeading("lblMinutesTitle", &Training, {4080, 240, 1500, 255}, "Minutes");

    Frame& Frame1 = add<Frame>("Frame1", nullptr, {120, 3600, 3105, 1320}).caption("Attack shit");
    Label& lblSomething =
        add<Label>("lblSomething", &Frame1, {120, 300, 2865, 255}).caption("Something").bold();
};

}  // namespace corvalund
