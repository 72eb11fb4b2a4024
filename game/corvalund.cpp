/*
 * Registers each screen of the game with the base class as a name, a kind and a factory, and hands
 * the screens out again by their concrete types. The constructor only registers; a screen is built
 * when an accessor first asks for it. Every accessor passes a ScreenId to ref() and casts the
 * result without a runtime check, so registration order, ScreenId and cast type have to agree.
 */
#include "game/corvalund.h"

#include "buildings/frm_buildingsc.h"
#include "cheat/frm_cheat.h"
#include "funding/frm_fundingc.h"
#include "intel/frm_postal.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "research/frm_research.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_hero.h"
#include "shell/frm_main1.h"
#include "shell/frm_map.h"
#include "shell/frm_optionsc.h"

namespace corvalund {

namespace {
template <class T>
Game::Factory factory() {
    // The downcast holds because these factories are registered only by Corvalund's own
    // constructor, so the Game passed back is a Corvalund.
    return [](Game& g) { return std::make_unique<T>(static_cast<Corvalund&>(g)); };
}
}  // namespace

Corvalund::Corvalund(Scheduler& scheduler, Platform& platform, Settings settings)
    : Game(scheduler, platform, std::move(settings)) {
    // The calls follow ScreenId from zero: frmMap is the eleventh call and kMap is 10. A screen
    // added or moved here needs the same place in the enum, or the accessors cast to the wrong
    // class.
    addScreen("frmGamestart", ScreenKind::Setup, factory<FrmGamestart>());
    addScreen("frmMain1", ScreenKind::Main, factory<FrmMain1>());
    addScreen("frmCorvalund", ScreenKind::Child, factory<FrmCorvalund>());
    addScreen("frmFundingc", ScreenKind::Child, factory<FrmFundingc>());
    addScreen("frmBuildingsc", ScreenKind::Child, factory<FrmBuildingsc>());
    addScreen("frmUnitsc", ScreenKind::Child, factory<FrmUnitsc>());
    addScreen("frmResearch", ScreenKind::Child, factory<FrmResearch>());
    addScreen("frmSpy", ScreenKind::Child, factory<FrmSpy>());
    addScreen("frmPostal", ScreenKind::Child, factory<FrmPostal>());
    addScreen("frmOptionsc", ScreenKind::Child, factory<FrmOptionsc>());
    addScreen("frmMap", ScreenKind::Child, factory<FrmMap>());
    addScreen("frmHero", ScreenKind::Child, factory<FrmHero>());
    addScreen("frmCheat", ScreenKind::Child, factory<FrmCheat>());
}

FrmGamestart& Corvalund::frmGamestart() {
    return static_cast<FrmGamestart&>(ref(kGamestart));
}
void Corvalund::timeOfDaySet() {
    // Uses loaded() and not frmMain1(), which would load the main screen merely to show the time;
    // with no main screen loaded nothing happens.
    if (Screen* main = loaded(kMain1)) {
        static_cast<FrmMain1*>(main)->showTimeOfDay();
    }
}

FrmMain1& Corvalund::frmMain1() {
    return static_cast<FrmMain1&>(ref(kMain1));
}
FrmCorvalund& Corvalund::frmCorvalund() {
    return static_cast<FrmCorvalund&>(ref(kCorvalund));
}
FrmFundingc& Corvalund::frmFundingc() {
    return static_cast<FrmFundingc&>(ref(kFundingc));
}
FrmBuildingsc& Corvalund::frmBuildingsc() {
    return static_cast<FrmBuildingsc&>(ref(kBuildingsc));
}
FrmUnitsc& Corvalund::frmUnitsc() {
    return static_cast<FrmUnitsc&>(ref(kUnitsc));
}
FrmResearch& Corvalund::frmResearch() {
    return static_cast<FrmResearch&>(ref(kResearch));
}
FrmSpy& Corvalund::frmSpy() {
    return static_cast<FrmSpy&>(ref(kSpy));
}
FrmPostal& Corvalund::frmPostal() {
    return static_cast<FrmPostal&>(ref(kPostal));
}
FrmOptionsc& Corvalund::frmOptionsc() {
    return static_cast<FrmOptionsc&>(ref(kOptionsc));
}
FrmMap& Corvalund::frmMap() {
    return static_cast<FrmMap&>(ref(kMap));
}
FrmHero& Corvalund::frmHero() {
    return static_cast<FrmHero&>(ref(kHero));
}
FrmCheat& Corvalund::frmCheat() {
    return static_cast<FrmCheat&>(ref(kCheat));
}

}  // namespace corvalund
