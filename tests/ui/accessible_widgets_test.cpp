// What the widgets tell screen readers: the names and descriptions the screens declare, the
// captions linked to their boxes, and panes that report themselves shown while on screen.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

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

// The navigation's entries are described by what they open, and the version label as the way
// to the cheat page only where the settings give a cheat password.
TEST(AccessibleDescriptions, TheEntriesSayWhatTheyOpen) {
    const auto described = [](ui::Mirror& mirror, Corvalund& game, std::string_view name) {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(mirror.widget(game.element("frmMain1", name)));
        return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : "";
    };
    for (const bool password : {false, true}) {
        Settings settings;
        if (password) {
            settings.cheatPassword = "dragonet";
        }
        VirtualClock clock;
        testing::TestPlatform platform;
        Corvalund game{clock, platform, settings};
        ui::Mirror mirror{game};
        game.start();
        game.element("frmGamestart", "txtRuler").setText("Ann");
        game.element("frmGamestart", "txtRealm").setText("Vale");
        game.element("frmGamestart", "cmdStart").click();
        EXPECT_EQ(described(mirror, game, "lblHere"), "Your hero's skills and training.");
        EXPECT_EQ(described(mirror, game, "lblFunding"), "Taxes, income and surveyors.");
        EXPECT_EQ(described(mirror, game, "lblVersion"), password ? "Opens the cheat page." : "");
        // What a mouse player sees stays: the tips.
        EXPECT_EQ(mirror.widget(game.element("frmMain1", "lblHere"))->toolTip(),
                  QStringLiteral("Funding"));
    }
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

// A pane is heard by its navigation entry's name, whatever its caption says ("Form1").
TEST_F(AccessibleWidgets, APaneIsNamedAsItsEntryAndThePicturesOnesAreSaid) {
    startGame();
    const std::pair<const char*, const char*> panes[] = {{"frmUnitsc", "Military"},
                                                         {"frmPostal", "Postage"},
                                                         {"frmBuildingsc", "Buildings"},
                                                         {"frmCorvalund", "Overview"},
                                                         {"frmFundingc", "Funding"}};
    for (const auto& [name, heard] : panes) {
        EXPECT_EQ(mirror.window(*game.loaded(name))->accessibleName(), QString::fromUtf8(heard));
    }
    game.element("frmMain1", "lblMap").click();
    QWidget* map = widget("frmMap", "Picture1");
    EXPECT_EQ(map->accessibleName(), QStringLiteral("The land of Corvalund"));
    EXPECT_EQ(map->accessibleDescription(), QStringLiteral("The map of the realms."));
    EXPECT_TRUE(map->focusPolicy() & Qt::TabFocus);
}

// Enter and Space press whatever has the focus; only a key of the entry's own is its shortcut.
TEST_F(AccessibleWidgets, APressableOffersItsOwnKeyAndNeverSpace) {
    startGame();
    const std::pair<const char*, const char*> entries[] = {
        {"lblOverview", "Alt+1"}, {"lblOptions", "Alt+0"}, {"lblQuit", ""}, {"lblVersion", ""}};
    for (const auto& [name, keys] : entries) {
        QAccessibleInterface* entry =
            QAccessible::queryAccessibleInterface(widget("frmMain1", name));
        ASSERT_NE(entry->actionInterface(), nullptr) << name;
        const QStringList bound = entry->actionInterface()->keyBindingsForAction(
            QAccessibleActionInterface::pressAction());
        EXPECT_EQ(bound.join(u' '), QString::fromUtf8(keys)) << name;
    }
}

// A unit's box is described, while it is locked, by the buildings it still waits for, read
// as the Military pane comes into view.
TEST_F(AccessibleWidgets, ALockedUnitBoxSaysWhichBuildingsItWaitsFor) {
    startGame();
    game.element("frmMain1", "lblGold").setText("100000");
    QWidget* box = widget("frmUnitsc", "txtBlackpal");
    game.element("frmMain1", "lblUnits").click();
    EXPECT_EQ(box->accessibleDescription(),
              QStringLiteral("needs the Traning Center and the Crossbow Builder"));
    EXPECT_EQ(widget("frmUnitsc", "txtWolf")->accessibleDescription(),
              QStringLiteral("needs the Summon Room"));
    game.element("frmBuildingsc", "cmdTC").click();
    game.element("frmMain1", "lblUnits").click();
    EXPECT_EQ(box->accessibleDescription(), QStringLiteral("needs the Crossbow Builder"));
    game.element("frmBuildingsc", "cmdCB").click();
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->accessibleDescription().isEmpty());
}

// Orca reads a drop-down list's value only as text whose cursor moves when it changes.
TEST_F(AccessibleWidgets, AListOffersItsValueAsTextAndMovesItsCursorOnAPick) {
    QAccessibleInterface* day =
        QAccessible::queryAccessibleInterface(widget("frmGamestart", "cmdDay"));
    ASSERT_EQ(day->role(), QAccessible::ComboBox);
    EXPECT_EQ(day->text(QAccessible::Name), QStringLiteral("Day, Time"));
    QAccessibleTextInterface* text = day->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("1"));
    int start = -1;
    int end = -1;
    text->attributes(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1));
    for (const int pick : {10, 2}) {
        const int cursor = text->cursorPosition();
        auto& list = static_cast<ListControl&>(game.element("frmGamestart", "cmdDay"));
        game.input().select(list, pick);
        EXPECT_EQ(text->text(0, text->characterCount()), QString::number(pick));
        EXPECT_NE(text->cursorPosition(), cursor) << pick;
    }
    // The drop-down's own list is still there for tools that pick from it.
    ASSERT_EQ(day->childCount(), 1);
    EXPECT_EQ(day->child(0)->childCount(), 11);
}

// Orca reads a box's text run of attributes by run: one run over the whole text, or the
// echo of a selection came out one character short ("Aldri selected.").
TEST_F(AccessibleWidgets, ABoxIsReadWholeAndItsSelectionExactly) {
    auto* ruler = qobject_cast<QLineEdit*>(widget("frmGamestart", "txtRuler"));
    ASSERT_NE(ruler, nullptr);
    QTest::keyClicks(ruler, QStringLiteral("Aldric"));
    ruler->selectAll();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ruler);
    ASSERT_EQ(box->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1;
    int end = -1;
    text->attributes(3, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 6));
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("Aldric"));
    // An edit from a tool goes through the game's input as typing does.
    box->editableTextInterface()->insertText(6, QStringLiteral("o"));
    EXPECT_EQ(game.element("frmGamestart", "txtRuler").text(), "Aldrico");
    // A locked box is read, never edited.
    startGame();
    QAccessibleInterface* cost =
        QAccessible::queryAccessibleInterface(widget("frmBuildingsc", "txtCostph"));
    EXPECT_TRUE(cost->state().readOnly);
    cost->editableTextInterface()->insertText(0, QStringLiteral("9"));
    EXPECT_EQ(game.element("frmBuildingsc", "txtCostph").text(), "1000");
}

}  // namespace
}  // namespace corvalund
