// Playing by keys alone in the real windows: the Tab ring, Enter and Space on the navigation
// entries, the shortcuts, the focus mark and the press action of assistive technology.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/input.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/core/game_fixture.h"
#include "ui/keyboard.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

class Clicks final : public InputListener {
public:
    void heard(const Action& action) override {
        if (action.kind == Action::Kind::Click) {
            names.push_back(action.element->name());
        }
    }
    std::vector<std::string> names;
};

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        game.start();
        active("frmGamestart");
        game.input().setListener(&clicks);
    }
    ~Keyboard() override { game.input().setListener(nullptr); }

    // The screen's window takes the keys, as a window manager would let it.
    void active(std::string_view screen) {
        QWidget* w = mirror.window(*game.loaded(screen))->window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void startGame() {
        QTest::keyClicks(widget("frmGamestart", "txtRuler"), "Ann");
        QTest::keyClicks(widget("frmGamestart", "txtRealm"), "Vale");
        QTest::keyClick(widget("frmGamestart", "txtRealm"), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        active("frmMain1");
    }

    QWidget* widget(std::string_view screen, std::string_view name) {
        return mirror.widget(game.element(screen, name));
    }
    bool shown(std::string_view pane) {
        Screen* s = game.loaded(pane);
        return s != nullptr && mirror.window(*s)->isVisible();
    }
    // The element whose widget has the focus, as "screen.element".
    std::string focused() {
        QWidget* f = QApplication::focusWidget();
        for (int id = 0; id < game.screenCount(); ++id) {
            if (Screen* s = game.loaded(id)) {
                for (Element* e : s->elements()) {
                    if (f != nullptr && mirror.widget(*e) == f) {
                        return s->name() + "." + e->name();
                    }
                }
            }
        }
        return f == nullptr ? "(none)" : f->metaObject()->className();
    }
    // A key pressed and released where the focus is.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, k, mods);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The elements Tab visits from the focus on, count of them.
    std::vector<std::string> tabs(int count, bool back = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            seen.push_back(focused());
        }
        return seen;
    }

    VirtualClock clock;
    testing::TestPlatform platform;
    Corvalund game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
    Clicks clicks;
};

using Names = std::vector<std::string>;

TEST_F(Keyboard, TabFollowsTheSetupScreenAsItIsDrawn) {
    EXPECT_EQ(focused(), "frmGamestart.txtRuler");
    EXPECT_EQ(tabs(11),
              (Names{"frmGamestart.txtRealm", "frmGamestart.cmdDay", "frmGamestart.cmdHour",
                     "frmGamestart.cmdMin", "frmGamestart.cmdSec", "frmGamestart.cmbGold",
                     "frmGamestart.cmbMana", "frmGamestart.cmbDiff", "frmGamestart.cmdStart",
                     "frmGamestart.cmdCancel", "frmGamestart.txtRuler"}));
}

// One ring: the navigation column, the links, the version label, then the pane in view, whose
// last control leads back to the column; Shift+Tab goes the other way round.
TEST_F(Keyboard, TabRingsThroughTheColumnAndThePaneInView) {
    startGame();
    // The read-only news box lets Tab move on.
    EXPECT_EQ(focused(), "frmCorvalund.Text1");
    const Names column{"frmMain1.lblOverview", "frmMain1.lblPostage",   "frmMain1.lblFunding",
                       "frmMain1.lblHere",     "frmMain1.lblBuildings", "frmMain1.lblResearch",
                       "frmMain1.lblUnits",    "frmMain1.lblSpy",       "frmMain1.lblMap",
                       "frmMain1.lblOptions",  "frmMain1.lblQuit",      "frmMain1.lblSite",
                       "frmMain1.lblBug",      "frmMain1.lblForum",     "frmMain1.lblVersion"};
    // The Overview's figures, each a stop read with its heading, then the column.
    Names ring;
    for (const char* figure :
         {"lblDifficulty", "Label3", "lblPeople", "lblEmployed", "lblUnemployed",
          "lblUnemploymentrate", "lblJobs", "lblMilitarysize", "lblMiners", "lblGatherers",
          "lblGov", "lblMisc", "Label11", "Label18"}) {
        ring.push_back(std::string("frmCorvalund.") + figure);
    }
    ring.insert(ring.end(), column.begin(), column.end());
    ring.push_back("frmCorvalund.Text1");
    EXPECT_EQ(tabs(30), ring);

    widget("frmMain1", "lblSpy")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), "frmSpy.cmbRealm");
    EXPECT_EQ(tabs(3), (Names{"frmSpy.cmbSpy", "frmSpy.cmdSpy", "frmMain1.lblOverview"}));
    EXPECT_EQ(tabs(2, true), (Names{"frmSpy.cmdSpy", "frmSpy.cmbSpy"}));
}

