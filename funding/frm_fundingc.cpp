#include "funding/frm_fundingc.h"

#include <utility>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {
constexpr double kSurveyorCost = 2000;
}  // namespace

FrmFundingc::FrmFundingc(Corvalund& game) : Pane(game, "frmFundingc", "Funding", 9330, 3450) {
    Timer1.onTimer = [this] { Timer1_Timer(); };
    txtSurvey.onKeyUp = [this](int /*keyCode*/, int /*shift*/) { Keying(); };
    cmdOrderdk.onClick = [this] { cmdOrderdk_Click(); };
    training.onComplete = [this] { Timer2_Complete(); };
    // The mission's buttons are for show: they have no action.
}

// Both cycles in one tick: the tax first, then mining gold, then mana. Int rounds the new
// total, not the amount paid; the realm is told what each payment added.
void FrmFundingc::Timer1_Timer() {
    Corvalund& g = corvalund::game(*this);
    Label& gold = g.frmMain1().lblGold;
    const auto paid = [&g](Subject subject, Label& stock, double amount) {
        const double before = stock.number();
        stock.setNumber(Int(before + amount));
        RealmEvent income = realmEvent(EventKind::Income, subject);
        (subject == Subject::Mana ? income.mana : income.gold) = stock.number() - before;
        g.events().raise(std::move(income));
    };
    if (lblTaxman.number() > 1) {
        lblTaxman.setNumber(lblTaxman.number() - 1);
    } else {
        lblTaxman.setText("3599");
        paid(Subject::Tax, gold, lblCollecting.number());
    }
    if (lblGoldMana.number() > 1) {
        lblGoldMana.setNumber(lblGoldMana.number() - 1);
    } else {
        lblGoldMana.setText("59");
        paid(Subject::Mining, gold, lblMiningincome.number());
        paid(Subject::Mana, g.frmMain1().lblMana, lblManaincome.number());
    }
    lblRem.setNumberOf(lblGoldMana, " seconds remaining.");
}

void FrmFundingc::Keying() {
    const double n = txtSurvey.number();
    if (corvalund::game(*this).frmMain1().lblGold.number() >= n * kSurveyorCost) {
        txtUnitorder.setText("The total cost is " + NumText(n * kSurveyorCost) + " gold.");
        cmdOrderdk.setEnabled(true);
    } else {
        txtUnitorder.setText("You have insufficent gold.");
        cmdOrderdk.setEnabled(false);
    }
    if (corvalund::game(*this).frmMain1().lblJobless.number() < n) {
        txtUnitorder.setText("You have insufficent workers to hire.");
        cmdOrderdk.setEnabled(false);
    }
    if (n < 1) {
        cmdOrderdk.setEnabled(false);
    }
}

void FrmFundingc::cmdOrderdk_Click() {
    // Gold may have been spent on another pane since the last key release. Only an order the
    // gold or the free workers no longer cover is refused, as Keying refuses it; one that still
    // stands (an empty box after a completion too) goes ahead with the texts as they are.
    Corvalund& g = corvalund::game(*this);
    Label& gold = g.frmMain1().lblGold;
    const double n = txtSurvey.number();
    if (!(gold.number() >= n * kSurveyorCost) || g.frmMain1().lblJobless.number() < n) {
        Keying();
        return;
    }
    training.start(frmQuick, &cmdOrderdk);
    gold.setNumber(gold.number() - n * kSurveyorCost);
    RealmEvent ordered = realmEvent(EventKind::Order, Subject::Surveyors);
    ordered.count = n;
    ordered.gold = -(n * kSurveyorCost);
    training.describe(ordered);
    g.events().raise(std::move(ordered));
}

// The trained surveyors join the realm's other jobs.
void FrmFundingc::Timer2_Complete() {
    const double n = txtSurvey.number();
    Label& misc = corvalund::game(*this).frmCorvalund().lblMisc;
    misc.setNumber(misc.number() + n);
    employmentRecount(corvalund::game(*this));
    cmdOrderdk.setEnabled(true);
    lblSurvey.setNumber(lblSurvey.number() + txtSurvey.number());
    txtSurvey.setText("");
    // No full stop here, unlike the message of Keying.
    txtUnitorder.setText("The total cost is " + NumText(txtSurvey.number() * kSurveyorCost) +
                         " gold");
    frmQuick1.setVisible(false);
    frmQuick.setVisible(true);
}

}  // namespace corvalund
