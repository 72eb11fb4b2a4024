// Every way text enters a box reaches the game through its input funnel, and the widget then
// shows exactly what the game holds.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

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

class Sheet final : public Screen {
public:
    explicit Sheet(Game& game) : Screen(game, "frmSheet", ScreenKind::Setup, "Sheet", 6000, 5000) {
        for (TextBox* box : {&txtOrder, &txtName, &txtLocked, &txtNote}) {
            box->onKeyUp = [this, box](int /*code*/, int /*shift*/) {
                keyUps.push_back(box->name() + " " + box->text());
            };
        }
    }
    void Load() override {
        cmbPick.items({"Easy", "Medium", "Hard"});
        cmbPick.select("Easy");
        lstPick.items({"Vale", "Orm", "Tessaly"});
    }

    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, Rect{120, 120, 1500, 315}).orderBox(6);
    TextBox& txtName = add<TextBox>("txtName", nullptr, Rect{120, 540, 1500, 315}).maxLength(25);
    TextBox& txtLocked =
        add<TextBox>("txtLocked", nullptr, Rect{120, 960, 1500, 315}).locked().text("5000");
    TextBox& txtNote = add<TextBox>("txtNote", nullptr, Rect{120, 1380, 3000, 900}).multiLine();
    ComboBox& cmbPick = add<ComboBox>("cmbPick", nullptr, Rect{3300, 120, 1500, 315});
    ListBox& lstPick = add<ListBox>("lstPick", nullptr, Rect{3300, 540, 1500, 900});
    std::vector<std::string> keyUps;
};

// Replays every splice it hears on its own copy of each box's text.
class Replay final : public InputListener {
public:
    void heard(const Action& a) override {
        if (a.kind != Action::Kind::Splice) {
            return;
        }
        std::string& text = texts[a.element];
        ASSERT_LE(a.at + a.count, text.size());
        text.replace(a.at, a.count, a.text);
        ++splices;
    }
    std::map<const Element*, std::string> texts;
    int splices = 0;
};

class InputPath : public ::testing::Test {
protected:
    InputPath() {
        const int id = game.addScreen("frmSheet", ScreenKind::Setup,
                                      [](Game& g) { return std::make_unique<Sheet>(g); });
        game.start(id);
        sheet = static_cast<Sheet*>(game.loaded(id));
        for (const TextBox* box : {&sheet->txtOrder, &sheet->txtName, &sheet->txtNote}) {
            replay.texts[box] = box->text();
        }
        game.input().setListener(&replay);
        QApplication::processEvents();
    }
    ~InputPath() override { game.input().setListener(nullptr); }

    template <class W>
    W* widget(Element& e) {
        return qobject_cast<W*>(mirror.widget(e));
    }
    // The widget shows the model's text, and the splices heard replay to it.
    void expectInStep(const TextBox& box, const QString& shown, const char* step) {
        EXPECT_EQ(replay.texts[&box], box.text()) << step;
        QString want = QString::fromStdString(box.text());
        want.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(shown, want) << step;
    }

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
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtName.text(), "Aric");
    step("undone");
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    step("redone");
    name->setCursorPosition(2);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Eacute, QStringLiteral("\u00e9"),
                        Qt::NoModifier);
    EXPECT_EQ(sheet->txtName.text(), "A\u00e9cld");
    step("Backspace, Delete and a letter in the middle");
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
    note->moveCursor(QTextCursor::Start);
    note->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClick(note, Qt::Key_Delete);
    EXPECT_EQ(sheet->txtNote.text(), "Dear Vale,gold");
    step("a line break deleted");
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet->txtNote.text(), "Dear Vale,\r\ngold");
    step("undone");
}

}  // namespace
}  // namespace corvalund