// A table set in two groups side by side is read down the first group, rows of a box and its
// button one row after the other. A box the game has disabled is reached too, greyed, but a
// pane opened by its key starts at its first control that is not.
TEST_F(Keyboard, TabReadsTablesAsTheyAreSet) {
    startGame();
    widget("frmMain1", "lblUnits")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), "frmUnitsc.txtGoldcost");
    EXPECT_EQ(tabs(2, true), (Names{"frmUnitsc.txtYoungapp", "frmUnitsc.txtSwilt"}));
    // The foot of the first group, then the head of the second.
    widget("frmUnitsc", "txtGrandma")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabs(3),
              (Names{"frmUnitsc.txtGreatwi", "frmUnitsc.txtMinoapa", "frmUnitsc.txtMinokn"}));
    game.element("frmUnitsc", "txtBlackpal").setEnabled(true);
    key(Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(focused(), "frmUnitsc.txtBlackpal");

    // Rows of a box and its button read box, button, box, button.
    key(Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(focused(), "frmHero.Text1");
    EXPECT_EQ(tabs(4),
              (Names{"frmHero.Command1", "frmHero.Text2", "frmHero.Command2", "frmHero.Text3"}));
}

TEST_F(Keyboard, EnterAndSpacePressANavigationEntryThroughTheGamesInput) {
    startGame();
    clicks.names.clear();
    widget("frmMain1", "lblBuildings")->setFocus(Qt::TabFocusReason);
    QTest::keyPress(widget("frmMain1", "lblBuildings"), Qt::Key_Return);
    EXPECT_FALSE(shown("frmBuildingsc")) << "a press acts on its release, as a button's does";
    QTest::keyRelease(widget("frmMain1", "lblBuildings"), Qt::Key_Return);
    EXPECT_TRUE(shown("frmBuildingsc"));
    EXPECT_EQ(focused(), "frmBuildingsc.txtHomes");

    widget("frmMain1", "lblFunding")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(shown("frmFundingc"));
    EXPECT_FALSE(shown("frmBuildingsc"));
    EXPECT_EQ(clicks.names, (Names{"lblBuildings", "lblFunding"}));

    EXPECT_TRUE(ui::showsKeyboardFocus(*widget("frmFundingc", "txtSurvey")));

    // The mouse takes the focus to the pane's first box or button, as it always has, unmarked;
    // the cheat page's "X" entry does not take it from its first button.
    for (const auto& [nav, first] : {std::pair{"lblResearch", "frmResearch.txtMelee"},
                                     std::pair{"lblVersion", "frmCheat.Command1"},
                                     std::pair{"lblPostage", "frmPostal.lblRead"}}) {
        QTest::mouseClick(widget("frmMain1", nav), Qt::LeftButton);
        EXPECT_EQ(focused(), first);
        EXPECT_FALSE(ui::showsKeyboardFocus(*QApplication::focusWidget())) << first;
    }
}

TEST_F(Keyboard, AltAndADigitOpenThePanesInTheColumnsOrder) {
    startGame();
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_2, "frmPostal"},     {Qt::Key_3, "frmFundingc"}, {Qt::Key_4, "frmHero"},
        {Qt::Key_5, "frmBuildingsc"}, {Qt::Key_6, "frmResearch"}, {Qt::Key_7, "frmUnitsc"},
        {Qt::Key_8, "frmSpy"},        {Qt::Key_9, "frmMap"},      {Qt::Key_0, "frmOptionsc"},
        {Qt::Key_1, "frmCorvalund"},
    };
    for (const auto& [digit, pane] : keys) {
        key(digit, Qt::AltModifier);
        EXPECT_TRUE(shown(pane)) << pane;
    }
    EXPECT_EQ(focused(), "frmCorvalund.Text1");
    // Quit has no key of its own.
    for (const Qt::Key k : {Qt::Key_Q, Qt::Key_Minus, Qt::Key_F4}) {
        key(k, Qt::AltModifier);
        key(k, Qt::ControlModifier);
    }
    EXPECT_NE(game.loaded("frmMain1"), nullptr);
}

// The mark shows only for a focus that keys brought; a mouse press takes it away.
TEST_F(Keyboard, TheFocusMarkShowsForKeyboardFocusOnly) {
    startGame();
    QWidget* label = widget("frmMain1", "lblPostage");
    const QImage plain = label->grab().toImage();
    widget("frmMain1", "lblOverview")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "frmMain1.lblPostage");
    const QImage marked = label->grab().toImage();
    EXPECT_EQ(marked.pixelColor(1, 1), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(marked.pixelColor(marked.width() - 2, marked.height() - 2), QColor(0xFF, 0x80, 0x00));

    QTest::mousePress(widget("frmMain1", "lblGold"), Qt::LeftButton);
    QTest::mouseRelease(widget("frmMain1", "lblGold"), Qt::LeftButton);
    EXPECT_EQ(focused(), "frmMain1.lblPostage");
    EXPECT_EQ(label->grab().toImage(), plain);

    // A focus the mouse moved (Build disabling itself) is not marked either.
    label->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label->grab().toImage(), plain);
}

TEST_F(Keyboard, AssistiveTechnologyPressesTheEntriesAsClicks) {
    startGame();
    clicks.names.clear();
    QAccessibleInterface* entry =
        QAccessible::queryAccessibleInterface(widget("frmMain1", "lblUnits"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->role(), QAccessible::Button);
    EXPECT_EQ(entry->text(QAccessible::Name), "Military");
    EXPECT_TRUE(entry->state().focusable);
    QAccessibleActionInterface* actions = entry->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(shown("frmUnitsc"));
    EXPECT_EQ(clicks.names, (Names{"lblUnits"}));

    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(widget("frmMain1", "lblForum"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    // A label that does nothing when clicked stays plain text.
    QAccessibleInterface* gold =
        QAccessible::queryAccessibleInterface(widget("frmMain1", "lblGold"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->role(), QAccessible::StaticText);
    EXPECT_EQ(widget("frmMain1", "lblGold")->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace corvalund
