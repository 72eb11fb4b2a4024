// What a player without sight hears and where their focus stays, on the real widgets: the
// realm's news said once each through the announcement, the keys that read the top bar and the
// jobs, and the focus after every kind of order, a job's end, a message box and a pane's key.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/realm_events.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/core/game_fixture.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/real_time_clock.h"
#include "ui/spoken_news.h"

namespace corvalund {
namespace {

class Heard : public ::testing::Test {
protected:
    Heard() { game.start(); }

    Element& el(std::string_view screen, std::string_view name) {
        return game.element(screen, name);
    }
    QWidget* widget(std::string_view screen, std::string_view name) {
        return mirror.widget(el(screen, name));
    }
    void startGame() {
        el("frmGamestart", "txtRuler").setText("Ann");
        el("frmGamestart", "txtRealm").setText("Vale");
        QTest::keyClick(widget("frmGamestart", "txtRealm"), Qt::Key_Return);
        settle();
        QWidget* main = mirror.window(*game.loaded("frmMain1"));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void wait(int seconds) {
        clock.advance(seconds * 1000LL);
        settle();
    }
    // A control pressed from the keyboard, as a player without a mouse presses it.
    void press(std::string_view screen, std::string_view name) {
        QWidget* w = widget(screen, name);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Space);
        settle();
    }
    void type(std::string_view screen, std::string_view box, const char* text) {
        QWidget* w = widget(screen, box);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, text);
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::AltModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        settle();
    }
    // The element whose widget has the focus, for the messages of failures.
    std::string focusedName() const {
        for (int id = 0; id < game.screenCount(); ++id) {
            if (const Screen* s = game.loaded(id)) {
                for (const Element* e : s->elements()) {
                    if (mirror.widget(*e) == QApplication::focusWidget() &&
                        QApplication::focusWidget() != nullptr) {
                        return s->name() + "." + e->name();
                    }
                }
            }
        }
        return "nothing of the game";
    }
    // What the announcement says now, as a screen reader reads it: the words of the last
    // news, which stay until the next.
    QString lastSaid() const {
        const Screen* main = game.loaded("frmMain1");
        for (QObject* o : mirror.window(*main)->findChildren<QObject*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
            if (iface != nullptr && iface->role() == QAccessible::Notification) {
                return iface->text(QAccessible::Name);
            }
        }
        return {};
    }
    VirtualClock clock;
    testing::TestPlatform platform;
    Corvalund game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
};

TEST_F(Heard, EachPieceOfNewsIsSaidOnceWithWhatItChanged) {
    startGame();
    EXPECT_EQ(lastSaid(), QStringLiteral("Ann of Vale begins: 86400 seconds of play, 5000 gold, "
                                         "5000 mana, Easy."));
    type("frmBuildingsc", "txtHomes", "2");
    press("frmBuildingsc", "cmdOrderhomes");
    EXPECT_EQ(
        lastSaid(),
        QStringLiteral("Homes: 2 bought for 2000 gold. Gold 3000. Homes 4, Cost / Home 1200."));
    // A refusal is its message box; nothing more is said of it.
    type("frmBuildingsc", "txtHomes", "50");
    press("frmBuildingsc", "cmdOrderhomes");
    EXPECT_EQ(platform.messages.size(), 1U);
    EXPECT_TRUE(lastSaid().startsWith(QStringLiteral("Homes: 2 bought")));

    type("frmFundingc", "txtSurvey", "1");
    press("frmFundingc", "cmdOrderdk");
    EXPECT_EQ(lastSaid(), QStringLiteral("Surveyors: 1 ordered for 2000 gold. Gold 1000. Surveyor "
                                         "training, 120 seconds remaining."));
    // The income of every 60 seconds is not news; the job's end is.
    wait(120);
    EXPECT_TRUE(lastSaid().startsWith(QStringLiteral("Surveyors: 1 ordered")));
    wait(1);
    EXPECT_EQ(lastSaid(), QStringLiteral("Surveyor training done."));
    el("frmMain1", "lblTimeleft").setText("1");
    wait(2);
    EXPECT_EQ(lastSaid(), QStringLiteral("Game Over."));
}

TEST_F(Heard, KeysReadTheTopBarAndTheJobsFromAnywhere) {
    startGame();
    widget("frmMain1", "lblOverview")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_T);
    EXPECT_EQ(lastSaid(), QStringLiteral("Gold 5000, Mana 5000, Rating 0, Jobless 0. 1 day "
                                         "remaining."));
    key(Qt::Key_C);
    EXPECT_EQ(lastSaid(), QStringLiteral("No job running."));

