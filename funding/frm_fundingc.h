// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmFundingc final : public Pane {
public:
    explicit FrmFundingc(Corvalund& game) : Pane(game, "frmFundingc", "Funding", 9330, 3450) {}

    Label& lblPeople = add<Label>("lblPeople", nullptr, {120, 120, 1200, 255}).caption("20");
    Label& lblCollecting = add<Label>("lblCollecting", nullptr, {120, 420, 1200, 255}).caption("2");
};

}  // namespace corvalund
