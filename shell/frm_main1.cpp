#include "shell/frm_main1.h"

#include <utility>

#include "buildings/frm_buildingsc.h"
#include "foundation/numtext.h"
#include "foundation/text.h"
#include "foundation/version.h"
#include "funding/frm_fundingc.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "shell/frm_corvalund.h"

namespace corvalund {

FrmMain1::FrmMain1(Corvalund& game)
    : Screen(game, "frmMain1", ScreenKind::Main, "Corvalund", 11700, 8115) {
    Timer1.onTimer = [this] { Timer1_Timer(); };
    // The version label opens the cheat page, which only a player given the password uses: to
    // a screen reader it says so then, and is a bare version label otherwise, as it looks.
    if (game.settings().cheatPassword) {
        lblVersion.described("Opens the cheat page.");
    }
    const std::pair<Label*, ScreenId> panes[] = {
        {&lblOverview, kCorvalund},
        {&lblPostage, kPostal},
        {&lblFunding, kFundingc},
        {&lblHere, kHero},
        {&lblBuildings, kBuildingsc},
        {&lblResearch, kResearch},
        {&lblUnits, kUnitsc},
        {&lblSpy, kSpy},
        {&lblMap, kMap},
        {&lblOptions, kOptionsc},
    };
    for (const auto& [label, pane] : panes) {
        label->onClick = [this, pane = pane] { navigate(pane); };
    }
    lblQuit.onClick = [this] { lblQuit_Click(); };
    lblVersion.onClick = [this] { lblVersion_Click(); };
    lblSite.onClick = [this] { openLink(""); };
    lblBug.onClick = [this] { openLink("/forum/index.php?s=&act=SF&f=4"); };
    lblForum.onClick = [this] { openLink("/forum/index.php"); };
}

// Taking the close command out of the window menu is the front end's part of loading.
void FrmMain1::Load() {
    corvalund::game(*this).frmCorvalund().Show();
    lblVersion.setText("v" + std::to_string(kVersion.major) + "." + std::to_string(kVersion.minor) +
                       "." + std::to_string(kVersion.revision));
}

void FrmMain1::Hideall() {
    for (const ScreenId pane : {kUnitsc, kBuildingsc, kCorvalund, kFundingc, kOptionsc, kResearch,
                                kMap, kSpy, kPostal, kHero, kCheat}) {
        corvalund::game(*this).Hide(pane);
    }
}

void FrmMain1::navigate(ScreenId pane) {
    Hideall();
    corvalund::game(*this).Show(pane);
}

void FrmMain1::lblVersion_Click() {
    navigate(kCheat);
}

// Without a site address the links open nothing.
void FrmMain1::openLink(const std::string& path) {
    const auto& site = corvalund::game(*this).settings().site;
    if (site && !site->empty()) {
        corvalund::game(*this).openUrl(*site + path);
    }
}

// No question and nothing saved; the main window takes the spy and cheat panes with it.
void FrmMain1::lblQuit_Click() {
    Corvalund& g = corvalund::game(*this);
    for (const ScreenId screen : {kGamestart, kBuildingsc, kFundingc, kCorvalund, kOptionsc,
                                  kUnitsc, kResearch, kMap, kPostal, kHero, kMain1}) {
        g.Unload(screen);
    }
}

void FrmMain1::showTimeOfDay() {
    // Before the first tick the panel stays empty, as it is at design.
    if (!StatusBar1.panelText(1).empty()) {
        StatusBar1.setPanelText(1, corvalund::game(*this).timeOfDay());
    }
}

// One second of play: the time of day, then the seconds left counted down and shown as days,
// hours, minutes and seconds, or the end of the game, which stops every other timer.
void FrmMain1::Timer1_Timer() {
    StatusBar1.setPanelText(1, corvalund::game(*this).timeOfDay());
    // The seconds left are only ever written by the game, so the strict reading is the reading.
    if (lblTimeleft.number() >= 1) {
        lblTimeleft.setNumber(lblTimeleft.number() - 1);
        // Days, hours, minutes and seconds of what is left, each field written once: the
        // hours once held the seconds of the day and the minutes and seconds their own
        // remainders on the way, a text nobody saw that cost a write each second.
        const double left = Int(lblTimeleft.number());
        const double days = Int(lblTimeleft.number() / 86400);
        const double hours = Int(Int(lblTimeleft.number() - days * 86400) / 3600);
        const double dayAndHours = Int(days * 86400) + Int(hours * 3600);
        const double minutes = Int((left - dayAndHours) / 60);
        const double seconds = Int(left - (dayAndHours + Int(minutes * 60)));
        lblintense.setNumber(days, "d");
        lblhours.setNumber(hours, "h");
        lblMinute.setNumber(minutes, "m");
        lblSec.setNumber(seconds, "s");
        lblRemaining.setText(Joined()
                             << lblintense << lblhours << lblMinute << lblSec << " remaining.");
    } else {
        lblRemaining.setText("Game Over.");
        Corvalund& g = corvalund::game(*this);
        g.frmFundingc().Timer1.setInterval(0);
        g.frmFundingc().Timer2.setInterval(0);
        g.frmUnitsc().Timer1.setInterval(0);
        g.frmUnitsc().Timer2.setInterval(0);
        g.frmBuildingsc().Timer2.setInterval(0);
        g.frmSpy().Timer2.setInterval(0);
        g.events().raise(realmEvent(EventKind::Over));
    }
}

}  // namespace corvalund
