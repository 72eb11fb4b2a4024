// The game of Corvalund: the Game with its 13 screens registered, reached by name through
// typed accessors (game.frmMain1().lblGold). Each accessor loads its screen on first use.
#pragma once

#include "foundation/game.h"

namespace corvalund {

class FrmGamestart;
class FrmMain1;
class FrmCorvalund;
class FrmFundingc;
class FrmBuildingsc;
class FrmUnitsc;
class FrmResearch;
class FrmSpy;
class FrmPostal;
class FrmOptionsc;
class FrmMap;
class FrmHero;
class FrmCheat;

// The screens, in the order they are registered.
enum ScreenId : int {
    kGamestart,
    kMain1,
    kCorvalund,
    kFundingc,
    kBuildingsc,
    kUnitsc,
    kResearch,
    kSpy,
    kPostal,
    kOptionsc,
    kMap,
    kHero,
    kCheat,
    kScreenCount,
};

class Corvalund final : public Game {
public:
    Corvalund(Scheduler& scheduler, Platform& platform, Settings settings);

    // The program starts: the setup screen is loaded and shown.
    void start() { Game::start(kGamestart); }
    void timeOfDaySet() override;

    FrmGamestart& frmGamestart();
    FrmMain1& frmMain1();
    FrmCorvalund& frmCorvalund();
    FrmFundingc& frmFundingc();
    FrmBuildingsc& frmBuildingsc();
    FrmUnitsc& frmUnitsc();
    FrmResearch& frmResearch();
    FrmSpy& frmSpy();
    FrmPostal& frmPostal();
    FrmOptionsc& frmOptionsc();
    FrmMap& frmMap();
    FrmHero& frmHero();
    FrmCheat& frmCheat();
};

// The game a screen belongs to.
inline Corvalund& game(const Screen& screen) {
    return static_cast<Corvalund&>(screen.game());
}

}  // namespace corvalund
