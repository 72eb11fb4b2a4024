// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmHero final : public Pane {
public:
    explicit FrmHero(Corvalund& game) : Pane(game, "frmHero", "hero", 9330, 5610) {}


};

}  // namespace corvalund
