// The options pane: a new ruler name and difficulty for the overview, and the hidden copy of
// the player's realm name that the postal service compares against.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmOptionsc final : public Pane {
public:
    explicit FrmOptionsc(Corvalund& game);

    Frame& frmOptions = add<Frame>("frmOptions", nullptr, {120, 60, 9120, 1380}).caption("Options");
    Label& lblRulerTitle =
        addHeading("lblRulerTitle", &frmOptions, {240, 360, 1440, 255}, "Ruler name");
    TextBox& txtRuler = add<TextBox>("txtRuler", &frmOptions, {1800, 300, 2880, 315})
                            .tip("Changes your Ruler name.")
                            .maxLength(25)
                            .labelledBy(lblRulerTitle);
    Label& lblDiffTitle =
        addHeading("lblDiffTitle", &frmOptions, {240, 780, 1440, 255}, "Difficulty");
    ListControl& cmbDiff = add<ComboBox>("cmbDiff", &frmOptions, {1800, 720, 2880, 315})
                               .tip("Difficulty affects how often your realm will be attacked.")
                               .items({"Easy", "Medium", "Hard"})
                               .labelledBy(lblDiffTitle);
    // Only Start writes it; the player never sees it.
    TextBox& txtRealm = add<TextBox>("txtRealm", &frmOptions, {4920, 300, 2160, 315})
                            .hidden()
                            .maxLength(15)
                            .named("Realm name");
    CommandButton& cmdChange =
        add<CommandButton>("cmdChange", &frmOptions, {7560, 705, 1335, 360}).caption("Change");

    void cmdChange_Click();
};

}  // namespace corvalund
