// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmSpy final : public Pane {
public:
    explicit FrmSpy(Corvalund& game) : Pane(game, "frmSpy", "Spy", 9345, 4800) {}


};

}  // namespace corvalund
