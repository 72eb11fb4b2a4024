// Every way text enters a box reaches the game through its input funnel, and the widget then
// shows exactly what the game holds.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game.h"
#include "foundation/virtual_clock.h"
#include "tests/core/game_fixture.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

// Drives a screen's widgets with Qt events and accessibility calls, and checks that the game's
// text, the widget's text and a copy rebuilt from the heard splices all agree. Sheet supplies the
// controls and logs each text box's KeyUps; InputPath starts a game on it, mirrors it to widgets
// and registers Replay as the input listener. A test edits through a widget, then expectInStep
// compares the three texts. Tests that fill a box with setText must give replay.texts the same
// text, or the copy starts from the wrong place.
class Sheet final : public Screen {
public:
    explicit Sheet(Game& game) : Screen(game, "frmSheet", ScreenKind::Setup, "Sheet", 6000, 5000) {
        for (TextBox* box : {&txtOrder, &txtName, &txtLocked, &txtNote, &txtOff}) {
            // The box pointer is captured by value because the loop variable is gone by the time a
            // KeyUp arrives. The entry takes the text as it stands at that moment, so a set of
            // "4x2" on the order box logs "txtOrder 42".
            box->onKeyUp = [this, box](int /*code*/, int /*shift*/) {
                keyUps.push_back(box->name() + " " + box->text());
            };
        }
    }
    void Load() override {
        // The order matters to the tests, which pick by position: 0 is Easy, 1 Medium, 2 Hard.
        // Starting on Easy lets a refused pick show as index 0.
        cmbPick.items({"Easy", "Medium", "Hard"});
        cmbPick.select("Easy");
    }

    // Only digits stay, six at most: "12a3" ends as "123", and "5678" added to "1234" ends as
    // "123456".
    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, Rect{120, 120, 1500, 315}).orderBox(6);
    TextBox& txtName = add<TextBox>("txtName", nullptr, Rect{120, 540, 1500, 315}).maxLength(25);
    // Starts with text, so that a set which wrongly got through would show as a change from
    // "5000".
    TextBox& txtLocked =
        add<TextBox>("txtLocked", nullptr, Rect{120, 960, 1500, 315}).locked().text("5000");
    // The game holds this box's line ends as \r\n while its widget reports \n, so the same place
    // can have two different offsets.
    TextBox& txtNote = add<TextBox>("txtNote", nullptr, Rect{120, 1380, 3000, 900}).multiLine();
    ComboBox& cmbPick = add<ComboBox>("cmbPick", nullptr, Rect{3300, 120, 1500, 315});
    ListControl& lstPick = add<ListBox>("lstPick", nullptr, Rect{3300, 540, 1500, 900})
                               .items({"Vale", "Orm", "Tessaly"});
    TextBox& txtOff = add<TextBox>("txtOff", nullptr, Rect{3300, 1500, 1500, 315}).disabled();
    CommandButton& cmdWarn =
        add<CommandButton>("cmdWarn", nullptr, Rect{3300, 1900, 1200, 360}).caption("Warn");
    // One "name text" entry for each KeyUp, in order. Tests clear it just before the act they
    // check, so that an extra KeyUp fails as surely as a missing one.
    std::vector<std::string> keyUps;
};

// Replays every splice it hears on its own copy of each box's text.
class Replay final : public InputListener {
public:
    void heard(const Action& a) override {
        if (a.kind != Action::Kind::Splice) {
            return;
        }
        // A box not met before starts as an empty string, which is right only for boxes that are
        // empty when listening begins; others need their entry set first.
        std::string& text = texts[a.element];
        // A splice past the end of the copy means the two texts have already parted. The assertion
        // leaves this function before replace could throw or cut the count short.
        ASSERT_LE(a.at + a.count, text.size());
        text.replace(a.at, a.count, a.text);
        ++splices;
    }
    std::map<const Element*, std::string> texts;
    // Counts the splices of all boxes together.
    int splices = 0;
};