    wait(3661);
    key(Qt::Key_T);
    const auto figure = [this](const char* name) { return ui::qstr(el("frmMain1", name).text()); };
    EXPECT_EQ(lastSaid(), QStringLiteral("Gold %1, Mana %2, Rating 0, Jobless 0. 22 hours 58 "
                                         "minutes 59 seconds remaining.")
                              .arg(figure("lblGold"), figure("lblMana")));
    key(Qt::Key_5);
    type("frmBuildingsc", "txtHomes", "2");
    press("frmBuildingsc", "cmdOrderhomes");
    key(Qt::Key_3);
    type("frmFundingc", "txtSurvey", "1");
    press("frmFundingc", "cmdOrderdk");
    wait(3);
    key(Qt::Key_C);
    EXPECT_EQ(lastSaid(), QStringLiteral("Surveyor training, 117 seconds remaining."));
}

// A control the game has disabled is reached by Tab and says why it waits, and to the mouse
// and the eye it is the disabled control it was: drawn alike to the pixel, deaf to clicks.
TEST_F(Heard, ALockedOrderControlIsReachedAndSaysWhy) {
    startGame();
    key(Qt::Key_3);
    type("frmFundingc", "txtSurvey", "1");
    QWidget* order = widget("frmFundingc", "cmdOrderdk");
    ASSERT_FALSE(el("frmFundingc", "cmdOrderdk").enabled());
    const auto looksAndClicksAsDisabled = [this](QWidget* w, const char* focus) {
        const QImage greyed = w->grab().toImage();
        w->setEnabled(false);
        EXPECT_EQ(w->grab().toImage(), greyed) << w->metaObject()->className();
        w->setEnabled(true);
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
        EXPECT_EQ(focusedName(), focus);
    };
    looksAndClicksAsDisabled(order, "frmFundingc.txtSurvey");
    EXPECT_EQ(el("frmMain1", "lblGold").text(), "5000");

    // Tab from the box reaches the button; it says why it waits, and pressing it says so again.
    key(Qt::Key_Tab, Qt::NoModifier);
    key(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), order) << focusedName();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(order);
    EXPECT_TRUE(button->state().disabled);
    EXPECT_TRUE(button->state().focused);
    EXPECT_EQ(button->text(QAccessible::Description),
              QStringLiteral("You have insufficent workers to hire."));
    EXPECT_FALSE(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(lastSaid(), QStringLiteral("You have insufficent workers to hire."));
    EXPECT_EQ(el("frmMain1", "lblGold").text(), "5000");

    // A unit's box locked until its buildings stand: reached, deaf to keys and tools alike.
    key(Qt::Key_7);
    QWidget* locked = widget("frmUnitsc", "txtYoungapp");
    looksAndClicksAsDisabled(locked, "frmUnitsc.txtGoldcost");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), locked) << focusedName();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(locked);
    EXPECT_TRUE(box->state().disabled);
    EXPECT_EQ(box->text(QAccessible::Description),
              QStringLiteral("needs the Traning Center and the Mage Library"));
    key(Qt::Key_5, Qt::NoModifier);
    box->editableTextInterface()->insertText(0, QStringLiteral("5"));
    EXPECT_EQ(el("frmUnitsc", "txtYoungapp").text(), "");
    key(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(lastSaid(), QStringLiteral("needs the Traning Center and the Mage Library"));
}

