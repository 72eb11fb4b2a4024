/*
 * Runs a spy mission from order to outcome. cmdSpy_Click checks for a Scout and starts the
 * countdown; its end calls spying_Complete, which invents a report, rolls for success and raises
 * the matching event. State passes through the controls: later figures are worked out from labels
 * already written, and the visibility of frmUnsucc tells spying_Complete how the roll went. The
 * order of steps and of random draws therefore matters.
 */
#include "intel/frm_spy.h"

#include <charconv>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "military/frm_unitsc.h"
#include "shell/frm_corvalund.h"

namespace corvalund {

namespace {

double num(const Element& e) {
    return e.number();
}

}  // namespace

double threeWayNumber(double r) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(r * 3),
                                   std::chars_format::general, 7)
                         .ptr;
    // to_chars writes no closing zero, so the length comes from the end pointer. A draw of 0.5
    // gives "1.5", Int makes it 1 and the result is 2.
    return Int(readNumber(std::string_view(text, static_cast<std::size_t>(end - text)))) + 1;
}

FrmSpy::FrmSpy(Corvalund& game) : Pane(game, "frmSpy", "Spy", 9345, 4800) {
    cmdSpy.onClick = [this] { cmdSpy_Click(); };
    cmdClearB.onClick = [this] { cmdClearB_Click(); };
    cmdClearD.onClick = [this] { cmdClearD_Click(); };
    spying.onComplete = [this] { spying_Complete(); };
    // The mission ends in its report, told as such.
    spying.tellsDone = false;
}

Label& FrmSpy::field(Frame& frame, const std::string& name, std::string caption, int slot,
                     std::string initial) {
    // Slots 0 to 9 lie above the line and those from 11 below it; no field uses 10. Columns fill
    // downwards. Slot 7 is column 1, row 2, so left 4680 and top 900; slot 16 becomes index 5 with
    // four rows, so left 4680 and top 2310.
    const bool belowLine = slot > 10;
    const int index = belowLine ? slot - 11 : slot;
    const int rows = belowLine ? 4 : 5;
    const int left = 240 + (index / rows) * 4440;
    const int top = (belowLine ? 2010 : 300) + (index % rows) * 300;
    addHeading(name + "Caption", &frame, {left, top, 1500, 255}, std::move(caption));
    return addValue(name, &frame, {left + 1560, top, 2700, 255}, std::move(initial));
}

void FrmSpy::Load() {
    Pane::Load();
    cmbSpy.select("Basic");
    cmbRealm.select("Ashcroft");
    // Loading ends with the overview on show in place of this pane.
    Hide();
    corvalund::game(*this).frmCorvalund().Show();
}

void FrmSpy::cmdSpy_Click() {
    // Old results go before the Scout check, so they disappear even when the order is refused.
    frmBasic.setVisible(false);
    frmDetailed.setVisible(false);
    frmUnsucc.setVisible(false);
    // The Scout is only required here, not taken: the count drops in rollOutcome, and only when
    // the mission fails.
    if (strictNumber(corvalund::game(*this).frmUnitsc().lblScout.text()) >= 1) {
        spying.start(frmOptions, nullptr);
        RealmEvent mission = realmEvent(EventKind::Order, Subject::SpyMission);
        mission.detail = cmbSpy.text();
        mission.realm = cmbRealm.text();
        // describe has to come before raise, which is handed the event by move.
        spying.describe(mission);
        corvalund::game(*this).events().raise(std::move(mission));
        return;
    }
    corvalund::game(*this).messageBox("Sorry, you need a Scout to spy.");
}

void FrmSpy::cmdClearB_Click() {
    frmBasic.setVisible(false);
}

void FrmSpy::cmdClearD_Click() {
    frmDetailed.setVisible(false);
}

void FrmSpy::spying_Complete() {
    // The report must come first: makeReport shows its frame, and a failed roll hides it again. In
    // the other order a report would appear along with the failure message.
    makeReport();
    rollOutcome();
    Corvalund& g = corvalund::game(*this);
    // cmdSpy_Click hid this frame when the mission began, so finding it visible means that this
    // roll failed.
    if (frmUnsucc.visible()) {
        RealmEvent lost = realmEvent(EventKind::Report, Subject::ScoutLost);
        lost.realm = cmbRealm.text();
        g.events().raise(std::move(lost));
        return;
    }
    const bool basic = cmbSpy.text() == "Basic";
    const Label& gold = basic ? lblGoldb : lblGoldd;
    const Label& mana = basic ? lblManab : lblManad;
    const Label& military = basic ? lblMilitaryb : lblMilitaryd;
    const Label& score = basic ? lblScoreb : lblScored;
    RealmEvent report = realmEvent(EventKind::Report, Subject::SpyReport);
    report.realm = cmbRealm.text();
    report.items = {{"gold", gold.number()},
                    {"mana", mana.number()},
                    {"military", military.number()},
                    {"score", score.number()}};
    g.events().raise(std::move(report));
}

