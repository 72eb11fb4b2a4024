// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmResearch final : public Pane {
public:
    explicit FrmResearch(Corvalund& game) : Pane(game, "frmResearch", "Research", 9360, 4530) {}


};

}  // namespace corvalund
