// The field rules of the element model: sorted lists, combo boxes, progress bars, MaxLength,
// order boxes, a box's length and the numbers a field remembers.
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

class Fields final : public Screen {
public:
    explicit Fields(Game& game) : Screen(game, "fields", ScreenKind::Setup, "F", 100, 100) {}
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
    void changed(Prop prop) override { texts += prop == Prop::Text ? 1 : 0; }
    int texts = 0;
};

struct FieldRules : ::testing::Test {
    FieldRules() {
        id = game.addScreen("fields", ScreenKind::Setup,
                            [](Game& g) { return std::make_unique<Fields>(g); });
    }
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
    realms.addItem("ashcroft");
    realms.addItem("Zed");
    EXPECT_EQ(realms.list(), (std::vector<std::string>{"Ashcroft", "ashcroft", "brynmoor",
                                                       "Corvalla", "Dunmere", "Zed"}));
    EXPECT_EQ(realms.text(), "Dunmere");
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
        f().cmbSorted.items(c.added);
        EXPECT_EQ(f().cmbSorted.list(), c.sorted);
    }
}

TEST_F(FieldRules, AComboBoxOnlyEverHoldsAnItemOfItsList) {
    ComboBox& diff = f().cmbPlain;
    EXPECT_EQ(diff.text(), "") << "nothing selected at design";
    EXPECT_TRUE(diff.select("Hard"));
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
    for (char32_t ch : std::u32string(U"1a-. 2")) {
        box.typeChar(ch);
    }
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(keyUps, 6) << "every key is released, even a discarded one";
    box.typeChar(8);
    EXPECT_EQ(box.text(), "1");

    struct Paste {
        const char* clip;
        bool taken;
        const char* after;
    };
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
        EXPECT_EQ(box.units(), utf16Length(box.text()));
        EXPECT_EQ(box.room(), 5 - std::min<std::size_t>(5, utf16Length(box.text())));
        EXPECT_EQ(view.texts, c.views);
    }
    box.setView(nullptr);
}

// Texts are rewritten in place: a part of the text itself, or a longer text, must come out
// whole.
TEST_F(FieldRules, ATextIsRewrittenInPlaceWhole) {
    Label& count = f().lblCount;
    count.setText("0d23h59m59s remaining.");
    count.setText(std::string_view(count.text()).substr(5));
    EXPECT_EQ(count.text(), "59m59s remaining.");
    count.setText(std::string_view(count.text()).substr(0, 3));
    EXPECT_EQ(count.text(), "59m");
    count.setText("10d23h59m58s remaining.");
    EXPECT_EQ(count.text(), "10d23h59m58s remaining.");
    count.setText("");
    EXPECT_EQ(count.text(), "");
}

// A field's number is remembered between reads and writes; it must follow every change of
// the text, whoever makes it, and an unchanged write must stay invisible to a front end.
TEST_F(FieldRules, NumbersFollowEveryChangeOfTheirText) {
    TextChanges view;
    Label& count = f().lblCount;
    count.setView(&view);
    EXPECT_EQ(count.number(), 7) << "the design text";

    struct Write {
        double value;
        const char* suffix;
        const char* text;
        double readBack;
        int views;  // changes told to the front end so far
    };
    const Write writes[] = {
        {7, "", "7", 7, 1},
        {7, "", "7", 7, 1},
        {-0.0, "", "0", 0, 2},
        {0, "", "0", 0, 2},
        {23, "h", "23h", 23, 3},
        {23, "h", "23h", 23, 3},
        {23, "m", "23m", 23, 4},
        {-24, "m", "-24m", -24, 5},
        {100, "m", "100m", 100, 6},
        {23, "", "23", 23, 7},
        {8, "", "8", 8, 8},
        {2.5, "", "2.5", 2.5, 9},
        {2.5, "", "2.5", 2.5, 9},
        {1e15, "", "1E+15", 1e15, 10},
        {1, "e5", "1e5", 100000, 11},
        {5, "d", "5d", 5, 12},
        // A number of the same sign and length rewrites only the digits that change.
        {4, "d", "4d", 4, 13},
        {10, "d", "10d", 10, 14},
        {9, "d", "9d", 9, 15},
        {43199, "", "43199", 43199, 16},
        {43198, "", "43198", 43198, 17},
        {43189, "", "43189", 43189, 18},
        {40000, "", "40000", 40000, 19},
        {-40000, "", "-40000", -40000, 20},
        {-39999, "", "-39999", -39999, 21},
        {39999, "", "39999", 39999, 22},
        {0, "", "0", 0, 23},
        {1, "", "1", 1, 24},
        // What follows the digits decides what the text reads back as.
        {5, "e", "5e", 5, 25},
        {5, "e+", "5e+", 5, 26},
        {6, " apples", "6 apples", 6, 27},
        {6, "5", "65", 65, 28},
        {7, "5", "75", 75, 29},
        {6, ".5", "6.5", 6.5, 30},
        {6, "%", "6%", 6, 31},
        {7, "%", "7%", 7, 32},
        {1, "                                        .",
         "1                                        .", 1, 33},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.text);
        count.setNumber(w.value, w.suffix);
        EXPECT_EQ(count.text(), w.text);
        EXPECT_EQ(count.number(), w.readBack);
        EXPECT_EQ(view.texts, w.views);
    }

    count.setNumber(5);
    count.setText("05");
    EXPECT_EQ(count.number(), 5);
    count.setNumber(5);
    EXPECT_EQ(count.text(), "5") << "a text written between two equal numbers is replaced";
    count.setText("6 apples");
    EXPECT_EQ(count.number(), 6);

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
    days.selectIndex(0);
    days.setNumber(10);
    EXPECT_EQ(days.text(), "10");
}