// After each kind of order the focus stays in its pane: on the countdown that replaced the
// sheet, or on the control after a button the order disabled.
TEST_F(Heard, TheFocusStaysInThePaneAfterEveryKindOfOrder) {
    startGame();
    // Room for every order: gold, mana and people without jobs.
    el("frmMain1", "lblGold").setText("1000000");
    el("frmMain1", "lblMana").setText("1000000");
    el("frmBuildingsc", "txtHomes").setText("50");
    el("frmBuildingsc", "cmdOrderhomes").click();
    struct Case {
        Qt::Key pane;  // Alt and this key open the pane
        const char* screen;
        const char* box;  // typed into first, if any
        const char* button;
        const char* focused;  // where the focus is then
    };
    const Case cases[] = {
        {Qt::Key_5, "frmBuildingsc", "txtHomes", "cmdOrderhomes", "cmdOrderhomes"},
        {Qt::Key_5, "frmBuildingsc", nullptr, "cmdTC", "cmdSS"},
        {Qt::Key_5, "frmBuildingsc", nullptr, "cmdBS", "cmdCB"},
        {Qt::Key_5, "frmBuildingsc", nullptr, "cmdSR", "txtSchool"},
        {Qt::Key_5, "frmBuildingsc", "txtFarm", "cmdWorkbuild", "pgbTraining"},
        {Qt::Key_3, "frmFundingc", "txtSurvey", "cmdOrderdk", "pgbTraining"},
        {Qt::Key_7, "frmUnitsc", "txtWolf", "cmdSummono", "pgbSummoning"},
        {Qt::Key_7, "frmUnitsc", "txtScout", "cmdTraino", "pgbTraining"},
        {Qt::Key_6, "frmResearch", "txtMine", "cmdResearch", "cmdResearch"},
        {Qt::Key_8, "frmSpy", nullptr, "cmdSpy", "pgbTraining"},
        {Qt::Key_2, "frmPostal", "txtMessage", "cmdLetter", "cmdLetter"},
    };
    for (const Case& c : cases) {
        key(c.pane);
        if (c.box != nullptr) {
            type(c.screen, c.box, "1");
        }
        press(c.screen, c.button);
        EXPECT_EQ(QApplication::focusWidget(), widget(c.screen, c.focused))
            << c.button << " left the focus on " << focusedName();
    }
    // The job's end brings the sheet back in the countdown's place, and the focus with it.
    key(Qt::Key_3);
    widget("frmFundingc", "pgbTraining")->setFocus(Qt::TabFocusReason);
    wait(121);
    EXPECT_EQ(QApplication::focusWidget(), widget("frmFundingc", "txtSurvey"));
}

// A Postage tab pressed from the keyboard keeps the focus and says the sheet it opened.
TEST_F(Heard, APostageTabSaysTheSheetItOpens) {
    startGame();
    key(Qt::Key_2);
    // Said once the press is over and the keeper has seen what came into view.
    press("frmPostal", "Label6");
    settle();
    EXPECT_EQ(lastSaid(), QStringLiteral("Letter."));
    press("frmPostal", "Label7");
    settle();
    EXPECT_EQ(lastSaid(), QStringLiteral("Mail sent."));
    EXPECT_EQ(QApplication::focusWidget(), widget("frmPostal", "Label7"));
}

TEST_F(Heard, APanesKeyPutsTheFocusOnItsFirstControlEveryTime) {
    startGame();
    key(Qt::Key_5);
    QWidget* first = widget("frmBuildingsc", "txtHomes");
    EXPECT_EQ(QApplication::focusWidget(), first);
    widget("frmBuildingsc", "cmdTC")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_5);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // From inside the pane the focus did not come in from elsewhere: the pane is named aloud,
    // and the control only where the focus stayed on it (moved, it is said as it comes).
    EXPECT_EQ(lastSaid(), QStringLiteral("Buildings."));
    key(Qt::Key_T);
    key(Qt::Key_5);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(lastSaid(), QStringLiteral("Buildings. Homes, Ordering."));
}

