// The spy pane: a Scout goes to look at a neighbouring realm for 300 seconds and brings back a
// Basic or Detailed report made up on the spot, or is caught and lost.
#pragma once

#include <string>

#include "foundation/countdown.h"
#include "foundation/pane.h"
#include "game/corvalund.h"
#include "intel/names.h"

namespace corvalund {

// The number the three-way pick of a report sees for a draw r: 1, 2 or 3 choose a value, 4
// chooses none. The product r * 3 is taken in single precision and read back from the seven
// significant digits such a number shows, so a product of 2.9999998 counts as 3 and gives 4.
double threeWayNumber(double r);

class FrmSpy final : public Pane {
public:
    explicit FrmSpy(Corvalund& game);

    void Load() override;

    // ---- the mission order --------------------------------------------------------------
    Frame& frmOptions = add<Frame>("frmOptions", nullptr, {120, 60, 9105, 1020}).caption("Spying");
    Label& Label1 = addHeading("Label1", &frmOptions, {240, 420, 1200, 255}, "Realm name");
    ListControl& cmbRealm = add<ComboBox>("cmbRealm", &frmOptions, {1440, 360, 2400, 315})
                                .sorted()
                                .items(realmNames())
                                .labelledBy(Label1);
    Label& Label3 = addHeading("Label3", &frmOptions, {4080, 420, 1000, 255}, "Spy Type");
    ListControl& cmbSpy = add<ComboBox>("cmbSpy", &frmOptions, {5100, 360, 1500, 315})
                              .items({"Basic", "Detailed"})
                              .labelledBy(Label3);
    CommandButton& cmdSpy =
        add<CommandButton>("cmdSpy", &frmOptions, {6960, 330, 1200, 375}).caption("Spy");
    // The ruler list; the ruler of a report becomes its selected item. Never shown.
    ListControl& cmbRuler = add<ListBox>("cmbRuler", &frmOptions, {8400, 360, 600, 315})
                                .items(rulerNames())
                                .hidden()
                                .named("Ruler");

    // ---- the mission under way, in place of the order -------------------------------------
    CountdownPanel spying{
        *this,
        {"frmSpying", "Label17", "Timer2", "lblTraining", "pgbTraining", "lblPercent", "lblRemain"},
        "Spying progress",
        "Spy mission",
        300,
        nullptr,
        {120, 60, 9105, 1500}};
    TickTimer& Timer2 = spying.timer;

    // ---- the Basic report ---------------------------------------------------------------
    Frame& frmBasic =
        add<Frame>("frmBasic", nullptr, {120, 1200, 9105, 2400}).caption("Spy Result").hidden();
    Label& lblRealmb = field(frmBasic, "lblRealmb", "Realm", 0, "n/a");
    Label& lblRulerb = field(frmBasic, "lblRulerb", "Ruler", 1, "n/a");
    Label& lblGoldb = field(frmBasic, "lblGoldb", "Gold", 2, "0");
    Label& lblManab = field(frmBasic, "lblManab", "Mana", 3, "0");
    Label& lblScoreb = field(frmBasic, "lblScoreb", "Score", 4, "0");
    Label& lblPopb = field(frmBasic, "lblPopb", "Population", 5, "0");
    Label& lblJoblessb = field(frmBasic, "lblJoblessb", "Jobless", 6, "0");
    Label& lblMilitaryb = field(frmBasic, "lblMilitaryb", "Military Size", 7, "0");
    Label& lblTeleportb = field(frmBasic, "lblTeleportb", "Teleporter", 8, "No | Off");
    Label& lblHouseb = field(frmBasic, "lblHouseb", "Houses", 9, "0");
    CommandButton& cmdClearB =
        add<CommandButton>("cmdClearB", &frmBasic, {5640, 1860, 1500, 375}).caption("Clear");
    CommandButton& Command1 = add<CommandButton>("Command1", &frmBasic, {7320, 1860, 1500, 375})
                                  .caption("Attack")
                                  .disabled();

