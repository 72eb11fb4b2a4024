// The whole game in its real windows: the setup screen filled in with real keys, the main
// window with its panes, navigation by mouse, and the order boxes.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/core/game_fixture.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

class GameWindow : public ::testing::Test {
protected:
    GameWindow() {
        mirror.onEnded = [this] { ended = true; };
        mirror.onUpdate = [this](const Element& e, Prop p) {
            ++updates[{e.screen().name() + "." + e.name(), p}];
        };
        game.start();
    }

    Element& el(std::string_view screen, std::string_view name) {
        return game.element(screen, name);
    }
    QWidget* widget(std::string_view screen, std::string_view name) {
        return mirror.widget(el(screen, name));
    }
    QWidget* window(std::string_view screen) {
        Screen* s = game.loaded(screen);
        return s == nullptr ? nullptr : mirror.window(*s);
    }

    // Names typed with real keys, then Enter in the realm box.
    void startGame(const QString& ruler, const QString& realm) {
        QTest::keyClicks(widget("frmGamestart", "txtRuler"), ruler);
        QTest::keyClicks(widget("frmGamestart", "txtRealm"), realm);
        QTest::keyClick(widget("frmGamestart", "txtRealm"), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    VirtualClock clock;
    testing::TestPlatform platform;
    Corvalund game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
    std::map<std::pair<std::string, Prop>, int> updates;
    bool ended = false;
};

TEST_F(GameWindow, TheSetupScreenStartsTheGameOnEnter) {
    QPointer<QWidget> setup = window("frmGamestart");
    ASSERT_FALSE(setup.isNull());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_TRUE(setup->isWindow());
    EXPECT_TRUE(setup->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(setup->size(), QSize(312, 337));
    EXPECT_FALSE(setup->close());  // Alt+F4 does nothing either
    EXPECT_TRUE(setup->isVisible());

    // Enter with a name missing only tells the player.
    QTest::keyClicks(widget("frmGamestart", "txtRuler"), "Ann");
    QTest::keyClick(widget("frmGamestart", "txtRuler"), Qt::Key_Return);
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0],
              "You need to fill in all of the text boxes and have a valid time.");
    EXPECT_EQ(game.loaded("frmMain1"), nullptr);

    QTest::keyClicks(widget("frmGamestart", "txtRealm"), "<b>x</b>");
    QTest::keyClick(widget("frmGamestart", "txtRealm"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(game.loaded("frmGamestart"), nullptr);
    EXPECT_TRUE(setup.isNull());

    QWidget* main = window("frmMain1");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Corvalund");
    EXPECT_TRUE(window("frmCorvalund")->isVisible());
    EXPECT_FALSE(window("frmBuildingsc")->isVisible());
    EXPECT_EQ(mirror.mdiArea()->activeSubWindow(), window("frmCorvalund"));
    // The realm's name stays literal on the overview.
    EXPECT_EQ(widget("frmCorvalund", "frmOverview")->accessibleName(),
              "Overview for Ann of <b>x</b>");
    auto* gold = qobject_cast<QLabel*>(widget("frmMain1", "lblGold"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->text(), "5000");
    EXPECT_EQ(qobject_cast<QLabel*>(widget("frmMain1", "lblVersion"))->text(), "v0.1.42");
}

// The banner is shown from pixels drawn when the game was built; they must be the drawing.
TEST_F(GameWindow, TheSetupScreensBannerIsItsDrawing) {
    QWidget* banner = widget("frmGamestart", "Picture1");
    ASSERT_NE(banner, nullptr);
    const QImage shown = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(297, 120));

    QImage drawing(shown.size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter p(&drawing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QSvgRenderer(QStringLiteral(":/assets/banner.svg")).render(&p);
    }
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(QColor(0x35, 0x35, 0x35));  // the picture's ground
    QPainter(&expected).drawImage(0, 0, drawing);

    int worst = 0;
    int distinct = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            distinct += a != shown.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(distinct, shown.width() * shown.height() / 4) << "the banner, not bare ground";
}

TEST_F(GameWindow, NavigationLabelsShowTheirPanes) {
    startGame("Ann", "Vale");
    QTest::mouseClick(widget("frmMain1", "lblBuildings"), Qt::LeftButton);
    EXPECT_TRUE(window("frmBuildingsc")->isVisible());
    EXPECT_FALSE(window("frmCorvalund")->isVisible());
    EXPECT_EQ(mirror.mdiArea()->activeSubWindow(), window("frmBuildingsc"));
    // The first navigation loaded the panes that were not loaded yet, hidden.
    ASSERT_NE(window("frmResearch"), nullptr);
    EXPECT_FALSE(window("frmResearch")->isVisible());
    EXPECT_EQ(window("frmBuildingsc")->pos(), QPoint(0, 0));

    QTest::mouseClick(widget("frmMain1", "lblVersion"), Qt::LeftButton);
    EXPECT_TRUE(window("frmCheat")->isVisible());
    EXPECT_FALSE(window("frmBuildingsc")->isVisible());
}

// The script driver's `type` copies this: a tab in a one-line box is no key for the box.
TEST_F(GameWindow, TabInAOneLineBoxTypesNothing) {
    QTest::keyClicks(widget("frmGamestart", "txtRuler"), "A\tB");
    EXPECT_EQ(el("frmGamestart", "txtRuler").text(), "AB");
}

TEST_F(GameWindow, OrderBoxesTakeDigitsOnly) {
    startGame("Ann", "Vale");
    QTest::mouseClick(widget("frmMain1", "lblBuildings"), Qt::LeftButton);
    QWidget* homes = widget("frmBuildingsc", "txtHomes");
    QTest::keyClicks(homes, "a");
    EXPECT_EQ(el("frmBuildingsc", "txtHomes").text(), "");
    QGuiApplication::clipboard()->setText("-5");
    QTest::keyClick(homes, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(el("frmBuildingsc", "txtHomes").text(), "");
    QTest::keyClicks(homes, "123");
    EXPECT_EQ(el("frmBuildingsc", "txtHomes").text(), "12");  // two digits at most
}

// A screen reader sets a box's whole text; the game must hold it, as if it had been typed.
void setByScreenReader(QWidget* w, const QString& text) {
    QAccessible::setActive(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), text);
}

TEST_F(GameWindow, NamesPicksAndOrdersByAScreenReaderReachTheGame) {
    setByScreenReader(widget("frmGamestart", "txtRuler"), "Ann");
    setByScreenReader(widget("frmGamestart", "txtRealm"), "Vale");
    // The starting gold picked in the drop-down's list, as a screen reader selects it.
    QAccessibleInterface* gold =
        QAccessible::queryAccessibleInterface(widget("frmGamestart", "cmbGold"));
    ASSERT_EQ(gold->childCount(), 1);
    QApplication::processEvents();  // the list is watched once it is made
    gold->child(0)->tableInterface()->selectRow(4);
    QTest::mouseClick(widget("frmGamestart", "cmdStart"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(game.loaded("frmGamestart"), nullptr);
    EXPECT_EQ(el("frmMain1", "lblGold").text(), "25000");

    QTest::mouseClick(widget("frmMain1", "lblBuildings"), Qt::LeftButton);
    // The digit filter drops the letter; then KeyUp's re-check caps the order at 50 homes.
    setByScreenReader(widget("frmBuildingsc", "txtHomes"), "a99");
    EXPECT_EQ(el("frmBuildingsc", "txtHomes").text(), "50");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget("frmBuildingsc", "txtHomes"))->text(), "50");
}

TEST_F(GameWindow, ATickRedoesOnlyTheWidgetsWhoseTextChanged) {
    startGame("Ann", "Vale");
    std::map<std::string, std::string> before;
    for (int id = 0; id < game.screenCount(); ++id) {
        if (Screen* s = game.loaded(id)) {
            for (Element* e : s->elements()) {
                before[s->name() + "." + e->name()] = e->text();
            }
        }
    }
    updates.clear();
    platform.time = "12:00:01";
    clock.advance(1000);

    int changedTexts = 0;
    for (const auto& [name, text] : before) {
        const auto dot = name.find('.');
        const std::string& now = el(name.substr(0, dot), name.substr(dot + 1)).text();
        const bool changed = now != text;
        changedTexts += changed ? 1 : 0;
        const auto it = updates.find({name, Prop::Text});
        const int count = it == updates.end() ? 0 : it->second;
        // The clock passes its scratch cells through a middle value: each write is redone.
        EXPECT_EQ(count > 0, changed) << name;
    }
    EXPECT_GT(changedTexts, 0);
    // Nothing but texts and the clock's status panel were redone.
    for (const auto& [key, count] : updates) {
        EXPECT_TRUE(key.second == Prop::Text || key.second == Prop::Panel) << key.first;
    }
    EXPECT_EQ(qobject_cast<QLabel*>(widget("frmMain1", "lblRemaining"))->text().toStdString(),
              el("frmMain1", "lblRemaining").text());
}

// The panes taller than the MDI area scroll to their own end and no further, whichever pane
// was shown before, and each pane comes into view from its top.
TEST_F(GameWindow, TheMdiAreaScrollsOverThePaneInFrontOnly) {
    startGame("Ann", "Vale");
    QMdiArea* area = mirror.mdiArea();
    QScrollBar* bar = area->verticalScrollBar();
    const int viewport = area->maximumViewportSize().height();
    auto show = [&](const char* nav, const char* pane) {
        QTest::mouseClick(widget("frmMain1", nav), Qt::LeftButton);
        EXPECT_EQ(bar->value(), 0) << pane;
        EXPECT_EQ(window(pane)->pos(), QPoint(0, 0)) << pane;
        return window(pane)->height();
    };
    const int map = show("lblMap", "frmMap");
    ASSERT_GT(map, viewport);
    EXPECT_EQ(bar->maximum(), map - viewport);

    const int buildings = show("lblBuildings", "frmBuildingsc");
    ASSERT_LT(buildings, map);
    EXPECT_EQ(bar->maximum(), buildings - viewport);
    bar->setValue(bar->maximum());
    EXPECT_EQ(window("frmBuildingsc")->y(), viewport - buildings);

    show("lblFunding", "frmFundingc");
    EXPECT_EQ(bar->maximum(), 0);
    show("lblBuildings", "frmBuildingsc");
    EXPECT_EQ(bar->maximum(), buildings - viewport);
}

// A countdown panel holds its design caption, yet is drawn as a bare panel: no outline, no
// caption, and no name of its own for a screen reader.
TEST_F(GameWindow, ACountdownPanelShowsNoCaption) {
    startGame("Ann", "Vale");
    QTest::mouseClick(widget("frmMain1", "lblUnits"), Qt::LeftButton);
    for (const char* name : {"frmTraining", "frmSummoning"}) {
        SCOPED_TRACE(name);
        Element& panel = el("frmUnitsc", name);
        ASSERT_FALSE(panel.text().empty());
        panel.setVisible(true);
        QWidget* shown = widget("frmUnitsc", name);
        ASSERT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->accessibleName(), QString());
        // Where the outline and the caption of a framed box would be drawn: its top left.
        const QImage image = shown->grab().toImage();
        const QColor ground = image.pixelColor(0, 0);
        const int reach = std::min(image.height(), 2 * shown->fontMetrics().height());
        int inked = 0;
        for (int y = 0; y < reach; ++y) {
            for (int x = 0; x < std::min(image.width(), 80); ++x) {
                inked += image.pixelColor(x, y) != ground ? 1 : 0;
            }
        }
        EXPECT_EQ(inked, 0);
    }
}

TEST_F(GameWindow, OnlyQuitEndsTheGame) {
    startGame("Ann", "Vale");
    QPointer<QWidget> main = window("frmMain1");
    QCloseEvent close;
    QApplication::sendEvent(main, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(ended);

    QTest::mouseClick(widget("frmMain1", "lblQuit"), Qt::LeftButton);
    EXPECT_TRUE(ended);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
}

}  // namespace
}  // namespace corvalund
