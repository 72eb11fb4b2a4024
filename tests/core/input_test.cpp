// The input funnel's text rules: the edit a widget's change makes, and text that arrives by
// other means than keys (an accessibility tool, an input method, a drop).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game.h"
#include "foundation/virtual_clock.h"
#include "game_fixture.h"

namespace corvalund {
namespace {

// Carries out an edit on the held text, so a test can compare the whole result and not just the
// edit's three fields. The offsets count bytes, and std::string::replace throws if the edit starts
// past the end of the text.
std::string applied(const std::string& held, const TextEdit& edit) {
    std::string out = held;
    out.replace(edit.at, edit.count, edit.text);
    return out;
}

// An edit is what lies between the longest shared start and the shared end. From "abc" to "ac",
// "a" and "c" are shared, so one byte at 1 goes.
TEST(InputEditToward, KeepsTheCommonEndsOnWholeCharacters) {
    struct Case {
        const char* why;
        std::string held;
        std::string shown;
        bool multiLine;
        TextEdit want;
    };
    // Offsets index the held text, not the shown one: in "a\r\nb" the break takes two bytes, so an
    // x typed after it goes in at 3, though it is at 2 in "a\nxb". For "aa" to "aaa" the start is
    // matched first, which puts the new letter at 2.
    const Case cases[] = {
        {"typed at the end", "ab", "abc", false, {2, 0, "c"}},
        {"typed in the middle", "ac", "abc", false, {1, 0, "b"}},
        {"deleted in the middle", "abc", "ac", false, {1, 1, ""}},
        {"a repeated letter", "aa", "aaa", false, {2, 0, "a"}},
        {"replaced whole", "12", "9", false, {0, 2, "9"}},
        {"nothing changed", "same", "same", false, {4, 0, ""}},
        // \u00e9 and \u00e8 share their lead byte; the edit takes the whole character.
        {"a two-byte character", "x\u00e9y", "x\u00e8y", false, {1, 2, "\u00e8"}},
        {"a four-byte character", "\U0001F600", "\U0001F601", false, {0, 4, "\U0001F601"}},
        {"a line break typed", "a\r\nb", "a\nxb", true, {3, 0, "x"}},
        {"a line break deleted", "a\r\nb", "ab", true, {1, 2, ""}},
        {"a line break added", "ab", "a\nb", true, {1, 0, "\r\n"}},
        {"lines not touched keep their ends", "a\nb\r\nc", "a\nb\nc!", true, {6, 0, "!"}},
        {"one line holds CR LF as it is", "a\r\nb", "a\r\nb", false, {4, 0, ""}},
    };
    for (const Case& c : cases) {
        const TextEdit got = editToward(c.held, c.shown, c.multiLine);
        EXPECT_EQ(got.at, c.want.at) << c.why;
        EXPECT_EQ(got.count, c.want.count) << c.why;
        EXPECT_EQ(got.text, c.want.text) << c.why;
    }
    // In a multi-line box the edit gives the widget's text with CR LF line ends.
    EXPECT_EQ(applied("a\r\nb", editToward("a\r\nb", "a\n\nb\n", true)), "a\r\n\r\nb\r\n");
}

// One box for each rule that text entry must respect, with a log of the key-ups the boxes raise.
class Sheet final : public Screen {
public:
    explicit Sheet(Game& game) : Screen(game, "sheet", ScreenKind::Main, "Sheet", 9000, 6000) {
        // The boxes are bound by their member initializers, which run before this body, so their
        // addresses can be taken here. Each log line holds the text as it stood when the handler
        // ran, which shows whether the key-up came after the edit.
        for (TextBox* box : {&txtOrder, &txtName, &txtLocked, &txtNote, &txtUpper, &txtOff}) {
            box->onKeyUp = [this, box](int code, int /*shift*/) {
                keyUps.push_back(box->name() + " " + std::to_string(code) + " " + box->text());
            };
        }
        // The handler rewrites the key code in place: 'a' (97) becomes 'A' (65), while a digit
        // passes unchanged.
        txtUpper.onKeyPress = [](int& k) { k = k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; };
        txtOff.setEnabled(false);
    }
    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, Rect{}).orderBox(6);
    TextBox& txtName = add<TextBox>("txtName", nullptr, Rect{}).maxLength(5);
    TextBox& txtLocked = add<TextBox>("txtLocked", nullptr, Rect{}).locked().text("7");
    TextBox& txtNote = add<TextBox>("txtNote", nullptr, Rect{}).multiLine();
    TextBox& txtUpper = add<TextBox>("txtUpper", nullptr, Rect{});
    TextBox& txtOff = add<TextBox>("txtOff", nullptr, Rect{});
    CommandButton& cmdWarn = add<CommandButton>("cmdWarn", nullptr, Rect{});
    std::vector<std::string> keyUps;
};

// Writes each action as its kind's number plus the fields that matter for that kind. Expected
// lines spell these numbers out, so reordering Action::Kind changes them.
class Heard final : public InputListener {
public:
    void heard(const Action& a) override {
        std::string line = std::to_string(static_cast<int>(a.kind));
        if (a.kind == Action::Kind::Press || a.kind == Action::Kind::Release) {
            line += " " + std::to_string(a.code);
        } else if (a.kind == Action::Kind::Splice) {
            line += " " + std::to_string(a.at) + " " + std::to_string(a.count) + " " +
                    std::string(a.text);
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Starts a game whose only added screen is a Sheet. The game is built from the clock and the
// platform, so both must stay declared before it.
struct InputEnterText : ::testing::Test {
    InputEnterText() {
        const int id = game.addScreen("sheet", ScreenKind::Main,
                                      [](Game& g) { return std::make_unique<Sheet>(g); });
        game.start(id);
        // The game receives the screen from the factory; this pointer only borrows it. The cast is
        // unchecked and relies on the id being the Sheet's.
        sheet = static_cast<Sheet*>(game.loaded(id));
        game.input().setListener(&heard);
    }
    VirtualClock clock;
    testing::TestPlatform platform;
    Game game{clock, platform, Settings{}};
    Sheet* sheet = nullptr;
    Heard heard;
};

// The result says whether the box accepted the entry at all, not whether every character fitted. A
// refused entry changes nothing and raises no key-up.
TEST_F(InputEnterText, GoesInAsTypingWouldThenOneKeyUp) {
    struct Case {
        const char* why;
        const char* box;
        std::string before;
        std::size_t at;
        std::size_t count;
        std::string text;
        bool took;
        std::string after;
    };
    // With a limit of 5, "Aldric" less its first letter still fills the box, so "xy" finds no room
    // and "ldric" remains. "Ann" plus one emoji is 3 + 2 = 5 UTF-16 units, so the second emoji is
    // dropped.
    const Case cases[] = {
        {"letters refused by the digit filter", "txtOrder", "", 0, 0, "1a2 -3", true, "123"},
        {"cut to MaxLength", "txtOrder", "1234", 4, 0, "5678", true, "123456"},
        {"the replaced part makes room", "txtOrder", "123456", 0, 6, "x98", true, "98"},
        {"inserted at its place", "txtName", "Ann", 1, 0, "bcdef", true, "Abcnn"},
        {"room in UTF-16 units", "txtName", "Ann", 3, 0, "\U0001F600\U0001F600", true,
         "Ann\U0001F600"},
        {"an overlong text only loses", "txtName", "Aldric", 0, 1, "xy", true, "ldric"},
        {"KeyPress may type another character", "txtUpper", "", 0, 0, "ab1", true, "AB1"},
        {"line breaks in a multi-line box", "txtNote", "a", 1, 0, "\nb\r\nc", true, "a\r\nb\r\nc"},
        {"line breaks type nothing in one line", "txtName", "", 0, 0, "a\r\nb", true, "ab"},
        {"a locked box takes nothing", "txtLocked", "7", 0, 1, "12", false, "7"},
        {"a disabled box takes nothing", "txtOff", "", 0, 0, "12", false, ""},
        {"past the end", "txtName", "Ann", 4, 0, "x", false, "Ann"},
        {"inside a character", "txtName", "\u00e9", 1, 0, "x", false, "\u00e9"},
    };
    for (const Case& c : cases) {
        auto& box = static_cast<TextBox&>(*sheet->find(c.box));
        box.setText(c.before);
        // All cases share one sheet, so key-ups from earlier cases must go before this entry is
        // measured.
        sheet->keyUps.clear();
        EXPECT_EQ(game.input().enter(box, c.at, c.count, c.text), c.took) << c.why;
        EXPECT_EQ(box.text(), c.after) << c.why;
        // Whatever the box took, its screen re-checks once, after the text is in.
        const std::vector<std::string> once{box.name() + " 0 " + c.after};
        EXPECT_EQ(sheet->keyUps, c.took ? once : std::vector<std::string>{}) << c.why;
    }
}

// A refused character is still heard as a press, but the splice carries only what went in. The
// setText before it is not heard.
TEST_F(InputEnterText, IsHeardAsKeyPressesOneSpliceAndOneKeyUp) {
    sheet->txtOrder.setText("5");
    game.input().enter(sheet->txtOrder, 0, 1, "4x");
    // Press 4, Press x, Splice [0, 1) to "4", Release 0.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"0 52", "0 120", "1 0 1 4", "2 0"}));
}

// Each way in is tried from within the open box, and must neither change text, run a handler nor
// reach the listener.
TEST_F(InputEnterText, NothingButTheAnswerPassesWhileAMessageBoxIsOpen) {
    int presses = 0;
    sheet->cmdWarn.onClick = [this] { game.messageBox("Not enough gold."); };
    sheet->txtName.onKeyPress = [&presses](int& /*k*/) { ++presses; };
    // The test platform runs this inside its messageBox call, so the first click has not yet
    // returned. The answer comes last because the attempts before it need the box still open.
    platform.whileOpen = [this] {
        EXPECT_TRUE(game.messageBoxOpen());
        Input& input = game.input();
        EXPECT_FALSE(input.enter(sheet->txtName, 0, 0, "Ann"));
        EXPECT_FALSE(input.splice(sheet->txtName, 0, 0, "Ann"));
        EXPECT_FALSE(input.paste(sheet->txtName, "Ann"));
        EXPECT_EQ(input.press(sheet->txtName, 'A'), 0);
        input.release(sheet->txtName, 'A');
        input.typeChar(sheet->txtName, U'A');
        input.click(sheet->cmdWarn);  // would open a second box
        input.answer();
    };
    // The click goes through the input funnel, not straight to the button, so that the listener
    // hears it as kind 5.
    game.input().click(sheet->cmdWarn);
    EXPECT_FALSE(game.messageBoxOpen());
    EXPECT_EQ(sheet->txtName.text(), "");
    // Zero shows that the keys were stopped before the box's own KeyPress handler, not merely kept
    // out of its text.
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(sheet->keyUps.empty());
    // The click that opened the box, then its answer; nothing in between.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"5", "7"}));
}

}  // namespace
}  // namespace corvalund
