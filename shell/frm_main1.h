// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/screen.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmMain1 final : public Screen {
public:
    explicit FrmMain1(Corvalund& game)
        : Screen(game, "frmMain1", ScreenKind::Main, "Corvalund", 11700, 8115) {}

    Label& lblGold = add<Label>("lblGold", nullptr, {120, 120, 1200, 255}).caption("5000");
    Label& lblMana = add<Label>("lblMana", nullptr, {120, 420, 1200, 255}).caption("5000");
    Label& lblJobless = add<Label>("lblJobless", nullptr, {120, 720, 1200, 255}).caption("0");
    Label& lblTimeleft = add<Label>("lblTimeleft", nullptr, {120, 1020, 1200, 255}).caption("604801").hidden();
};

}  // namespace corvalund
