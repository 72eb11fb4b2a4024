// The map pane: a picture of the land under its title.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

// Shows a picture under a centred caption, both added to the pane as it is constructed. The
// picture takes its label from the caption, so Label1 must stay declared before Picture1.
class FrmMap final : public Pane {
public:
    explicit FrmMap(Corvalund& game) : Pane(game, "frmMap", "Map", 8490, 9480) {}

    Label& Label1 = add<Label>("Label1", nullptr, {120, 60, 8250, 300})
                        .caption("The land of Corvalund")
                        .bold()
                        .size(12.0F)
                        .fore(kOrange)
                        .align(Align::Center);
    // The top of 360 is the caption's 60 plus its height of 300.
    Picture& Picture1 = add<Picture>("Picture1", nullptr, {120, 360, 8250, 9000})
                            .image(":/assets/map.svg")
                            .labelledBy(Label1)
                            .described("The map of the realms.")
                            .focusStop();
};

}  // namespace corvalund
