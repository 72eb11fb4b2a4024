/*
 * Applies the cheats of one pane directly to the live game: gold, mana, homes, all unit buildings,
 * and the pace of the timers. Each cheat button first goes through passwordHolds, and a refusal
 * leaves the game untouched. The realm's figures live in the labels of other panes, so a cheat
 * reads a label's number, writes the new one back and then raises a Cheat event saying what
 * changed. The two clock buttons share setClock and enable each other in turn.
 */
#include "cheat/frm_cheat.h"

#include "buildings/frm_buildingsc.h"
#include "buildings/unit_buildings.h"
#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "funding/frm_fundingc.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {

// The seven unit buildings, in the order the unlock cheat marks them built.
struct BuiltBy {
    // A function rather than a reference, so the constant table is bound to no particular game:
    // the button is looked up in whichever game is passed at the click.
    CommandButton& (*button)(Corvalund&);
    UnitBuilding building;
};
const BuiltBy kBuildings[] = {
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdTC; },
     UnitBuilding::TrainingCenter},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdSS; },
     UnitBuilding::SwordShop},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdAS; }, UnitBuilding::AxeShop},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdBS; },
     UnitBuilding::BowStringer},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdCB; },
     UnitBuilding::CrossbowBuilder},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdML; },
     UnitBuilding::MageLibrary},
    {[](Corvalund& g) -> CommandButton& { return g.frmBuildingsc().cmdSR; },
     UnitBuilding::SummonRoom},
};

// The seven timers of play, in the order the clock cheats set them.
using TimerOf = TickTimer& (*)(Corvalund&);
// setClock reaches only the timers listed here; one left out would keep its old interval while the
// others change pace.
const TimerOf kTimers[] = {
    [](Corvalund& g) -> TickTimer& { return g.frmMain1().Timer1; },
    [](Corvalund& g) -> TickTimer& { return g.frmFundingc().Timer1; },
    [](Corvalund& g) -> TickTimer& { return g.frmFundingc().Timer2; },
    [](Corvalund& g) -> TickTimer& { return g.frmUnitsc().Timer1; },
    [](Corvalund& g) -> TickTimer& { return g.frmUnitsc().Timer2; },
    [](Corvalund& g) -> TickTimer& { return g.frmBuildingsc().Timer2; },
    [](Corvalund& g) -> TickTimer& { return g.frmSpy().Timer2; },
};

}  // namespace

FrmCheat::FrmCheat(Corvalund& game) : Pane(game, "frmCheat", "Corvalund Cheat", 4680, 3240) {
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

// Fills the box with the configured password, so the cheats work without typing when one is set.
void FrmCheat::Load() {
    Pane::Load();
    txtPass.setText(corvalund::game(*this).settings().cheatPassword.value_or(""));
}

// Compares the box as it stands at the click. With no password configured the first test fails, so
// every cheat is refused whatever the box holds.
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
    gold.setNumber(gold.number() + 1000000);
    RealmEvent granted = realmEvent(EventKind::Cheat, Subject::Gold);
    // The event carries the amount added, not the new total: from 500 gold the label shows 1000500
    // and the event says 1000000.
    granted.gold = 1000000;
    corvalund::game(*this).events().raise(std::move(granted));
}

void FrmCheat::Command2_Click() {
    if (!passwordHolds()) {
        return;
    }
    Label& mana = corvalund::game(*this).frmMain1().lblMana;
    mana.setNumber(mana.number() + 1000000);
    RealmEvent granted = realmEvent(EventKind::Cheat, Subject::ManaStock);
    granted.mana = 1000000;
    corvalund::game(*this).events().raise(std::move(granted));
}

void FrmCheat::Command5_Click() {
    if (!passwordHolds()) {
        return;
    }
    Corvalund& g = corvalund::game(*this);
    RealmEvent built = realmEvent(EventKind::Cheat, Subject::UnitBuilding);
    for (const BuiltBy& entry : kBuildings) {
        CommandButton& button = entry.button(g);
        button.setText("Done");
        button.setEnabled(false);
        enableUnitBoxes(g, entry.building);
        // Indexing by the enum value relies on kUnitBuildings running in enum order, which its
        // header asserts at compile time.
        built.items.push_back({kUnitBuildings[static_cast<std::size_t>(entry.building)].shown, 1});
    }
    // Reaching a pane can load it, and a pane shows itself on loading, so the hides come after the
    // last access.
    g.Hide(kUnitsc);
    g.Hide(kBuildingsc);
    g.Hide(kFundingc);
    g.events().raise(std::move(built));
}

void FrmCheat::Command6_Click() {
    if (!passwordHolds()) {
        return;
    }
    Corvalund& g = corvalund::game(*this);
    Label& homes = g.frmBuildingsc().lblHomes;
    homes.setNumber(homes.number() + 1000);
    // homes already holds the raised number here, so the price and the people follow the new
    // total: 5 homes become 1005, and all three people labels read 10050.
    g.frmBuildingsc().txtCostph.setNumber(homes.number() * 100 + 1000);
    g.frmBuildingsc().lblPeople.setNumber(homes.number() * 10);
    g.frmFundingc().lblPeople.setNumber(homes.number() * 10);
    g.frmCorvalund().lblPeople.setNumber(homes.number() * 10);
    // Runs once the people labels are written, the same order as in a paid homes order.
    employmentRecount(g);
    g.Hide(kFundingc);
    g.Hide(kBuildingsc);
    RealmEvent granted = realmEvent(EventKind::Cheat, Subject::Homes);
    granted.count = 1000;
    g.events().raise(std::move(granted));
}

void FrmCheat::Command7_Click() {
    if (!passwordHolds()) {
        return;
    }
    // A twentieth of the 1000 that Command8 sets, so each timer fires twenty times as often.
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
    for (const TimerOf timer : kTimers) {
        timer(g).setInterval(interval);
    }
    RealmEvent clock = realmEvent(EventKind::Cheat, Subject::Clock);
    // For a Clock event, count holds the interval itself, not a number of things granted.
    clock.count = interval;
    g.events().raise(std::move(clock));
}

}  // namespace corvalund
