// Placeholder: the screen's elements and handlers come with its own change.
#pragma once

#include "foundation/screen.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmGamestart final : public Screen {
public:
    explicit FrmGamestart(Corvalund& game)
        : Screen(game, "frmGamestart", ScreenKind::Setup, "Game Setup", 4680, 5055) {}


};

}  // namespace corvalund