class InputPath : public ::testing::Test {
protected:
    InputPath() {
        // Sheet is the only screen registered under this id, which is what makes the static_cast
        // of the loaded screen below valid.
        const int id = game.addScreen("frmSheet", ScreenKind::Setup,
                                      [](Game& g) { return std::make_unique<Sheet>(g); });
        game.start(id);
        sheet = static_cast<Sheet*>(game.loaded(id));
        // The copies are seeded before the listener is set, so the first splice heard already has
        // the right text to work on.
        for (const TextBox* box : {&sheet->txtOrder, &sheet->txtName, &sheet->txtNote}) {
            replay.texts[box] = box->text();
        }
        game.input().setListener(&replay);
        QApplication::processEvents();
    }
    // Members are destroyed in reverse order, so replay goes before mirror and game. Clearing the
    // listener here, ahead of all of them, keeps the game from holding a pointer to a dead object.
    ~InputPath() override { game.input().setListener(nullptr); }

    template <class W>
    W* widget(Element& e) {
        // Gives null when the element is mirrored by another widget type, hence the null checks in
        // the tests.
        return qobject_cast<W*>(mirror.widget(e));
    }
    // The widget shows the model's text, and the splices heard replay to it.
    void expectInStep(const TextBox& box, const QString& shown, const char* step) {
        // Checked first against the model: a failure here means an edit reached the game without a
        // matching splice, while a failure below means the widget shows something else.
        EXPECT_EQ(replay.texts[&box], box.text()) << step;
        QString want = QString::fromStdString(box.text());
        want.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(shown, want) << step;
    }

    // The order of these members is needed: game is built from clock and platform, and mirror from
    // game, so each must exist before the next and outlive it.
    VirtualClock clock;
    testing::TestPlatform platform;
    Game game{clock, platform, Settings{}};
    ui::Mirror mirror{game};
    Sheet* sheet = nullptr;
    Replay replay;
};

TEST_F(InputPath, EveryEditOfALineIsHeardAsSplicesThatReplayToTheModel) {
    QLineEdit* name = widget<QLineEdit>(sheet->txtName);
    ASSERT_NE(name, nullptr);
    const auto step = [&](const char* what) { expectInStep(sheet->txtName, name->text(), what); };
    QTest::keyClicks(name, "Aldric");
    step("typed");
    // Home and Right put the cursor after "A", and two shifted Rights select "ld". Cutting that
    // leaves "Aric" and puts "ld" on the clipboard for the paste that follows.
    QTest::keyClick(name, Qt::Key_Home);
    QTest::keyClick(name, Qt::Key_Right);
    QTest::keyClick(name, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtName.text(), "Aric");
    step("cut");
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtName.text(), "Aricld");
    step("pasted at the cursor");
    // Undo takes back the paste alone, not the cut before it; the redo below brings "Aricld" back.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtName.text(), "Aric");
    step("undone");
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    step("redone");
    // From "Aricld" with the cursor at 2, Backspace takes the "r" and Delete the "i", leaving
    // "Acld" with the cursor at 1, where the accented letter goes in.
    name->setCursorPosition(2);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Delete);
    // The letter is passed as the event's text, since it lies outside ASCII and the key code alone
    // would not carry it.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Eacute, QStringLiteral("\u00e9"),
                        Qt::NoModifier);
    EXPECT_EQ(sheet->txtName.text(), "A\u00e9cld");
    step("Backspace, Delete and a letter in the middle");
    // A lower bound, not an exact count: the test makes thirteen edits, six of them typed letters.
    EXPECT_GE(replay.splices, 8);
}

