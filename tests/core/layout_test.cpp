// Every element lies inside its container and its screen, so nothing is cut off in the window.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shell/frm_main1.h"

namespace corvalund {
namespace {

void expectInside(const Screen& s) {
    const Screen* screen = &s;
    for (const Element* e : screen->elements()) {
        const Rect& r = e->rect();
        if (e->kind() == Kind::Timer || (r.width == 0 && r.height == 0)) {
            continue;
        }
        const int width = e->container() ? e->container()->rect().width : screen->width();
        const int height = e->container() ? e->container()->rect().height : screen->height();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= width &&
                    r.top + r.height <= height)
            << screen->name() << "." << e->name() << " at {" << r.left << ", " << r.top << ", "
            << r.width << ", " << r.height << "} in " << width << " x " << height;
    }
}

TEST(Layout, EveryElementLiesInsideItsContainerAndItsScreen) {
    testing::GameFixture f;
    expectInside(*f.game.loaded(kGamestart));
    f.startGame("Ann", "Vale");
    f.game.frmMain1().lblOverview.click();  // the first navigation loads the last three panes
    for (int id = 0; id < f.game.screenCount(); ++id) {
        if (const Screen* screen = f.game.loaded(id)) {
            expectInside(*screen);
        }
    }
}

}  // namespace
}  // namespace corvalund
