// The game drawn scaled up (a screen at 120 or 144 dpi): headings that stand side by side in a
// table must still read as two. The scaled run is a ctest entry of its own, at 144 dpi (a scale
// of 1.5); at 96 dpi the same test holds the look as it is.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/core/game_fixture.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

// The gaps wider than a letter's spacing between the orange glyphs in a row of the image, in
// device pixels from left to right.
std::vector<int> inkGaps(const QImage& image, int top, int bottom, int left, int right) {
    std::vector<int> gaps;
    int lastInk = -1;
    for (int x = left; x < right; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y) {
            const QColor c = image.pixelColor(x, y);
            ink = c.red() > 120 && c.red() - c.blue() > 60;
        }
        if (ink) {
            if (lastInk >= 0 && x - lastInk - 1 > 3) {
                gaps.push_back(x - lastInk - 1);
            }
            lastInk = x;
        }
    }
    return gaps;
}

TEST(Scaling, YouOwnAndOrderingStayTwoHeadings) {
    VirtualClock clock;
    testing::TestPlatform platform;
    Corvalund game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
    game.start();
    game.element("frmGamestart", "txtRuler").setText("Ann");
    game.element("frmGamestart", "txtRealm").setText("Vale");
    game.input().click(game.element("frmGamestart", "cmdStart"));
    game.input().click(game.element("frmMain1", "lblUnits"));

    QWidget* own = mirror.widget(game.element("frmUnitsc", "lblTOwn1"));
    QWidget* order = mirror.widget(game.element("frmUnitsc", "lblTOrder1"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(order, nullptr);
    // The whole window, as the screen shows it: where a widget falls on the device pixels
    // decides how its glyphs round.
    QWidget* window = own->window();
    const QImage image = window->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto device = [scale](int logical) { return static_cast<int>(logical * scale); };
    const QPoint at = own->mapTo(window, QPoint(0, 0));
    const QPoint end = order->mapTo(window, QPoint(order->width(), order->height()));
    const std::vector<int> gaps =
        inkGaps(image, device(at.y()), device(end.y()), device(at.x()), device(end.x()));
    // The space inside "You Own", then the ground between it and "Ordering".
    ASSERT_EQ(gaps.size(), 2U) << "at a scale of " << scale;
    EXPECT_GE(gaps[1] * 10, gaps[0] * 14) << "the headings' gap is " << gaps[1] << " px, the space "
                                          << gaps[0] << " px, at a scale of " << scale;
}

}  // namespace
}  // namespace corvalund