TEST_F(InputPath, EditsOfAMultiLineBoxKeepItsLineEnds) {
    auto* note = widget<QPlainTextEdit>(sheet->txtNote);
    ASSERT_NE(note, nullptr);
    const auto step = [&](const char* what) {
        expectInStep(sheet->txtNote, note->toPlainText(), what);
    };
    QTest::keyClicks(note, "Dear Vale,");
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, "gold");
    EXPECT_EQ(sheet->txtNote.text(), "Dear Vale,\r\ngold");
    step("typed over two lines");
    // Puts the cursor at the end of the first line, so that Delete joins the two lines. The widget
    // loses one character at position 10, but the model must lose both \r and \n; undo must bring
    // both back.
    note->moveCursor(QTextCursor::Start);
    note->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClick(note, Qt::Key_Delete);
    EXPECT_EQ(sheet->txtNote.text(), "Dear Vale,gold");
    step("a line break deleted");
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtNote.text(), "Dear Vale,\r\ngold");
    step("undone");
}

// What an accessibility tool does through AT-SPI: SetTextContents, InsertText, DeleteText.
struct AtSpiSet {
    enum class Op : std::uint8_t { Contents, Insert, Delete } op;
    // Insert and Delete read this; Contents ignores it and replaces everything. Positions are the
    // widget's, where a line break counts as one.
    int at = 0;
    // Read by Delete alone, as the position just after the last character removed.
    int end = 0;
    QString text;
};

void perform(QWidget& w, const AtSpiSet& set) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&w);
    // A failed assertion leaves only this function, so the calling test goes on to its own checks.
    ASSERT_NE(face, nullptr);
    QAccessibleEditableTextInterface* edit = face->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    switch (set.op) {
        case AtSpiSet::Op::Contents:
            // Replacing from 0 to the character count covers the whole text, whatever its length.
            edit->replaceText(0, face->textInterface()->characterCount(), set.text);
            break;
        case AtSpiSet::Op::Insert:
            edit->insertText(set.at, set.text);
            break;
        case AtSpiSet::Op::Delete:
            edit->deleteText(set.at, set.end);
            break;
    }
}

TEST_F(InputPath, TextSetByAnAccessibilityToolGoesInAsTyped) {
    // Puts Qt in the state it has when an accessibility tool is connected.
    QAccessible::setActive(true);
    using Op = AtSpiSet::Op;
    struct Case {
        const char* why;
        const char* box;
        std::string before;
        AtSpiSet set;
        std::string after;
        bool keyUp;
    };
    // The long name has 29 characters and is cut after 25, at "Mar". Refusing "x" leaves "12"
    // unchanged yet still raises a KeyUp, while locked and disabled boxes raise none. In the last
    // case 11 is the end of the text as the widget counts it, though the model holds 12 characters
    // there.
    const Case cases[] = {
        {"a name", "txtName", "", {Op::Contents, 0, 0, "Aldric"}, "Aldric", true},
        {"a name cut to MaxLength",
         "txtName",
         "",
         {Op::Contents, 0, 0, "Aldric of the Western Marches"},
         "Aldric of the Western Mar",
         true},
        {"letters refused by an order box",
         "txtOrder",
         "",
         {Op::Contents, 0, 0, "12a3"},
         "123",
         true},
        {"an order box beyond MaxLength",
         "txtOrder",
         "1234",
         {Op::Insert, 4, 0, "5678"},
         "123456",
         true},
        {"nothing typed still re-checks", "txtOrder", "12", {Op::Insert, 0, 0, "x"}, "12", true},
        {"a deletion", "txtName", "Aldric", {Op::Delete, 0, 3, ""}, "ric", true},
        {"a locked box takes nothing",
         "txtLocked",
         "5000",
         {Op::Contents, 0, 0, "9"},
         "5000",
         false},
        {"a disabled box takes nothing", "txtOff", "", {Op::Insert, 0, 0, "9"}, "", false},
        {"lines of a multi-line box",
         "txtNote",
         "Dear Vale,\r\n",
         {Op::Insert, 11, 0, "gold\nmore"},
         "Dear Vale,\r\ngold\r\nmore",
         true},
    };
    for (const Case& c : cases) {
        auto& box = static_cast<TextBox&>(*sheet->find(c.box));
        box.setText(c.before);
        // Boxes are reused between cases, txtName and txtOrder three times each, so what the last
        // case left in the copy has to be overwritten.
        replay.texts[&box] = c.before;
        sheet->keyUps.clear();
        QWidget* w = mirror.widget(box);
        perform(*w, c.set);
        EXPECT_EQ(box.text(), c.after) << c.why;
        // Each box in the table is mirrored by one of these two types; a case with another kind of
        // widget would need its own branch.
        const QString shown = qobject_cast<QLineEdit*>(w) != nullptr
                                  ? qobject_cast<QLineEdit*>(w)->text()
                                  : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
        expectInStep(box, shown, c.why);
        // Comparing the whole list demands exactly one KeyUp for a set of many characters, raised
        // after the text has reached its final form.
        EXPECT_EQ(sheet->keyUps, c.keyUp
                                     ? std::vector<std::string>{std::string(c.box) + " " + c.after}
                                     : std::vector<std::string>{})
            << c.why;
    }
}

