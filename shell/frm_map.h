// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmMap final : public Pane {
public:
    explicit FrmMap(Corvalund& game) : Pane(game, "frmMap", "Map", 8490, 9480) {}


};

}  // namespace corvalund
