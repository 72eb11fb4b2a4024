// The mirror against a tiny game of its own: a main window with a top bar and two panes, one
// with order and name boxes, one with a frame and a label.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/game.h"
#include "foundation/pane.h"
#include "foundation/virtual_clock.h"
#include "tests/core/game_fixture.h"
#include "ui/element_widgets.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

// Runs a small game of three screens through ui::Mirror and checks both directions: what the model
// writes must appear in Qt widgets, and what QTest types or clicks must reach the model. The
// Mirror fixture starts the game on a virtual clock, and loading the top screen shows the orders
// pane. Tests take a model element from TinyGame, ask the mirror for its widget, act on one side
// and compare the other. The enumerators serve as screen numbers and have to follow the order in
// which TinyGame registers its screens.
enum : int { kTop, kOrders, kRealm };

// The main window. Its handlers drive the navigation, quit and tick tests, and its bars are sized
// so that the space left for the MDI area comes out in whole pixels.
class TinyTop final : public Screen {
public:
    explicit TinyTop(Game& game) : Screen(game, "frmTop", ScreenKind::Main, "Tiny", 9000, 6000) {
        // The handlers write this->game() because the constructor's parameter game hides the
        // member function of that name. The labels are already bound here, since member
        // initialisers run before the constructor's body.
        lblToRealm.onClick = [this] {
            this->game().Hide(kOrders);
            this->game().Show(kRealm);
        };
        lblToOrders.onClick = [this] {
            this->game().Hide(kRealm);
            this->game().Show(kOrders);
        };
        lblQuit.onClick = [this] { this->game().Unload(kTop); };
        // One firing changes one label and no other element, which lets a test count exactly one
        // update per tick.
        Timer1.onTimer = [this] { lblTicks.setText(std::to_string(++ticks)); };
    }
    void Load() override { game().Show(kOrders); }

    // Declaration order matters from here on: members are initialised from top to bottom, so a
    // container such as barTop must stand before the elements that take its address as their
    // parent.
    Picture& barTop = add<Picture>("barTop", nullptr, {0, 0, 9000, 900});
    Label& lblGold = add<Label>("lblGold", &barTop, {120, 120, 1500, 255}).caption("5000").bold();
    Label& lblTicks = add<Label>("lblTicks", &barTop, {1800, 120, 1500, 255}).caption("0");
    Label& lblFixed = add<Label>("lblFixed", &barTop, {3600, 120, 1500, 255}).caption("fixed");
    Picture& barLeft = add<Picture>("barLeft", nullptr, {0, 900, 1500, 4800});
    Label& lblToRealm = add<Label>("lblToRealm", &barLeft, {60, 60, 1380, 285}).caption("Realm");
    Label& lblToOrders =
        add<Label>("lblToOrders", &barLeft, {60, 360, 1380, 285}).caption("Orders");
    Label& lblQuit = add<Label>("lblQuit", &barLeft, {60, 660, 1380, 285}).caption("Quit");
    // The bar starts at 5700, where barLeft ends (900 + 4800), and reaches the window's height of
    // 6000. Moving either edge changes the MDI area's expected geometry.
    StatusBar& StatusBar1 = add<StatusBar>("StatusBar1", nullptr, {0, 5700, 9000, 300})
                                .panels({{"Time", StatusBar::PanelKind::Text, "", 1500},
                                         {"Date", StatusBar::PanelKind::Date, "", 1500},
                                         {"", StatusBar::PanelKind::Text, "Tiny", 0}});
    TickTimer& Timer1 = addTimer("Timer1", true);
    int ticks = 0;
};

