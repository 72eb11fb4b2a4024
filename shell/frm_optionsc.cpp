#include "shell/frm_optionsc.h"

#include "shell/frm_corvalund.h"

namespace corvalund {

FrmOptionsc::FrmOptionsc(Corvalund& game) : Pane(game, "frmOptionsc", "Options", 9360, 1530) {
    cmdChange.onClick = [this] { cmdChange_Click(); };
}

// Nothing is checked: an empty ruler box gives an empty ruler in the caption.
void FrmOptionsc::cmdChange_Click() {
    FrmCorvalund& overview = corvalund::game(*this).frmCorvalund();
    overview.frmOverview.setText("Overview for " + txtRuler.text() + " of " + txtRealm.text());
    overview.lblDifficulty.setText(cmbDiff.text());
}

}  // namespace corvalund
