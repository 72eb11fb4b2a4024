// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmUnitsc final : public Pane {
public:
    explicit FrmUnitsc(Corvalund& game) : Pane(game, "frmUnitsc", "Form1", 9375, 6225) {}


};

}  // namespace corvalund
