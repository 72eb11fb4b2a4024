#include "cheat/frm_cheat.h"

#include <utility>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "funding/frm_fundingc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {

// The seven unit buildings, in the order the unlock cheat marks them built.
constexpr std::pair<const char*, UnitBuilding> kBuildings[] = {
    {"cmdTC", UnitBuilding::TrainingCenter},  {"cmdSS", UnitBuilding::SwordShop},
    {"cmdAS", UnitBuilding::AxeShop},         {"cmdBS", UnitBuilding::BowStringer},
    {"cmdCB", UnitBuilding::CrossbowBuilder}, {"cmdML", UnitBuilding::MageLibrary},
    {"cmdSR", UnitBuilding::SummonRoom},
};

// The seven timers of play, in the order the clock cheats set them.
constexpr std::pair<const char*, const char*> kTimers[] = {
    {"frmMain1", "Timer1"},  {"frmFundingc", "Timer1"}, {"frmFundingc", "Timer2"},
    {"frmUnitsc", "Timer1"}, {"frmUnitsc", "Timer2"},   {"frmBuildingsc", "Timer2"},
    {"frmSpy", "Timer2"},
};

}  // namespace

FrmCheat::FrmCheat(Corvalund& game) : Pane(game, "frmCheat", "Corvalund Cheat", 4680, 3900) {
    setBackColor(kCheatGrey);
    Label2.onClick = [this] { Label2_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
    Command7.onClick = [this] { Command7_Click(); };
    Command8.onClick = [this] { Command8_Click(); };
}

CommandButton& FrmCheat::button(std::string name, std::string caption, Rect rect) {
    return add<CommandButton>(std::move(name), nullptr, rect).caption(std::move(caption));
}

void FrmCheat::Load() {
    Pane::Load();
    txtPass.setText(corvalund::game(*this).settings().cheatPassword.value_or(""));
}

bool FrmCheat::passwordHolds() {
    const auto& password = corvalund::game(*this).settings().cheatPassword;
    if (password && txtPass.text() == *password) {
        return true;
    }
    corvalund::game(*this).messageBox("Sorry incorrect password, cheat was not applied.");
    return false;
}

void FrmCheat::Label2_Click() {
    Hide();
}

void FrmCheat::Command1_Click() {
    if (!passwordHolds()) {
        return;
    }
    Label& gold = corvalund::game(*this).frmMain1().lblGold;
    gold.setText(NumText(readNumber(gold.text()) + 1000000));
}

void FrmCheat::Command2_Click() {
    if (!passwordHolds()) {
        return;
    }
    Label& mana = corvalund::game(*this).frmMain1().lblMana;
    mana.setText(NumText(readNumber(mana.text()) + 1000000));
}

void FrmCheat::Command5_Click() {
    if (!passwordHolds()) {
        return;
    }
    Corvalund& g = corvalund::game(*this);
    for (const auto& [button, building] : kBuildings) {
        Element& built = g.element("frmBuildingsc", button);
        built.setText("Done");
        built.setEnabled(false);
        enableUnitBoxes(g, building);
    }
    g.Hide(kUnitsc);
    g.Hide(kBuildingsc);
    g.Hide(kFundingc);
}

void FrmCheat::Command6_Click() {
    if (!passwordHolds()) {
        return;
    }
    Corvalund& g = corvalund::game(*this);
    Element& homes = g.element("frmBuildingsc", "lblHomes");
    homes.setText(NumText(readNumber(homes.text()) + 1000));
    g.element("frmBuildingsc", "txtCostph").setText(NumText(readNumber(homes.text()) * 100 + 1000));
    for (Element* people : {&g.element("frmBuildingsc", "lblPeople"),
                            static_cast<Element*>(&g.frmFundingc().lblPeople),
                            static_cast<Element*>(&g.frmCorvalund().lblPeople)}) {
        people->setText(NumText(readNumber(g.element("frmBuildingsc", "lblHomes").text()) * 10));
    }
    employmentRecount(g);
    g.Hide(kFundingc);
    g.Hide(kBuildingsc);
}

void FrmCheat::Command7_Click() {
    if (!passwordHolds()) {
        return;
    }
    setClock(50);
    Command7.setEnabled(false);
    Command8.setEnabled(true);
}

void FrmCheat::Command8_Click() {
    if (!passwordHolds()) {
        return;
    }
    setClock(1000);
    Command8.setEnabled(false);
    Command7.setEnabled(true);
}

void FrmCheat::setClock(int interval) {
    Corvalund& g = corvalund::game(*this);
    for (const auto& [screen, timer] : kTimers) {
        static_cast<TickTimer&>(g.element(screen, timer)).setInterval(interval);
    }
}

}  // namespace corvalund
