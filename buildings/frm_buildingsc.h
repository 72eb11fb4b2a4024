// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmBuildingsc final : public Pane {
public:
    explicit FrmBuildingsc(Corvalund& game) : Pane(game, "frmBuildingsc", "Building", 9345, 8235) {}


};

}  // namespace corvalund