// The pane with the input elements. It records what its handlers saw, in keyUps, lblUp and
// lblEcho, so that a test can tell when and how often they ran.
class TinyOrders final : public Pane {
public:
    explicit TinyOrders(Game& game) : Pane(game, "frmOrders", "Orders", 7500, 4500) {
        txtOrder.onKeyUp = [this](int code, int /*shift*/) {
            // The text is copied into lblUp during KeyUp itself, so a test can see whether the
            // typed character had reached the model by then.
            keyUps.push_back(code);
            lblUp.setText("up " + txtOrder.text());
        };
        cmdGo.onClick = [this] { lblEcho.setText("go " + txtOrder.text()); };
        setDefaultButton(cmdGo);
    }

    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, {120, 120, 1500, 315}).orderBox(6);
    TextBox& txtName = add<TextBox>("txtName", nullptr, {120, 540, 1500, 315}).maxLength(5);
    TextBox& txtPass =
        add<TextBox>("txtPass", nullptr, {120, 960, 1500, 315}).masked().maxLength(8);
    TextBox& txtNote = add<TextBox>("txtNote", nullptr, {120, 1380, 3000, 900}).multiLine();
    Label& lblEcho = add<Label>("lblEcho", nullptr, {1800, 120, 3000, 255});
    Label& lblUp = add<Label>("lblUp", nullptr, {4800, 120, 2000, 255});
    CommandButton& cmdGo =
        add<CommandButton>("cmdGo", nullptr, {1800, 540, 1200, 360}).caption("Go");
    ComboBox& cmbPick = add<ComboBox>("cmbPick", nullptr, {1800, 960, 1500, 315});
    ProgressBar& pgbJob = add<ProgressBar>("pgbJob", nullptr, {1800, 1380, 3000, 300});
    std::vector<int> keyUps;

    void Load() override {
        Pane::Load();
        cmbPick.items({"Easy", "Medium", "Hard"});
        cmbPick.select("Easy");
        // The upper bound is 120 rather than 100, so a test has to scale by the range and cannot
        // pass by treating the value as a percentage.
        pgbJob.range(0.0F, 120.0F);
    }
};

class TinyRealm final : public Pane {
public:
    explicit TinyRealm(Game& game) : Pane(game, "frmRealm", "Realm", 7500, 4500) {}
    Frame& frmRealm = add<Frame>("frmRealm", nullptr, {120, 120, 6000, 3000}).caption("Realm");
    Label& lblRealm = add<Label>("lblRealm", &frmRealm, {120, 300, 4000, 255});
};

// Registers the three screens with a factory each. No number is passed to addScreen, so inserting
// or moving a call means changing the enum in the same way.
class TinyGame final : public Game {
public:
    TinyGame(Scheduler& scheduler, Platform& platform) : Game(scheduler, platform, Settings{}) {
        addScreen("frmTop", ScreenKind::Main, [](Game& g) { return std::make_unique<TinyTop>(g); });
        addScreen("frmOrders", ScreenKind::Child,
                  [](Game& g) { return std::make_unique<TinyOrders>(g); });
        addScreen("frmRealm", ScreenKind::Child,
                  [](Game& g) { return std::make_unique<TinyRealm>(g); });
    }
    // The casts are unchecked: a number that names a screen of another class would give undefined
    // behaviour, not a failed test.
    TinyTop& top() { return static_cast<TinyTop&>(ref(kTop)); }
    TinyOrders& orders() { return static_cast<TinyOrders&>(ref(kOrders)); }
    TinyRealm& realm() { return static_cast<TinyRealm&>(ref(kRealm)); }
};

// Declares the game after the clock and platform it is built from, and the mirror after the game.
// Destruction runs in reverse, so the mirror goes while the game it refers to still exists.
class Mirror : public ::testing::Test {
protected:
    Mirror() {
        // Both callbacks are set before the game starts, so updates reported during the start are
        // counted as well. A test that needs exact totals clears the map first.
        mirror.onEnded = [this] { ended = true; };
        // The key holds the element's name without its screen, so elements of the same name on two
        // screens would share a count.
        mirror.onUpdate = [this](const Element& e, Prop p) { ++updates[{e.name(), p}]; };
        game.start(kTop);
        game.Hide(kRealm);
        // Lets Qt deliver the events posted while the windows were set up, before a test looks at
        // geometry or visibility.
        QApplication::processEvents();
    }

    template <class W>
    W* widget(Element& e) {
        // Gives null both when the element has no widget and when the widget is of another class,
        // so one ASSERT_NE covers the two cases.
        return qobject_cast<W*>(mirror.widget(e));
    }
    int updateCount(const std::string& name, Prop prop) {
        // Looks up with find because operator[] would insert a zero entry, and the check on
        // updates.size() would then count the question as an update.
        const auto it = updates.find({name, prop});
        return it == updates.end() ? 0 : it->second;
    }

    VirtualClock clock;
    testing::TestPlatform platform;
    TinyGame game{clock, platform};
    ui::Mirror mirror{game};
    std::map<std::pair<std::string, Prop>, int> updates;
    bool ended = false;
};

