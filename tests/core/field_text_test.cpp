// A field's text and the number it reads as: in-place rewrites, numbers remembered and spelled
// out when read, captions joined from other fields.
#include "foundation/field_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvalund {
namespace {

// Texts are rewritten in place: a part of the text itself, or a longer text, must come out
// whole.
TEST(FieldText, ATextIsRewrittenInPlaceWhole) {
    FieldText count;
    count.design("0007");
    count.set("0d23h59m59s remaining.");
    count.set(std::string_view(count.text()).substr(5));
    EXPECT_EQ(count.text(), "59m59s remaining.");
    count.set(std::string_view(count.text()).substr(0, 3));
    EXPECT_EQ(count.text(), "59m");
    count.set("10d23h59m58s remaining.");
    EXPECT_EQ(count.text(), "10d23h59m58s remaining.");
    EXPECT_TRUE(count.set(""));
    EXPECT_EQ(count.text(), "");
    EXPECT_FALSE(count.set(""));
}

// A text's number is remembered between reads and writes; it must follow every change of the
// text, whoever makes it, and a write that leaves the text as it was must say so.
TEST(FieldText, NumbersFollowEveryChangeOfTheirText) {
    FieldText count;
    count.design("0007");
    EXPECT_EQ(count.number(), 7) << "the design text";

    struct Write {
        double value;
        const char* suffix;
        const char* text;
        double readBack;
        int changes;  // so far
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
    int changes = 0;
    for (const Write& w : writes) {
        SCOPED_TRACE(w.text);
        changes += count.setNumber(w.value, w.suffix) ? 1 : 0;
        EXPECT_EQ(count.text(), w.text);
        EXPECT_EQ(count.number(), w.readBack);
        EXPECT_EQ(changes, w.changes);
    }

    count.setNumber(5);
    count.set("05");
    EXPECT_EQ(count.number(), 5);
    count.setNumber(5);
    EXPECT_EQ(count.text(), "5") << "a text written between two equal numbers is replaced";
    count.set("6 apples");
    EXPECT_EQ(count.number(), 6);

    count.setNumber(12);
    count.edit(2, 0, "3");
    EXPECT_EQ(count.number(), 123) << "an edit";
    count.edit(1, 2, "");
    EXPECT_EQ(count.number(), 1);
    EXPECT_TRUE(count.setNumber(12));
    EXPECT_EQ(count.text(), "12");
    count.design("8");
    EXPECT_EQ(count.number(), 8) << "a design text";
    EXPECT_TRUE(count.setNumber(12));
}

// A number written is spelled out when its text is read, so a text written several times
// between two reads must show the last number, say every change, and say no write that
// leaves the text as it was, even one that splits the same text another way.
TEST(FieldText, NumbersWrittenUnreadShowTheLastWhenRead) {
    FieldText count;
    count.set("7");
    int changes = 0;
    const auto write = [&](double v, std::string_view suffix = {}) {
        changes += count.setNumber(v, suffix) ? 1 : 0;
    };

    // The clock's hour field: the seconds of the day, then the hour with its suffix.
    write(43199);
    write(11, "h");
    write(43198);
    EXPECT_EQ(count.number(), 43198);
    write(11, "h");
    write(11, "h");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(count.text(), "11h");
    EXPECT_EQ(count.number(), 11);

    write(9, "h");
    write(10, "h");
    write(99, "h");
    EXPECT_EQ(count.text(), "99h") << "a count written three times unread";
    write(5);
    changes += count.set("5") ? 1 : 0;
    EXPECT_EQ(changes, 8) << "the same text set over an unread number";

    const int before = changes;
    changes += count.set("12h") ? 1 : 0;
    write(12, "h");
    write(1, "2h");
    write(120);
    write(12, "0");
    write(-5, "d");
    write(-5, "d");
    write(-50);
    write(-5, "0");
    EXPECT_EQ(count.text(), "-50");
    EXPECT_EQ(changes - before, 4) << "12h, 120, -5d and -50; the rest change nothing";

    // An owner that reads each text as it changes sees every one, spelled out.
    std::vector<std::string> seen;
    const auto shown = [&](double v, std::string_view suffix = {}) {
        if (count.setNumber(v, suffix)) {
            seen.push_back(count.text());
        }
    };
    shown(43199);
    shown(11, "h");
    shown(43198);
    shown(11, "h");
    shown(10, "h");
    EXPECT_EQ(seen, (std::vector<std::string>{"43199", "11h", "43198", "11h", "10h"}));
}

// A caption made of other texts must be what joining their spelled-out texts gives, whatever
// state each one's number is in, and say only a change.
TEST(FieldText, CaptionsJoinTextsAsTheyRead) {
    FieldText from;
    from.design("0007");
    FieldText target;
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
        {"a text that is not a number", [&] { from.set("abc"); }},
        {"a number written as text", [&] { from.set("0042"); }},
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
            const bool changes = target.text() != expected;
            EXPECT_EQ(target.setNumberOf(from, suffix), changes);
            EXPECT_FALSE(target.setNumberOf(from, suffix));
            EXPECT_EQ(std::string(std::string_view(Joined() << target)), expected);
            EXPECT_EQ(target.number(), readNumber(expected));
            EXPECT_EQ(target.text(), expected);
        }
    }
}

}  // namespace
}  // namespace corvalund
