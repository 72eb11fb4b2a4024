#include "shell/frm_gamestart.h"

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "intel/frm_postal.h"
#include "intel/frm_spy.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"
#include "shell/frm_optionsc.h"

namespace corvalund {

FrmGamestart::FrmGamestart(Corvalund& game)
    : Screen(game, "frmGamestart", ScreenKind::Setup, "Game Setup", 4680, 5055) {
    setDefaultButton(cmdStart);
    cmdStart.onClick = [this] { cmdStart_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

std::vector<std::string> FrmGamestart::counting(int last) {
    std::vector<std::string> items;
    for (int i = 0; i <= last; ++i) {
        items.push_back(std::to_string(i));
    }
    return items;
}

// The default game: one day, 5000 gold and 5000 mana, Easy.
void FrmGamestart::Load() {
    cmbGold.select("5000");
    cmbMana.select("5000");
    cmbDiff.select("Easy");
    cmdDay.select("1");
    cmdHour.select("0");
    cmdMin.select("0");
    cmdSec.select("0");
}

void FrmGamestart::cmdStart_Click() {
    Corvalund& g = corvalund::game(*this);
    const std::string ruler = txtRuler.text();
    const std::string realm = txtRealm.text();
    const std::string diff = cmbDiff.text();
    if (ruler.empty() || realm.empty()) {
        g.messageBox("You need to fill in all of the text boxes and have a valid time.");
        return;
    }
    // The main window loads first, and with it the overview and the panes the overview hides,
    // the spy pane among them: touched only after that, the spy pane is built once.
    g.frmMain1();
    g.frmSpy().cmbRealm.addItem(realm);
    g.frmPostal().txtPRealm.addItem(realm);
    g.frmPostal().txtRealm.addItem(realm);
    g.frmOptionsc().txtRealm.setText(realm);
    g.frmMain1().Timer1.setEnabled(true);
    g.frmMain1().lblGold.setNumber(cmbGold.number());
    g.frmMain1().lblMana.setNumber(cmbMana.number());
    g.frmMain1().lblTimeleft.setText(NumText(cmdDay.number() * 86400 + cmdHour.number() * 3600 +
                                             cmdMin.number() * 60 + cmdSec.number()));
    g.frmCorvalund().frmOverview.setText("Overview for " + ruler + " of " + realm);
    g.frmOptionsc().txtRuler.setText(ruler);
    g.frmOptionsc().cmbDiff.select(diff);
    g.frmCorvalund().lblDifficulty.setText(diff);
    // Its write of the tax collected loads the funding pane, whose income timer starts then.
    employmentRecount(g);
    g.Hide(kPostal);
    g.Hide(kOptionsc);
    g.Hide(kBuildingsc);
    g.Hide(kFundingc);
    g.frmMain1().Show();
    g.frmCorvalund().Show();
    RealmEvent start = realmEvent(EventKind::Start);
    start.ruler = ruler;
    start.realm = realm;
    start.detail = diff;
    start.seconds = g.frmMain1().lblTimeleft.number();
    start.gold = g.frmMain1().lblGold.number();
    start.mana = g.frmMain1().lblMana.number();
    g.events().raise(std::move(start));
    Unload();
}

// Nothing else is loaded yet, so the program ends with the setup screen.
void FrmGamestart::cmdCancel_Click() {
    Corvalund& g = corvalund::game(*this);
    Unload();
    g.Unload(kMain1);
    g.Unload(kCorvalund);
}

}  // namespace corvalund
