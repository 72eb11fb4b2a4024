// What the widgets tell screen readers: the names and descriptions the screens declare, the
// captions linked to their boxes, and panes that report themselves shown while on screen.
#include <QAccessible>
#include <QLabel>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/core/game_fixture.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

class AccessibleWidgets : public ::testing::Test {
protected:
    AccessibleWidgets() { game.start(); }

    QWidget* widget(std::string_view screen, std::string_view name) {
        return mirror.widget(game.element(screen, name));
    }
    void startGame() {
        game.element("frmGamestart", "txtRuler").setText("Ann");
        game.element("frmGamestart", "txtRealm").setText("Vale");
        game.element("frmGamestart", "cmdStart").click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    VirtualClock clock;
    testing::TestPlatform platform;
    Corvalund game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
};

TEST_F(AccessibleWidgets, CarryTheDeclaredNamesAndLinkTheirCaptions) {
    QWidget* ruler = widget("frmGamestart", "txtRuler");
    EXPECT_EQ(ruler->accessibleName(), QStringLiteral("Ruler name"));
    EXPECT_EQ(qobject_cast<QLabel*>(widget("frmGamestart", "lblRulerTitle"))->buddy(), ruler);
    // A list is named by its heading, not by the value it shows.
    EXPECT_EQ(widget("frmGamestart", "cmbGold")->accessibleName(), QStringLiteral("Starting gold"));
    // A caption's own text stays the widget's business: nothing is copied.
    EXPECT_TRUE(widget("frmGamestart", "cmdStart")->accessibleName().isEmpty());

    startGame();
    QWidget* build = widget("frmBuildingsc", "cmdTC");
    EXPECT_EQ(build->accessibleDescription(), QStringLiteral("Traning Center"));
    EXPECT_EQ(widget("frmBuildingsc", "txtFarm")->accessibleName(),
              QStringLiteral("Farm, workplaces to order"));
}

TEST_F(AccessibleWidgets, ACountdownFigureIsRenamedAsItCounts) {
    startGame();
    QWidget* remain = widget("frmFundingc", "lblRemain");
    EXPECT_EQ(remain->accessibleName(),
              QStringLiteral("Surveyor training, 120 seconds remaining."));
    game.element("frmFundingc", "lblRemain").setText("Done.");
    EXPECT_EQ(remain->accessibleName(), QStringLiteral("Surveyor training, Done."));
}

// Buildings and Map are taller than the pane area: Qt's own sub-window called them offscreen.
TEST_F(AccessibleWidgets, APaneTallerThanThePaneAreaReportsItselfShown) {
    startGame();
    const std::pair<const char*, const char*> panes[] = {
        {"lblBuildings", "frmBuildingsc"}, {"lblMap", "frmMap"}, {"lblFunding", "frmFundingc"}};
    for (const auto& [nav, name] : panes) {
        game.element("frmMain1", nav).click();
        const Screen* pane = game.loaded(name);
        ASSERT_NE(pane, nullptr);
        QWidget* window = mirror.window(*pane);
        ASSERT_TRUE(window->isVisible()) << nav;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(iface, nullptr);
        // Either state keeps AT-SPI from calling it visible and showing.
        EXPECT_FALSE(iface->state().invisible) << nav;
        EXPECT_FALSE(iface->state().offscreen) << nav;
    }
}

}  // namespace
}  // namespace corvalund
