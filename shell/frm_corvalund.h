// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmCorvalund final : public Pane {
public:
    explicit FrmCorvalund(Corvalund& game) : Pane(game, "frmCorvalund", "Corvalund", 9360, 6195) {}

    Label& lblPeople = add<Label>("lblPeople", nullptr, {120, 120, 1200, 255}).caption("20");
    Label& lblEmployed = add<Label>("lblEmployed", nullptr, {120, 420, 1200, 255}).caption("20");
    Label& lblUnemployed = add<Label>("lblUnemployed", nullptr, {120, 720, 1200, 255}).caption("0");
    Label& lblUnemploymentrate = add<Label>("lblUnemploymentrate", nullptr, {120, 1020, 1200, 255}).caption("0");
    Label& lblJobs = add<Label>("lblJobs", nullptr, {120, 1320, 1200, 255}).caption("20");
    Label& lblMilitarysize = add<Label>("lblMilitarysize", nullptr, {120, 1620, 1200, 255}).caption("2");
    Label& lblMiners = add<Label>("lblMiners", nullptr, {120, 1920, 1200, 255}).caption("1");
    Label& lblGatherers = add<Label>("lblGatherers", nullptr, {120, 2220, 1200, 255}).caption("1");
    Label& lblGov = add<Label>("lblGov", nullptr, {120, 2520, 1200, 255}).caption("16");
    Label& lblMisc = add<Label>("lblMisc", nullptr, {120, 2820, 1200, 255}).caption("0");
};

}  // namespace corvalund