// Opens the box's context menu and runs inside what the menu's event loop would deliver.
void withContextMenu(QWidget& box, const std::function<void(QMenu&)>& inside) {
    bool ran = false;
    // The timer has to be set before the event is sent: sendEvent does not return until the menu
    // closes, so only the menu's own event loop can run this.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ran = true;
        inside(*menu);
        // Choosing an entry may have closed the menu already; if not, it must be closed here or
        // its loop would go on waiting.
        if (menu->isVisible()) {
            menu->close();
        }
    });
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &open);
    // Fails when no menu came up, since the checks inside would otherwise be skipped without a
    // word.
    EXPECT_TRUE(ran);
}

TEST_F(InputPath, TheContextMenusEntriesEditWithoutKeysAndTextFromElsewhereIsTyped) {
    QAccessible::setActive(true);
    auto* name = widget<QLineEdit>(sheet->txtName);
    QTest::keyClicks(name, "Aldric");
    sheet->keyUps.clear();
    withContextMenu(*name, [&](QMenu& menu) {
        // While the menu is open a screen reader sets the order box: as typed.
        perform(*mirror.widget(sheet->txtOrder), {AtSpiSet::Op::Contents, 0, 0, "4x2"});
        for (QAction* action : menu.actions()) {
            // Matched by its start because the entry's text can go on with its shortcut.
            if (action->text().startsWith(QLatin1String("&Undo"))) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            }
        }
    });
    EXPECT_EQ(sheet->txtOrder.text(), "42");
    // One undo takes back the whole typed word, not just its last letter.
    EXPECT_EQ(sheet->txtName.text(), "");
    expectInStep(sheet->txtName, name->text(), "undone from the menu");
    // The menu's entry raises no key events; the order box re-checked once.
    EXPECT_EQ(sheet->keyUps, std::vector<std::string>{"txtOrder 42"});
}

TEST_F(InputPath, AnInputMethodsCommitAndADropGoInAsTyped) {
    auto* name = widget<QLineEdit>(sheet->txtName);
    const QString more = QStringLiteral(" of the Western Marches");
    const std::function<void()> deliveries[] = {
        [&] {
            // Position 3 is the end of "Ann", so the committed text is appended.
            name->setCursorPosition(3);
            QInputMethodEvent commit;
            commit.setCommitString(more);
            QApplication::sendEvent(name, &commit);
        },
        [&] {
            QMimeData dragged;
            dragged.setText(more);
            // Two pixels inside the right edge at mid height, well past "Ann", so the drop lands
            // after the text. The enter event goes first, as it does in a real drag.
            const QPointF end(name->width() - 2, name->height() / 2.0);
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(name, &enter);
            QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(name, &drop);
        },
    };
    for (const auto& deliver : deliveries) {
        // "Ann" and the 23 added characters make 26, one over the limit of 25, so just the final
        // "s" is lost.
        sheet->txtName.setText("Ann");
        replay.texts[&sheet->txtName] = "Ann";
        sheet->keyUps.clear();
        deliver();
        // Cut to MaxLength 25, then one KeyUp.
        EXPECT_EQ(sheet->txtName.text(), "Ann of the Western Marche");
        expectInStep(sheet->txtName, name->text(), "committed or dropped");
        EXPECT_EQ(sheet->keyUps, std::vector<std::string>{"txtName Ann of the Western Marche"});
    }
}

