#include "shell/frm_corvalund.h"

namespace corvalund {

// Every line ends with CR LF, the last one too; some keep the blank before the break.
const char* const FrmCorvalund::kNews =
    "Okay, there's a lot of changes that are coming soon. These might completely change the way "
    "the game is played but we \r\n"
    "feel these can only make the game better.\r\n"
    "1. New forms of Dragon Knights. You will now have a Hero, you can train him to improve his "
    "skills to increase success, \r\n"
    "this will make the Dragon Knight a normal battle unit for use.\r\n"
    "2. A new mining system, the current one blows and it's hard to come by money. You will soon "
    "have to hire surveyors to \r\n"
    "survey mining areas. You then have to develope a mine. You can put a certain amount of "
    "miners in each mine. Should be \r\n"
    "cool.\r\n"
    "More to come later!\r\n";

// Hiding the other panes loads them, so that they sit behind the overview from the start.
void FrmCorvalund::Load() {
    Pane::Load();
    Corvalund& g = corvalund::game(*this);
    g.Hide(kSpy);
    g.Hide(kBuildingsc);
    g.Hide(kCheat);
    g.Hide(kUnitsc);
}

}  // namespace corvalund
