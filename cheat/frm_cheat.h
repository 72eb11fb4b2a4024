// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmCheat final : public Pane {
public:
    explicit FrmCheat(Corvalund& game) : Pane(game, "frmCheat", "Corvalund Cheat", 4680, 3240) {}


};

}  // namespace corvalund
