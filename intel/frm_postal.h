// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmPostal final : public Pane {
public:
    explicit FrmPostal(Corvalund& game) : Pane(game, "frmPostal", "Spy", 9345, 5790) {}


};

}  // namespace corvalund