TEST_F(InputPath, APickThroughTheAccessibleListsReachesTheGame) {
    QAccessible::setActive(true);
    auto* combo = widget<QComboBox>(sheet->cmbPick);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
    ASSERT_GE(face->childCount(), 1);
    // The drop-down's list is made by that question; it is watched once that is over.
    QApplication::processEvents();
    QAccessibleInterface* items = face->child(0);
    ASSERT_NE(items->tableInterface(), nullptr);
    // Rows count from 0, so this is Hard; the game and the combo box must both have moved.
    items->tableInterface()->selectRow(2);
    EXPECT_EQ(sheet->cmbPick.text(), "Hard");
    EXPECT_EQ(combo->currentIndex(), 2);
    // A cell's own toggle picks too; un-toggling the pick leaves it picked.
    QAccessibleInterface* medium = items->child(1);
    medium->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(sheet->cmbPick.text(), "Medium");
    medium->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Lets queued work finish, so the checks see the settled pick and not a passing state after
    // the second toggle.
    QApplication::processEvents();
    EXPECT_EQ(sheet->cmbPick.text(), "Medium");
    EXPECT_TRUE(medium->state().selected);

    auto* list = widget<QListWidget>(sheet->lstPick);
    QAccessible::queryAccessibleInterface(list)->tableInterface()->selectRow(1);
    EXPECT_EQ(sheet->lstPick.text(), "Orm");
    EXPECT_EQ(list->currentRow(), 1);
    // A click selects and moves the current item at once: one pick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(sheet->lstPick.text(), "Tessaly");
    // Exactly one row may be selected: the earlier pick of Orm must be gone.
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
}

TEST_F(InputPath, NothingGetsInWhileAMessageBoxIsOpen) {
    QAccessible::setActive(true);
    auto* combo = widget<QComboBox>(sheet->cmbPick);
    auto* list = widget<QListWidget>(sheet->lstPick);
    sheet->cmdWarn.onClick = [this] { game.messageBox("Not enough gold."); };
    // Set before the click, because the attempts have to run while the message box is open, inside
    // the click below.
    platform.whileOpen = [&] {
        perform(*mirror.widget(sheet->txtName), {AtSpiSet::Op::Contents, 0, 0, "Aldric"});
        perform(*mirror.widget(sheet->txtNote), {AtSpiSet::Op::Insert, 0, 0, "Dear"});
        // This moves the widget itself at once, so the later check for index 0 shows that it was
        // set back to the game's pick.
        combo->setCurrentIndex(2);
        QAccessible::queryAccessibleInterface(list)->tableInterface()->selectRow(1);
    };
    game.input().click(sheet->cmdWarn);
    EXPECT_EQ(sheet->txtName.text(), "");
    EXPECT_EQ(widget<QLineEdit>(sheet->txtName)->text(), "");
    EXPECT_EQ(widget<QPlainTextEdit>(sheet->txtNote)->toPlainText(), "");
    EXPECT_TRUE(sheet->keyUps.empty());
    EXPECT_EQ(sheet->cmbPick.text(), "Easy");
    EXPECT_EQ(combo->currentIndex(), 0);
    // -1 means nothing is picked, which is how the list starts.
    EXPECT_EQ(sheet->lstPick.listIndex(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

}  // namespace
}  // namespace corvalund