TEST_F(Mirror, LaysOutTheMainWindowAndPlacesPanesInTheMdiArea) {
    QWidget* main = mirror.window(game.top());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Tiny");
    EXPECT_FALSE(main->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(main->windowFlags() & Qt::WindowMinimizeButtonHint);

    // Twips to pixels, relative to the container.
    auto* gold = widget<QLabel>(game.top().lblGold);
    ASSERT_NE(gold, nullptr);
    // At 15 twips to the pixel, 120 becomes 8, 1500 becomes 100 and 255 becomes 17.
    EXPECT_EQ(gold->geometry(), QRect(8, 8, 100, 17));
    EXPECT_EQ(gold->parentWidget(), mirror.widget(game.top().barTop));
    EXPECT_TRUE(gold->font().bold());
    EXPECT_EQ(gold->font().family(), "Arial");

    // The MDI area fills what the top bar, the left column and the status bar leave free.
    QMdiArea* area = mirror.mdiArea();
    ASSERT_NE(area, nullptr);
    // Left is 1500 / 15 = 100 and top 900 / 15 = 60. The width is (9000 - 1500) / 15 = 500 and the
    // height (5700 - 900) / 15 = 320.
    EXPECT_EQ(area->geometry(), QRect(100, 60, 500, 320));

    auto* pane = qobject_cast<QMdiSubWindow*>(mirror.window(game.orders()));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(pane->pos(), QPoint(0, 0));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(mirror.window(game.realm())->isVisible());
    // No timer gets a widget.
    EXPECT_EQ(mirror.widget(game.top().Timer1), nullptr);
}

TEST_F(Mirror, NavigationLabelsSwitchPanesOnRealClicks) {
    QTest::mouseClick(mirror.widget(game.top().lblToRealm), Qt::LeftButton);
    EXPECT_FALSE(game.orders().visible());
    EXPECT_TRUE(game.realm().visible());
    EXPECT_FALSE(mirror.window(game.orders())->isVisible());
    EXPECT_TRUE(mirror.window(game.realm())->isVisible());
    EXPECT_EQ(mirror.mdiArea()->activeSubWindow(), mirror.window(game.realm()));

    QTest::mouseClick(mirror.widget(game.top().lblToOrders), Qt::LeftButton);
    EXPECT_TRUE(mirror.window(game.orders())->isVisible());
    EXPECT_FALSE(mirror.window(game.realm())->isVisible());
}

TEST_F(Mirror, TypingGoesThroughKeyPressAndKeyUp) {
    TinyOrders& orders = game.orders();
    auto* order = widget<QLineEdit>(orders.txtOrder);
    ASSERT_NE(order, nullptr);
    QTest::keyClicks(order, "1a-2. 3");
    EXPECT_EQ(orders.txtOrder.text(), "123");
    EXPECT_EQ(order->text(), "123");
    // The edit is in the model before KeyUp runs.
    EXPECT_EQ(orders.lblUp.text(), "up 123");
    // Seven characters were typed and three kept, so KeyUp also comes for the characters the box
    // refused. The codes are those of keys, not characters: a typed 'a' is reported as 'A'.
    EXPECT_EQ(orders.keyUps.size(), 7U);
    EXPECT_EQ(orders.keyUps.front(), '1');
    EXPECT_EQ(orders.keyUps[1], 'A');

    QTest::keyClick(order, Qt::Key_Backspace);
    EXPECT_EQ(orders.txtOrder.text(), "12");
    // Ctrl+V gives code 22, which the digit filter discards.
    QGuiApplication::clipboard()->setText("77");
    QTest::keyClick(order, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(orders.txtOrder.text(), "12");
    // Keys without a character skip KeyPress and edit as usual.
    QTest::keyClick(order, Qt::Key_Left);
    QTest::keyClick(order, Qt::Key_Delete);
    EXPECT_EQ(orders.txtOrder.text(), "1");
    // Of the seven nines, five fit behind the 1.
    QTest::keyClicks(order, "9999999");
    EXPECT_EQ(orders.txtOrder.text(), "199999");  // six at most

    // A name box takes any character up to its MaxLength.
    auto* name = widget<QLineEdit>(orders.txtName);
    QTest::keyClicks(name, "Ann <b>Vale");
    EXPECT_EQ(orders.txtName.text(), "Ann <");
}

TEST_F(Mirror, ProgramWritesAreStoredAndShownWhole) {
    TinyOrders& orders = game.orders();
    auto* name = widget<QLineEdit>(orders.txtName);
    // QLineEdit's own maxLength also cuts text set by the program, so the limit on typing has to
    // be kept in a way that lets this longer text through.
    orders.txtName.setText("Aldric the Great");  // longer than MaxLength 5
    EXPECT_EQ(name->text(), "Aldric the Great");
    QTest::keyClicks(name, "x");  // no room left to type
    EXPECT_EQ(orders.txtName.text(), "Aldric the Great");
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(orders.txtName.text(), "Aldric the Grea");

    // A multi-line box shows CR LF as a line break, and Enter types CR LF.
    auto* note = widget<QPlainTextEdit>(orders.txtNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    orders.txtNote.setText("Dear Vale,\r\n");
    EXPECT_EQ(note->toPlainText(), "Dear Vale,\n");
    // The typed text must follow the existing line wherever the write above left the cursor.
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, "gold");
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(orders.txtNote.text(), "Dear Vale,\r\ngold\r\n");
}

TEST_F(Mirror, PastesIntoAnOrderBoxGoThroughTheModel) {
    TinyOrders& orders = game.orders();
    auto* order = widget<QLineEdit>(orders.txtOrder);
    QGuiApplication::clipboard()->setText("-5");
    QTest::keyClick(order, Qt::Key_Insert, Qt::ShiftModifier);
    // The paste is refused as a whole. Filtering it character by character, as typing does, would
    // have left "5".
    EXPECT_EQ(orders.txtOrder.text(), "");
    EXPECT_EQ(order->text(), "");

    QGuiApplication::clipboard()->setText("12345678");
    QTest::keyClick(order, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(orders.txtOrder.text(), "123456");  // cut to the room left
    // Shift+Insert raises no KeyPress, but its keys are released as usual.
    EXPECT_EQ(orders.keyUps, (std::vector<int>{45, 16, 45, 16}));

    // The context menu's Paste takes the same road.
    orders.txtOrder.setText("");
    QGuiApplication::clipboard()->setText("12 apples");
    bool pasted = false;
    // The timer is set before the menu opens, since pasted is checked right after sendEvent
    // returns: the callback has to run while the menu keeps that call busy. If no menu is up,
    // pasted stays false and the test fails.
    QTimer::singleShot(50, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            // Compares the beginning only, as Qt may append the shortcut to an action's text.
            if (action->text().startsWith("&Paste")) {
                pasted = true;
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                order->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(order, &menuEvent);
    EXPECT_TRUE(pasted);
    EXPECT_EQ(orders.txtOrder.text(), "");  // refused whole

    // A name box pastes at the cursor, cut to its room.
    auto* name = widget<QLineEdit>(orders.txtName);
    QGuiApplication::clipboard()->setText("Aldric");
    QTest::keyClick(name, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(orders.txtName.text(), "Aldri");
}

TEST_F(Mirror, EnterPressesTheDefaultButton) {
    TinyOrders& orders = game.orders();
    QTest::keyClicks(mirror.widget(orders.txtOrder), "42");
    QTest::keyClick(mirror.widget(orders.txtOrder), Qt::Key_Return);
    EXPECT_EQ(orders.lblEcho.text(), "go 42");
    // Cleared between the steps, or the "go 42" of the previous press would satisfy the next
    // check.
    orders.lblEcho.setText("");
    // Key_Enter is the key on the number pad and Key_Return the main one; both must reach the
    // default button.
    QTest::keyClick(mirror.widget(orders.cmbPick), Qt::Key_Enter);
    EXPECT_EQ(orders.lblEcho.text(), "go 42");
    // A button with the focus takes Enter itself.
    orders.lblEcho.setText("");
    QTest::keyClick(mirror.widget(orders.cmdGo), Qt::Key_Return);
    EXPECT_EQ(orders.lblEcho.text(), "go 42");
    // Not while the button is disabled.
    orders.lblEcho.setText("");
    orders.cmdGo.setEnabled(false);
    QTest::keyClick(mirror.widget(orders.txtOrder), Qt::Key_Return);
    EXPECT_EQ(orders.lblEcho.text(), "");
}

TEST_F(Mirror, ModelWritesShowAtOnceAndOnlyWhenSomethingChanged) {
    TinyTop& top = game.top();
    auto* gold = widget<QLabel>(top.lblGold);
    top.lblGold.setText("4000");
    EXPECT_EQ(gold->text(), "4000");
    EXPECT_EQ(updateCount("lblGold", Prop::Text), 1);
    top.lblGold.setText("4000");
    // Still 1: writing the text an element already has reports no update.
    EXPECT_EQ(updateCount("lblGold", Prop::Text), 1);

    // A tick redoes the one label whose text it changed, nothing else.
    updates.clear();
    clock.advance(1000);
    EXPECT_EQ(widget<QLabel>(top.lblTicks)->text(), "1");
    EXPECT_EQ(updates.size(), 1U);
    EXPECT_EQ(updateCount("lblTicks", Prop::Text), 1);

    // Visible, Enabled, Value, lists and the status bar follow the model.
    TinyOrders& orders = game.orders();
    orders.cmdGo.setEnabled(false);
    // A disabled button stays where Tab reaches it, greyed, and is disabled to screen readers.
    auto* go = dynamic_cast<ui::ElementWidget*>(mirror.widget(orders.cmdGo));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->greyed());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&go->widget())->state().disabled);
    orders.lblEcho.setVisible(false);
    EXPECT_TRUE(mirror.widget(orders.lblEcho)->isHidden());
    orders.pgbJob.setValue(30.5);
    auto* bar = widget<QProgressBar>(orders.pgbJob);
    // QProgressBar holds whole numbers, so the fraction is compared instead of the value. A bar
    // running from 0 to 120 would show 30 / 120 = 0.25 and miss the expected 0.254.
    EXPECT_DOUBLE_EQ(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()),
                     30.5 / 120.0);
    orders.cmbPick.addItem("Brutal");
    orders.cmbPick.select("Hard");
    auto* pick = widget<QComboBox>(orders.cmbPick);
    EXPECT_EQ(pick->count(), 4);
    EXPECT_EQ(pick->currentText(), "Hard");
    // The model counts panels from 1 and the list of labels from 0, so panel 1 is panels[0].
    top.StatusBar1.setPanelText(1, "12:34:56");
    const auto panels = mirror.widget(top.StatusBar1)->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels[0]->text(), "12:34:56");
    EXPECT_EQ(panels[1]->text(),
              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(panels[2]->text(), "Tiny");
}

TEST_F(Mirror, PlayersTextsStayPlainText) {
    game.realm().lblRealm.setText("<b>x</b>");
    game.realm().frmRealm.setText("Overview for <i>Ann</i>");
    auto* label = widget<QLabel>(game.realm().lblRealm);
    // The format is the check that matters: QLabel's default would detect the tags and draw a bold
    // x, while text() returns the same string in both cases.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<b>x</b>");
    EXPECT_EQ(mirror.widget(game.realm().frmRealm)->accessibleName(), "Overview for <i>Ann</i>");
    auto* pass = widget<QLineEdit>(game.orders().txtPass);
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
}

TEST_F(Mirror, PlayerChoosesFromTheList) {
    auto* pick = widget<QComboBox>(game.orders().cmbPick);
    EXPECT_FALSE(pick->isEditable());
    // Load selected "Easy", so one step down gives "Medium", whose index counted from 0 is 1.
    QTest::keyClick(pick, Qt::Key_Down);
    EXPECT_EQ(game.orders().cmbPick.text(), "Medium");
    EXPECT_EQ(game.orders().cmbPick.listIndex(), 1);
}

TEST_F(Mirror, TheMainWindowCannotBeClosed) {
    QWidget* main = mirror.window(game.top());
    // A new event counts as accepted, so finding it not accepted shows that the window refused it.
    QCloseEvent close;
    QApplication::sendEvent(main, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(game.top().loaded());
}

TEST_F(Mirror, QuitFromAClickTearsDownEveryWindow) {
    // QPointer turns null when its widget is destroyed, where a plain pointer would dangle and
    // could not be checked.
    QPointer<QWidget> main = mirror.window(game.top());
    QPointer<QWidget> pane = mirror.window(game.orders());
    QTest::mouseClick(mirror.widget(game.top().lblQuit), Qt::LeftButton);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(mirror.mdiArea(), nullptr);
    // Carries out the deletions put off with deleteLater, which otherwise wait for the event loop.
    // A widget cannot be deleted outright while its own click is still being handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(pane.isNull());
}

TEST_F(Mirror, EndAsQuitUnloadsEveryScreen) {
    ui::endAsQuit(game);
    EXPECT_TRUE(ended);
    // Asks loaded(), whose pointer can be null, because top() and orders() return references and
    // cannot express a screen that is gone.
    EXPECT_EQ(game.loaded(kTop), nullptr);
    EXPECT_EQ(game.loaded(kOrders), nullptr);
}

}  // namespace
}  // namespace corvalund