// A number written is spelled out when its text is read, so a field written several times
// between two reads must show the last number, tell every change, and tell no write that
// leaves the text as it was, even one that splits the same text another way.
TEST_F(FieldRules, NumbersWrittenUnreadShowTheLastWhenRead) {
    struct Counter final : ElementView {
        void changed(Prop prop) override { texts += prop == Prop::Text ? 1 : 0; }
        int texts = 0;
    } counter;
    Label& count = f().lblCount;
    count.setView(&counter);
    count.setText("7");
    counter.texts = 0;

    // The clock's hour field: the seconds of the day, then the hour with its suffix.
    count.setNumber(43199);
    count.setNumber(11, "h");
    count.setNumber(43198);
    EXPECT_EQ(count.number(), 43198);
    count.setNumber(11, "h");
    count.setNumber(11, "h");
    EXPECT_EQ(counter.texts, 4);
    EXPECT_EQ(count.text(), "11h");
    EXPECT_EQ(count.number(), 11);

    count.setNumber(9, "h");
    count.setNumber(10, "h");
    count.setNumber(99, "h");
    EXPECT_EQ(count.text(), "99h") << "a count written three times unread";
    count.setNumber(5);
    count.setText("5");
    EXPECT_EQ(counter.texts, 8) << "the same text set over an unread number";

    const int before = counter.texts;
    count.setText("12h");
    count.setNumber(12, "h");
    count.setNumber(1, "2h");
    count.setNumber(120);
    count.setNumber(12, "0");
    count.setNumber(-5, "d");
    count.setNumber(-5, "d");
    count.setNumber(-50);
    count.setNumber(-5, "0");
    EXPECT_EQ(count.text(), "-50");
    EXPECT_EQ(counter.texts - before, 4) << "12h, 120, -5d and -50; the rest change nothing";

    // A front end that reads each text as it is told sees every one, spelled out.
    struct Mirror final : ElementView {
        explicit Mirror(const Element& e) : element(e) {}
        void changed(Prop prop) override {
            if (prop == Prop::Text) {
                seen.push_back(element.text());
            }
        }
        const Element& element;
        std::vector<std::string> seen;
    } mirror(count);
    count.setView(&mirror);
    count.setNumber(43199);
    count.setNumber(11, "h");
    count.setNumber(43198);
    count.setNumber(11, "h");
    count.setNumber(10, "h");
    EXPECT_EQ(mirror.seen, (std::vector<std::string>{"43199", "11h", "43198", "11h", "10h"}));
    count.setView(nullptr);
}

// A caption made of other fields' texts must be what joining their spelled-out texts gives,
// whatever state each field's number is in, and tell a front end only of a change.
TEST_F(FieldRules, CaptionsJoinFieldsAsTheirTextsRead) {
    Label& from = f().lblCount;
    Label target(f(), "lblTarget", nullptr, {});
    TextChanges view;
    target.setView(&view);
    struct Source {
        const char* what;
        std::function<void()> set;
    };
    const Source sources[] = {
        {"the design text", [] {}},
        {"a whole number unread", [&] { from.setNumber(120); }},
        {"the same number, read", [&] { (void)from.text(); }},
        {"counted down in place", [&] { from.setNumber(119); }},
        {"to fewer digits", [&] { from.setNumber(99); }},
        {"a negative number", [&] { from.setNumber(-7); }},
        {"minus zero", [&] { from.setNumber(-0.0); }},
        {"a number with a suffix", [&] { from.setNumber(23, "h"); }},
        {"a decimal", [&] { from.setNumber(2.5); }},
        {"a text that is not a number", [&] { from.setText("abc"); }},
        {"a number written as text", [&] { from.setText("0042"); }},
        {"a whole number again", [&] { from.setNumber(5); }},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        source.set();
        for (const char* suffix : {" seconds remaining.", "", "%", "1"}) {
            SCOPED_TRACE(suffix);
            // Joined before anything reads the texts, which spells them out.
            const std::string joined(std::string_view(Joined() << from << "|" << target));
            const std::string expected = from.text() + suffix;
            EXPECT_EQ(joined, from.text() + "|" + target.text());
            const int before = view.texts;
            const bool changes = target.text() != expected;
            target.setNumberOf(from, suffix);
            target.setNumberOf(from, suffix);
            EXPECT_EQ(std::string(std::string_view(Joined() << target)), expected);
            EXPECT_EQ(target.number(), readNumber(expected));
            EXPECT_EQ(target.text(), expected);
            EXPECT_EQ(view.texts - before, changes ? 1 : 0);
        }
    }
    target.setView(nullptr);
}

// ---- the countdown job panel ----------------------------------------------------------

}  // namespace
}  // namespace corvalund