    // ---- the Detailed report ------------------------------------------------------------
    Frame& frmDetailed =
        add<Frame>("frmDetailed", nullptr, {120, 1200, 9105, 3420}).caption("Spy Result").hidden();
    Label& lblRealmd = field(frmDetailed, "lblRealmd", "Realm", 0, "n/a");
    Label& lblRulerd = field(frmDetailed, "lblRulerd", "Ruler", 1, "n/a");
    Label& lblGoldd = field(frmDetailed, "lblGoldd", "Gold", 2, "0");
    Label& lblManad = field(frmDetailed, "lblManad", "Mana", 3, "0");
    Label& lblScored = field(frmDetailed, "lblScored", "Score", 4, "0");
    Label& lblPopd = field(frmDetailed, "lblPopd", "Population", 5, "0");
    Label& lblJoblessd = field(frmDetailed, "lblJoblessd", "Jobless", 6, "0");
    Label& lblMilitaryd = field(frmDetailed, "lblMilitaryd", "Military Size", 7, "0");
    Label& lblTeleportd = field(frmDetailed, "lblTeleportd", "Teleporter", 8, "No | Off");
    Label& lblHoused = field(frmDetailed, "lblHoused", "Houses", 9, "0");
    Line& Line1 = add<Line>("Line1", &frmDetailed, {240, 1890, 8640, 0});
    Label& lblKnights = field(frmDetailed, "lblKnights", "Knights", 11, "0");
    Label& lblBarbarians = field(frmDetailed, "lblBarbarians", "Barbarians", 12, "0");
    Label& lblArchers = field(frmDetailed, "lblArchers", "Archers", 13, "0");
    Label& lblPaladins = field(frmDetailed, "lblPaladins", "Paladins", 14, "0");
    Label& lblWizards = field(frmDetailed, "lblWizards", "Wizards", 15, "0");
    Label& lblMages = field(frmDetailed, "lblMages", "Mages", 16, "0");
    Label& lblStatus = field(frmDetailed, "lblStatus", "Military Status", 17, "0");
    CommandButton& cmdClearD =
        add<CommandButton>("cmdClearD", &frmDetailed, {5640, 2880, 1500, 375}).caption("Clear");
    CommandButton& Command2 = add<CommandButton>("Command2", &frmDetailed, {7320, 2880, 1500, 375})
                                  .caption("Attack")
                                  .disabled();

    // ---- a failed mission ---------------------------------------------------------------
    Frame& frmUnsucc = add<Frame>("frmUnsucc", nullptr, {120, 1200, 9105, 1200})
                           .caption("Unsuccessful Spy")
                           .hidden();
    Label& Label18 = add<Label>("Label18", &frmUnsucc, {240, 360, 8640, 600})
                         .caption(
                             "Your Scout was unsuccessful in it's effort. They were caught by the "
                             "enemy forces and are now in torture.")
                         .bold();

    // The failure's employment recount.
    void Spy();

private:
    // The ten fields of one report frame.
    struct Report {
        Frame& frame;
        Label& realm;
        Label& ruler;
        Label& gold;
        Label& mana;
        Label& score;
        Label& population;
        Label& jobless;
        Label& military;
        Label& teleporter;
        Label& houses;
    };

    // A report field with its caption; slots run down two columns of the frame, five rows each
    // above the Detailed frame's line and four below it.
    Label& field(Frame& frame, const std::string& name, std::string caption, int slot,
                 std::string initial);

    void cmdSpy_Click();
    void cmdClearB_Click();
    void cmdClearD_Click();
    // The last tick of the countdown: the report, then the outcome.
    void spying_Complete();
    void makeReport();
    void rollOutcome();
    // Writes one of the three values, or none, by the three-way pick.
    void pickOneOfThree(Label& label, const char* first, const char* second, const char* third);
};

}  // namespace corvalund