// Enter in an order box places its sheet's order, as the button would; an order the sheet
// refuses says the reason it shows, and a box of a sheet with no single order stays silent.
TEST_F(Heard, EnterInAnOrderBoxPlacesItsSheetsOrderOrSaysWhyNot) {
    startGame();
    el("frmMain1", "lblGold").setText("100000");
    el("frmMain1", "lblJobless").setText("10");
    struct Case {
        Qt::Key pane;
        const char* screen;
        const char* box;
        const char* typed;
        const char* said;  // the start of what is said then
    };
    const Case cases[] = {
        {Qt::Key_5, "frmBuildingsc", "txtHomes", "2", "Homes: 2 bought for 2000 gold."},
        {Qt::Key_3, "frmFundingc", "txtSurvey", "30", "You have insufficent workers to hire."},
        {Qt::Key_3, "frmFundingc", "txtSurvey", "1", "Surveyors: 1 ordered for 2000 gold."},
        {Qt::Key_5, "frmBuildingsc", "txtFarm", "1", "Workplaces: 1 "},
        {Qt::Key_6, "frmResearch", "txtMine", "5", "Research: "},
    };
    for (const Case& c : cases) {
        key(c.pane);
        el(c.screen, c.box).setText("");
        type(c.screen, c.box, c.typed);
        QTest::keyClick(widget(c.screen, c.box), Qt::Key_Return);
        settle();
        EXPECT_TRUE(lastSaid().startsWith(QString::fromUtf8(c.said)))
            << c.box << " " << c.typed << ": " << lastSaid().toStdString();
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The sentence of each kind of news, made from its facts: a paid order ends with the figure it
// was paid from, a countdown it started is said last with its seconds, a name that only looks
// like a currency adds nothing, an order of nothing says so, and a refusal is left to its
// message box. The words of every kind of order are those the game has always said.
TEST_F(Heard, EachKindOfNewsHasItsSentence) {
    startGame();
    el("frmMain1", "lblMana").setText("4000");
    const std::string costPerHome = el("frmBuildingsc", "txtCostph").text();
    const auto news = [](EventKind kind, Subject subject, auto&& fill) {
        RealmEvent e = realmEvent(kind, subject);
        fill(e);
        e.text = eventSentence(e);
        return e;
    };
    const auto countdown = [](RealmEvent& e, const char* job, double seconds) {
        e.countdown = job;
        e.seconds = seconds;
    };
    struct Case {
        RealmEvent event;
        std::string said;
    };
    const Case cases[] = {
        {news(EventKind::Order, Subject::Homes,
              [](RealmEvent& e) {
                  e.count = 2;
                  e.gold = -2000;
              }),
         "Homes: 2 bought for 2000 gold. Gold 5000. Homes 2, Cost / Home " + costPerHome + "."},
        {news(EventKind::Order, Subject::UnitBuilding,
              [](RealmEvent& e) {
                  e.items = {{"Traning Center", 1}};
                  e.gold = -20000;
              }),
         "Traning Center: built for 20000 gold. Gold 5000."},
        {news(EventKind::Order, Subject::Workplaces,
              [&](RealmEvent& e) {
                  e.items = {{"Farm", 2}, {"Granary", 1}};
                  e.gold = -25000;
                  countdown(e, "Workplace construction", 120);
              }),
         "Workplaces: 2 Farm, 1 Granary ordered for 25000 gold. Gold 5000. Workplace "
         "construction, 120 seconds remaining."},
        {news(EventKind::Order, Subject::Surveyors,
              [&](RealmEvent& e) {
                  e.count = 3;
                  e.gold = -6000;
                  countdown(e, "Surveyor training", 120);
              }),
         "Surveyors: 3 ordered for 6000 gold. Gold 5000. Surveyor training, 120 seconds "
         "remaining."},
        {news(EventKind::Order, Subject::Training,
              [&](RealmEvent& e) {
                  e.items = {{"Orc Archer", 1}, {"Scout", 2}};
                  e.gold = -8200;
                  countdown(e, "Unit training", 120);
              }),
         "Training: 1 Orc Archer, 2 Scout ordered for 8200 gold. Gold 5000. Unit training, 120 "
         "seconds remaining."},
        {news(EventKind::Order, Subject::Summoning,
              [&](RealmEvent& e) {
                  e.items = {{"Wolf", 1}};
                  e.mana = -5000;
                  countdown(e, "Unit summoning", 120);
              }),
         "Summoning: 1 Wolf ordered for 5000 mana. Mana 4000. Unit summoning, 120 seconds "
         "remaining."},
        {news(EventKind::Order, Subject::Research,
              [](RealmEvent& e) {
                  e.items = {{"Mana Strength", 50000}, {"Mining Efficiency", 3}};
                  e.gold = -50003;
              }),
         "Research: Mana Strength to level 50000, Mining Efficiency to level 3 for 50003 gold. "
         "Gold 5000."},
        {news(EventKind::Order, Subject::Parcel,
              [](RealmEvent& e) {
                  e.realm = "Ashcroft";
                  e.gold = -250;
              }),
         "Parcel: 250 gold sent to Ashcroft. Gold 5000."},
        {news(EventKind::Order, Subject::Letter, [](RealmEvent& e) { e.realm = "Vale 5 gold"; }),
         "Letter: sent to Vale 5 gold."},
        {news(EventKind::Order, Subject::SpyMission,
              [&](RealmEvent& e) {
                  e.detail = "Basic";
                  e.realm = "Ashcroft";
                  countdown(e, "Spy mission", 300);
              }),
         "Spy mission: Basic on Ashcroft. Spy mission, 300 seconds remaining."},
        {news(EventKind::Report, Subject::SpyReport,
              [](RealmEvent& e) {
                  e.realm = "Ashcroft";
                  e.items = {
                      {"gold", 86844}, {"mana", 140364}, {"military", 14716}, {"score", 284070}};
              }),
         "Spy report on Ashcroft: 86844 gold, 140364 mana, military 14716, score 284070."},
        {news(EventKind::Report, Subject::ScoutLost, [](RealmEvent& e) { e.realm = "Ashcroft"; }),
         "Spy report: the mission on Ashcroft failed, a Scout lost."},
        {news(EventKind::Done, Subject::None, [](RealmEvent& e) { e.countdown = "Unit training"; }),
         "Unit training done."},
        {news(EventKind::Over, Subject::None, [](RealmEvent&) {}), "Game Over."},
        {news(EventKind::Refusal, Subject::None,
              [](RealmEvent& e) { e.detail = "You have insufficent funds."; }),
         ""},
        {news(EventKind::Empty, Subject::Homes, [](RealmEvent&) {}), "Homes: nothing ordered."},
        {news(EventKind::Empty, Subject::Workplaces,
              [&](RealmEvent& e) { countdown(e, "Workplace construction", 120); }),
         "Workplaces: nothing ordered. Workplace construction, 120 seconds remaining."},
        {news(EventKind::Cheat, Subject::Gold, [](RealmEvent& e) { e.gold = 1000000; }),
         "Cheat: 1000000 gold. Gold 5000."},
        {news(EventKind::Income, Subject::Mining, [](RealmEvent& e) { e.gold = 100; }), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::spokenNews(c.event, game), c.said) << c.event.text;
    }
}

// A box the game shows takes the focus while it is open and gives it back when answered.
TEST(HeardBox, TheFocusGoesBackToWhereItWasWhenAMessageBoxCloses) {
    std::int64_t real = 0;
    ui::RealTimeClock clock([&real] { return real; });
    ui::QtPlatform platform(clock);
    Corvalund game{clock, platform, Settings{}};
    platform.onAnswered = [&game] { game.input().answer(); };
    ui::Mirror mirror{game};
    game.start();
    game.element("frmGamestart", "txtRuler").setText("Ann");
    QWidget* realm = mirror.widget(game.element("frmGamestart", "txtRealm"));
    realm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(realm->window()));
    realm->setFocus(Qt::TabFocusReason);
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
        QTest::keyClick(box, Qt::Key_Return);
        answered = true;
    });
    // Start with the realm's name missing is refused.
    QTest::keyClick(realm, Qt::Key_Return);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QTest::qWaitForWindowActive(realm->window()));
    EXPECT_EQ(QApplication::focusWidget(), realm);
}

}  // namespace
}  // namespace corvalund