void FrmSpy::makeReport() {
    Corvalund& g = corvalund::game(*this);
    const bool basic = cmbSpy.text() == "Basic";
    // The references follow the member order of Report. Ten of them are Labels, so two swapped
    // entries would compile and put figures in the wrong fields.
    const Report r =
        basic ? Report{frmBasic, lblRealmb,   lblRulerb,    lblGoldb,     lblManab, lblScoreb,
                       lblPopb,  lblJoblessb, lblMilitaryb, lblTeleportb, lblHouseb}
              : Report{frmDetailed, lblRealmd,   lblRulerd,    lblGoldd,     lblManad, lblScored,
                       lblPopd,     lblJoblessd, lblMilitaryd, lblTeleportd, lblHoused};
    r.frame.setVisible(true);
    g.randomize();
    // Int gives 1 to 400 and the list counts from 0, so a draw of 0.5 gives 201 and picks index
    // 200. The ruler list must hold 400 names for every draw to find one.
    cmbRuler.selectIndex(static_cast<int>(Int(g.rnd() * 400 + 1)) - 1);
    r.realm.setText(cmbRealm.text());
    r.ruler.setText(cmbRuler.text());
    r.gold.setNumber(Int(g.rnd() * 600000 + 5000));
    r.mana.setNumber(Int(g.rnd() * 300000 + 5000));
    r.houses.setNumber(Int(g.rnd() * 200000 + 5000));
    // Five people to a house: 105000 houses make 525000 people. The figures below read this label
    // back, so it must be written first.
    r.population.setNumber(num(r.houses) * 5);

    if (basic) {
        // In a Basic report the military is a share of the jobless.
        r.jobless.setNumber(Int(num(r.population) * g.rnd()));
        r.military.setNumber(Int(num(r.jobless) * g.rnd()));
    } else {
        // In a Detailed report the jobless are at most half the people and the military comes from
        // the others. With 100000 people and draws of 0.5 and 0.4, 25000 are jobless and 30000
        // serve.
        r.jobless.setNumber(Int(num(r.population) * g.rnd() / 2));
        r.military.setNumber(Int((num(r.population) - num(r.jobless)) * g.rnd()));
        // Each kind takes a share of what the kinds before it left; the Mages get the rest.
        lblKnights.setNumber(Int(num(r.military) * g.rnd() * 0.5));
        lblBarbarians.setNumber(Int((num(r.military) - num(lblKnights)) * g.rnd()));
        lblArchers.setText(
            NumText(Int((num(r.military) - num(lblKnights) - num(lblBarbarians)) * g.rnd())));
        lblPaladins.setNumber(Int(
            (num(r.military) - num(lblKnights) - num(lblBarbarians) - num(lblArchers)) * g.rnd()));
        lblWizards.setNumber(Int((num(r.military) - num(lblKnights) - num(lblBarbarians) -
                                  num(lblArchers) - num(lblPaladins)) *
                                 g.rnd()));
        // Taking the remainder instead of a draw makes the six kinds add up to the military size.
        // For 1000 and draws of 0.5 throughout: 250, 375, 187, 94, 47 and 47.
        lblMages.setNumber(num(r.military) - num(lblKnights) - num(lblBarbarians) -
                           num(lblArchers) - num(lblPaladins) - num(lblWizards));
    }
    // The two draws are named because C++ does not fix which operand of a sum is evaluated first;
    // written inline, they could change places. With both at 0.5 and a military of 1000, the score
    // is 30001 + 1000 * 20 = 50001.
    const double perUnit = g.rnd();
    const double base = g.rnd();
    r.score.setNumber(Int(base * 60000 + 1) + num(r.military) * (Int(perUnit * 30) + 5));
    if (!basic) {
        pickOneOfThree(lblStatus, "Idle", "Battling", "Moving");
    }
    pickOneOfThree(r.teleporter, "Yes | On", "Yes | Off", "No | Off");
}

void FrmSpy::pickOneOfThree(Label& label, const char* first, const char* second,
                            const char* third) {
    const char* values[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        // Each pass takes a fresh draw, so a pick uses one to three of them. Draws of 0.5, 0.1 and
        // 0.1 give 2, 1 and 1 against 1, 2 and 3: nothing matches and the label keeps its earlier
        // text.
        if (threeWayNumber(corvalund::game(*this).rnd()) == i + 1) {
            label.setText(values[i]);
            return;
        }
    }
}

void FrmSpy::rollOutcome() {
    Corvalund& g = corvalund::game(*this);
    g.randomize();
    // Draws below 0.5 give 1 and fail the mission, so half of them do.
    if (Int(g.rnd() * 2 + 1) == 1) {
        frmBasic.setVisible(false);
        frmDetailed.setVisible(false);
        frmUnsucc.setVisible(true);
        Element& scout = g.frmUnitsc().lblScout;
        // The lost Scout also counts in the military size, so both labels drop by one, and the
        // recount in Spy follows once both are up to date.
        scout.setNumber(num(scout) - 1);
        Element& military = g.frmCorvalund().lblMilitarysize;
        military.setNumber(num(military) - 1);
        Spy();
    }
    // Success and failure both end here, putting the order form back for the next mission.
    spying.panel.setVisible(false);
    frmOptions.setVisible(true);
}

void FrmSpy::Spy() {
    employmentRecount(corvalund::game(*this));
}

}  // namespace corvalund
