// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmOptionsc final : public Pane {
public:
    explicit FrmOptionsc(Corvalund& game) : Pane(game, "frmOptionsc", "Options", 9360, 1530) {}


};

}  // namespace corvalund
