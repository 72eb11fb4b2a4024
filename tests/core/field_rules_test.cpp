// The field rules of the element model: sorted lists, combo boxes, progress bars, MaxLength,
// order boxes, a box's length and the numbers a field tells its front end of.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/countdown.h"
#include "foundation/game.h"
#include "foundation/pane.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "game_fixture.h"

namespace corvalund {
namespace {

using testing::TestPlatform;

// Puts single fields through edits, selections and number writes and reads back their text, list,
// value or number. The elements sit on one screen that the FieldRules fixture registers with a
// Game and reaches through f(); the tests call the elements directly, so neither the input funnel
// nor the passing of time takes part. State builds up inside a test, with many steps starting from
// what the one before left, while gtest builds a new fixture for the next test. Two tests also
// attach a TextChanges view and compare its running count with the changes a front end should have
// been told of.
class Fields final : public Screen {
public:
    explicit Fields(Game& game) : Screen(game, "fields", ScreenKind::Setup, "F", 100, 100) {}
    // The design list is already in collation order. Byte order would put the lower-case
    // "brynmoor" last, so inserts into this list show whether case is ignored.
    ComboBox& cmbRealm = static_cast<ComboBox&>(
        add<ComboBox>("cmbRealm", nullptr, {}).sorted().items({"Ashcroft", "brynmoor", "Dunmere"}));
    ComboBox& cmbPlain = static_cast<ComboBox&>(
        add<ComboBox>("cmbPlain", nullptr, {}).items({"Easy", "Medium", "Hard"}));
    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, {}).orderBox(6);
    TextBox& txtName = add<TextBox>("txtName", nullptr, {}).maxLength(5);
    TextBox& txtPass = add<TextBox>("txtPass", nullptr, {}).masked().text("secret");
    ProgressBar& pgb = add<ProgressBar>("pgb", nullptr, {}).range(0, 120);
    Label& lblCount = add<Label>("lblCount", nullptr, {}).caption("0007");
    ComboBox& cmbDays =
        static_cast<ComboBox&>(add<ComboBox>("cmbDays", nullptr, {}).items({"1", "2", "10"}));
    ComboBox& cmbSorted = static_cast<ComboBox&>(add<ComboBox>("cmbSorted", nullptr, {}).sorted());
};

// A front end's view that counts the changes of text it is told of.
struct TextChanges final : ElementView {
    // Other properties may change in the same edit; only Prop::Text is counted, so the expected
    // totals are numbers of text changes alone.
    void changed(Prop prop) override { texts += prop == Prop::Text ? 1 : 0; }
    int texts = 0;
};

// Clock and platform are declared before the game because members are built in that order and the
// game is constructed from both. The constructor body runs after them, so the id that addScreen
// returns replaces the initial 0.
struct FieldRules : ::testing::Test {
    FieldRules() {
        id = game.addScreen("fields", ScreenKind::Setup,
                            [](Game& g) { return std::make_unique<Fields>(g); });
    }
    // The cast holds because the factory registered under this id makes a Fields and nothing else.
    Fields& f() { return static_cast<Fields&>(game.ref(id)); }
    VirtualClock clock;
    TestPlatform platform;
    Game game{clock, platform, Settings{}};
    int id = 0;
};

TEST_F(FieldRules, SortedListsInsertInTheirPlaceIgnoringCaseAndKeepTheSelection) {
    ComboBox& realms = f().cmbRealm;
    ASSERT_TRUE(realms.select("Dunmere"));
    realms.addItem("Corvalla");
    // Equal to "Ashcroft" once case is ignored, so it goes in behind the name that was there
    // first, at index 1.
    realms.addItem("ashcroft");
    realms.addItem("Zed");
    EXPECT_EQ(realms.list(), (std::vector<std::string>{"Ashcroft", "ashcroft", "brynmoor",
                                                       "Corvalla", "Dunmere", "Zed"}));
    EXPECT_EQ(realms.text(), "Dunmere");
    // The selection follows the item, not the index: "Dunmere" starts at 2, moves to 3 when
    // "Corvalla" goes in before it and to 4 with "ashcroft"; "Zed" lands behind it and moves
    // nothing.
    EXPECT_EQ(realms.listIndex(), 4);
    f().cmbPlain.addItem("Brutal");
    EXPECT_EQ(f().cmbPlain.list().back(), "Brutal") << "an unsorted list adds at the end";
}

// Sorted lists follow the Unicode collation with case and accents aside; names equal in it
// keep the order they were added in, so the order is total and repeatable.
TEST_F(FieldRules, SortedListsFollowTheUnicodeCollationAndKeepEqualNamesInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> added;
        std::vector<std::string> sorted;
    };
    // Plain byte order would fail these cases: in UTF-8 an accented letter starts with a byte
    // above every ASCII letter, so "Éa" would come after "Weergal". In the last case "Strand"
    // leads because n sorts before s, and the two equal spellings keep the order they were added
    // in.
    const Case cases[] = {
        {"an accented capital among its letter",
         {"Weergal", "Eirik", "Dree", "Éa"},
         {"Dree", "Éa", "Eirik", "Weergal"}},
        {"a lower-case umlaut among capitals",
         {"Zed", "ödland", "Maddox", "Olaf Hallow"},
         {"Maddox", "ödland", "Olaf Hallow", "Zed"}},
        {"letters beyond Latin-1",
         {"Łomża", "Lund", "Ærø", "Aarhus"},
         {"Aarhus", "Ærø", "Łomża", "Lund"}},
        {"equal in case and accents: as added",
         {"eirik", "Éirik", "EIRIK", "Eirik"},
         {"eirik", "Éirik", "EIRIK", "Eirik"}},
        {"ß is ss", {"Strasse", "Straße", "Strand"}, {"Strand", "Strasse", "Straße"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box; items() replaces the list the case before left, so nothing
        // needs clearing.
        f().cmbSorted.items(c.added);
        EXPECT_EQ(f().cmbSorted.list(), c.sorted);
    }
}

TEST_F(FieldRules, AComboBoxOnlyEverHoldsAnItemOfItsList) {
    ComboBox& diff = f().cmbPlain;
    EXPECT_EQ(diff.text(), "") << "nothing selected at design";
    EXPECT_TRUE(diff.select("Hard"));
    // Unlike sorting, selecting minds case. The refusal also leaves "Hard" selected, as the last
    // check of this test relies on.
    EXPECT_FALSE(diff.select("hard")) << "items compare exactly";
    diff.setText("Impossible");
    EXPECT_EQ(diff.text(), "Hard");
}

TEST_F(FieldRules, ProgressBarsStayInRange) {
    ProgressBar& bar = f().pgb;
    bar.setValue(121);
    EXPECT_EQ(bar.value(), 120.0F);
    bar.setValue(-3);
    EXPECT_EQ(bar.value(), 0.0F);
}

TEST_F(FieldRules, MaxLengthLimitsTypingOnly) {
    TextBox& name = f().txtName;
    // The limit counts characters, not bytes: ë takes two bytes in UTF-8, so a limit of five bytes
    // would stop at "Zoë " and lose the t.
    for (char32_t ch : std::u32string(U"Zoë the great")) {
        name.typeChar(ch);
    }
    EXPECT_EQ(name.text(), "Zoë t");
    name.setText("A name far longer than five");
    EXPECT_EQ(name.text(), "A name far longer than five") << "the program's write is whole";
    EXPECT_EQ(f().txtPass.shownText(), "******");
}

TEST_F(FieldRules, OrderBoxesTakeDigitsOnlyFromEverySource) {
    TextBox& box = f().txtOrder;
    int keyUps = 0;
    box.onKeyUp = [&](int, int) { ++keyUps; };
    // Six characters, of which only 1 and 2 are digits. The other four change no text but still
    // raise their key-up, hence the count of 6.
    for (char32_t ch : std::u32string(U"1a-. 2")) {
        box.typeChar(ch);
    }
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(keyUps, 6) << "every key is released, even a discarded one";
    // Character 8 is backspace: it passes the digit filter, removes the 2 and raises the seventh
    // key-up.
    box.typeChar(8);
    EXPECT_EQ(box.text(), "1");

    struct Paste {
        const char* clip;
        bool taken;
        const char* after;
    };
    // The pastes run in sequence from "1". A clip with anything but ASCII digits is refused whole,
    // so "12 apples" does not leave its 12 behind. A clip of digits is cut to the room: after
    // "1007" two places are left and "123456789" gives only "12"; then the box is full and "5" is
    // refused.
    const Paste pastes[] = {
        {"-5", false, "1"},     {"9E+99", false, "1"}, {"12 apples", false, "1"},
        {"٣", false, "1"},      {"007", true, "1007"}, {"123456789", true, "100712"},
        {"5", false, "100712"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.clip);
        EXPECT_EQ(box.paste(p.clip), p.taken);
        EXPECT_EQ(box.text(), p.after);
    }
    EXPECT_EQ(keyUps, 7) << "a paste raises no key event";
}

// A box keeps its UTF-16 length as its text changes, so typing need not count it again; it
// must follow every change, whoever makes it, and room() with it.
TEST_F(FieldRules, ABoxKeepsItsLengthThroughEveryChangeOfItsText) {
    TextChanges view;
    TextBox& box = f().txtName;
    box.setView(&view);
    struct Change {
        const char* what;
        std::function<void()> act;
        const char* text;
        int views;  // changes told to the front end so far
    };
    // Each step starts from the text of the one before, under a limit of five units. é is one unit
    // and 𝄞 two, so the paste of "abcd" has room for "ab" only. Splice offsets are bytes: (2, 4)
    // skips the two bytes of é and replaces the four of 𝄞. The last splices cut é into its two
    // bytes, so the length cannot be kept by adding up the pieces.
    const Change changes[] = {
        {"typed", [&] { box.typeChar(U'é'); }, "é", 1},
        {"an astral character is two units", [&] { box.typeChar(U'𝄞'); }, "é𝄞", 2},
        {"a paste cut to the room", [&] { box.paste("abcd"); }, "é𝄞ab", 3},
        {"no room left", [&] { box.typeChar(U'z'); }, "é𝄞ab", 3},
        {"backspace", [&] { box.backspace(); }, "é𝄞a", 4},
        {"spliced inside", [&] { box.splice(2, 4, "xy"); }, "éxya", 5},
        {"the same bytes again", [&] { box.splice(0, 2, "é"); }, "éxya", 5},
        {"a handler's write", [&] { box.setText("𝄞𝄞𝄞"); }, "𝄞𝄞𝄞", 6},
        {"a number written", [&] { box.setNumber(12); }, "12", 7},
        {"a lone lead byte", [&] { box.splice(2, 0, "\xC3"); }, "12\xC3", 8},
        {"and its continuation, which joins it", [&] { box.splice(3, 0, "\xA9"); }, "12é", 9},
        {"emptied", [&] { box.splice(0, 4, ""); }, "", 10},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(box.text(), c.text);
        // Compares the length the box keeps with a fresh count of its text.
        EXPECT_EQ(box.units(), utf16Length(box.text()));
        // The min keeps the unsigned subtraction from wrapping: setText may pass the limit, as
        // with the six units of "𝄞𝄞𝄞", and room is then 0.
        EXPECT_EQ(box.room(), 5 - std::min<std::size_t>(5, utf16Length(box.text())));
        EXPECT_EQ(view.texts, c.views);
    }
    // The view is a local of this test while the box lives on with the fixture's game, so it must
    // be detached before it goes.
    box.setView(nullptr);
}

// An element tells its front end of every change of its text through a number, and of no
// write that leaves it as it was; a box's number follows its edits, and a list takes only a
// number that is one of its items.
TEST_F(FieldRules, NumbersWrittenToAFieldAreToldAsTheyChange) {
    TextChanges view;
    Label& count = f().lblCount;
    count.setView(&view);
    EXPECT_EQ(count.number(), 7) << "the design text";
    // Counts as a change although the number stays 7, because the text goes from "0007" to "7".
    // The repeat changes nothing; "8h" and "2.5" make it three.
    count.setNumber(7);
    count.setNumber(7);
    count.setNumber(8, "h");
    count.setNumber(2.5);
    count.setNumber(2.5);
    EXPECT_EQ(view.texts, 3);
    Label caption(f(), "lblCaption", nullptr, {});
    caption.setView(&view);
    count.setNumber(120);
    caption.setNumberOf(count, " seconds remaining.");
    caption.setNumberOf(count, " seconds remaining.");
    count.setNumber(119);
    caption.setNumberOf(count, " seconds remaining.");
    EXPECT_EQ(caption.text(), "119 seconds remaining.");
    // Both labels report to one view. To the three before come 120 and its caption, then 119 and
    // its caption; the repeated caption adds nothing.
    EXPECT_EQ(view.texts, 7);
    caption.setView(nullptr);
    count.setView(nullptr);

    TextBox& box = f().txtOrder;
    box.setNumber(12);
    box.typeChar(U'3');
    EXPECT_EQ(box.number(), 123) << "typing";
    box.backspace();
    box.backspace();
    EXPECT_EQ(box.number(), 1) << "backspace";
    EXPECT_TRUE(box.paste("40"));
    EXPECT_EQ(box.number(), 140) << "a paste";
    box.setNumber(1);
    EXPECT_EQ(box.text(), "1");

    ComboBox& days = f().cmbDays;
    days.setNumber(10);
    EXPECT_EQ(days.number(), 10);
    days.setNumber(3);
    EXPECT_EQ(days.text(), "10") << "not an item of the list";
    EXPECT_EQ(days.number(), 10);
    // Moves the selection off "10", so the next write of 10 must select it again even though 10
    // was the last number the list accepted.
    days.selectIndex(0);
    days.setNumber(10);
    EXPECT_EQ(days.text(), "10");
    days.selectIndex(0);
    days.setNumberOf(count, "");
    EXPECT_EQ(days.text(), "1") << "119 is not an item either";
}

}  // namespace
}  // namespace corvalund
