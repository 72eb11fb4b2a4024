// The element model: loading on first use, Show/Hide/Unload, timers, the field rules, and the
// countdown job panel, on a tiny game of three screens.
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

struct Log {
    std::vector<std::string> events;
};

class MainScreen final : public Screen {
public:
    MainScreen(Game& game, Log& log)
        : Screen(game, "main", ScreenKind::Main, "Main", 9000, 6000), log_(log) {}
    void Load() override { log_.events.push_back("load main"); }
    Label& lblGold = add<Label>("lblGold", nullptr, {}).caption("5000");

private:
    Log& log_;
};

// Its Load refers to itself and hides the other pane, as the overview's does.
class PaneA final : public Pane {
public:
    PaneA(Game& game, Log& log) : Pane(game, "paneA", "A", 6000, 4000), log_(log) {}
    void Load() override {
        Pane::Load();
        log_.events.push_back("load paneA");
        Screen& self = game().ref("paneA");
        sameDuringLoad = &self == this;
        static_cast<Label&>(*self.find("lblValue")).setText("written in Load");
        game().Hide(game().screenId("paneB"));
    }
    Frame& frame = add<Frame>("frame", nullptr, {}).caption("Frame");
    Label& lblValue = add<Label>("lblValue", &frame, {}).caption("design");
    bool sameDuringLoad = false;

private:
    Log& log_;
};

class PaneB final : public Pane {
public:
    PaneB(Game& game, Log& log) : Pane(game, "paneB", "B", 6000, 4000), log_(log) {
        Timer1.onTimer = [this] { ++ticks; };
        cmdQuit.onClick = [this] {
            // Unloading the main window from a handler of a pane it takes along.
            this->game().Unload(this->game().screenId("main"));
            lblCount.setText("after unload");
        };
    }
    void Load() override {
        Pane::Load();
        log_.events.push_back("load paneB");
    }
    TickTimer& Timer1 = addTimer("Timer1", true);
    TickTimer& Timer2 = addTimer("Timer2", false);
    Label& lblCount = add<Label>("lblCount", nullptr, {}).caption("0");
    CommandButton& cmdQuit = add<CommandButton>("cmdQuit", nullptr, {}).caption("Quit");
    int ticks = 0;

private:
    Log& log_;
};

class EndWatch final : public GameView {
public:
    void screenLoaded(Screen& screen) override { loaded.push_back(screen.name()); }
    void screenUnloaded(Screen& screen) override { unloaded.push_back(screen.name()); }
    void ended() override { ++endings; }
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    int endings = 0;
};

struct TinyGame : ::testing::Test {
    TinyGame() {
        mainId = game.addScreen("main", ScreenKind::Main,
                                [this](Game& g) { return std::make_unique<MainScreen>(g, log); });
        aId = game.addScreen("paneA", ScreenKind::Child,
                             [this](Game& g) { return std::make_unique<PaneA>(g, log); });
        bId = game.addScreen("paneB", ScreenKind::Child,
                             [this](Game& g) { return std::make_unique<PaneB>(g, log); });
        game.setView(&watch);
    }
    PaneB& b() { return static_cast<PaneB&>(game.ref(bId)); }

    Log log;
    VirtualClock clock;
    TestPlatform platform;
    Game game{clock, platform, Settings{}};
    EndWatch watch;
    int mainId = 0;
    int aId = 0;
    int bId = 0;
};

TEST_F(TinyGame, AReferenceLoadsTheMainWindowFirstThenThePaneOnce) {
    auto& a = static_cast<PaneA&>(game.ref(aId));
    EXPECT_EQ(log.events, (std::vector<std::string>{"load main", "load paneA", "load paneB"}));
    EXPECT_TRUE(a.sameDuringLoad);
    EXPECT_EQ(a.lblValue.text(), "written in Load");
    EXPECT_TRUE(a.visible());
    EXPECT_FALSE(game.loaded(mainId)->visible()) << "the main window shows only when asked";
    // Hide on a pane that was not loaded: loaded, its Load run, left hidden.
    EXPECT_FALSE(b().visible());
    game.ref(aId);
    game.Show(bId);
    EXPECT_EQ(log.events.size(), 3U) << "later references load nothing";
    EXPECT_TRUE(b().visible());
}

// The main window's Load touches a pane; the first reference to that pane loads the main
// window on its way and must then reach the pane the main window loaded, not build another.
TEST_F(TinyGame, APaneLoadedByTheMainWindowsLoadIsBuiltOnce) {
    game.setView(nullptr);
    VirtualClock clock2;
    TestPlatform platform2;
    Game g{clock2, platform2, Settings{}};
    int loads = 0;
    int paneId = -1;
    class Main final : public Screen {
    public:
        Main(Game& game, int& pane)
            : Screen(game, "main", ScreenKind::Main, "Main", 100, 100), pane_(pane) {}
        void Load() override { game().Hide(pane_); }

    private:
        int& pane_;
    };
    g.addScreen("main", ScreenKind::Main,
                [&](Game& gg) { return std::make_unique<Main>(gg, paneId); });
    paneId = g.addScreen("pane", ScreenKind::Child, [&](Game& gg) {
        ++loads;
        return std::make_unique<Pane>(gg, "pane", "P", 100, 100);
    });
    Screen& pane = g.ref(paneId);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(&pane, g.loaded(paneId));
    EXPECT_FALSE(pane.visible()) << "the main window's Load hid it";
}

TEST_F(TinyGame, UnloadDiscardsValuesStopsTimersAndTakesThePanesAlong) {
    b().lblCount.setText("7");
    clock.advance(2000);
    EXPECT_EQ(b().ticks, 2);
    game.Unload(bId);
    EXPECT_EQ(game.loaded(bId), nullptr);
    EXPECT_EQ(clock.armedCount(), 0U) << "an unloaded screen's timers stop";
    EXPECT_EQ(b().lblCount.text(), "0") << "loaded again, it starts from its design values";
    EXPECT_EQ(b().ticks, 0);
    game.Unload(bId);
    game.Unload(bId);  // unloading what is not loaded does nothing
    game.ref(bId);
    game.Unload(mainId);
    EXPECT_EQ(game.loaded(aId), nullptr);
    EXPECT_EQ(game.loaded(mainId), nullptr);
}

TEST_F(TinyGame, TheProgramEndsWhenTheLastScreenGoesEvenFromItsOwnHandler) {
    game.start(mainId);
    b().cmdQuit.click();  // runs on after its screen is unloaded; ASan watches the memory
    EXPECT_EQ(watch.endings, 1);
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(watch.unloaded.back(), "main") << "the panes go before the main window";
}

TEST_F(TinyGame, TimerRules) {
    PaneB& pane = b();
    clock.advance(999);
    EXPECT_EQ(pane.ticks, 0) << "the first tick comes one Interval after the start";
    clock.advance(1);
    EXPECT_EQ(pane.ticks, 1);
    pane.Timer1.setInterval(0);
    clock.advance(5000);
    EXPECT_EQ(pane.ticks, 1) << "Interval 0 stops the ticks";
    EXPECT_TRUE(pane.Timer1.enabled()) << "without switching Enabled off";
    pane.Timer1.setInterval(1000);
    clock.advance(1000);
    EXPECT_EQ(pane.ticks, 2) << "a positive Interval resumes them";
    pane.Timer1.setInterval(50);
    clock.advance(1000);
    EXPECT_EQ(pane.ticks, 22);

    pane.Timer2.setInterval(0);
    pane.Timer2.setEnabled(true);
    EXPECT_FALSE(pane.Timer2.running()) << "switching on at Interval 0 starts nothing";
    pane.Timer1.setEnabled(false);
    clock.advance(10000);
    EXPECT_EQ(pane.ticks, 22);
}

TEST_F(TinyGame, TicksDueTogetherRunInTheOrderTheirTimersStarted) {
    PaneB& pane = b();
    std::vector<std::string> order;
    pane.Timer1.onTimer = [&] { order.push_back("Timer1"); };
    pane.Timer2.onTimer = [&] { order.push_back("Timer2"); };
    pane.Timer1.setInterval(0);
    pane.Timer2.setEnabled(true);
    pane.Timer1.setInterval(1000);  // restarted after Timer2, so it comes second
    clock.advance(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"Timer2", "Timer1", "Timer2", "Timer1"}));
}

TEST_F(TinyGame, AHiddenFrameHidesWhatItHolds) {
    auto& a = static_cast<PaneA&>(game.ref(aId));
    EXPECT_TRUE(a.lblValue.shownWithContainers());
    a.frame.setVisible(false);
    EXPECT_TRUE(a.lblValue.visible()) << "the label's own flag is untouched";
    EXPECT_FALSE(a.lblValue.shownWithContainers());
}

// ---- field rules ----------------------------------------------------------------------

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

// ---- the countdown job panel ----------------------------------------------------------

class Jobs final : public Pane {
public:
    explicit Jobs(Game& game) : Pane(game, "jobs", "Jobs", 9000, 6000) {
        training.onComplete = [this] {
            ++completions;
            frmOrder.setVisible(true);
            training.panel.setVisible(false);
        };
    }
    Frame& frmOrder = add<Frame>("frmOrder", nullptr, {0, 0, 9000, 3000});
    CommandButton& cmdOrder = add<CommandButton>("cmdOrder", &frmOrder, {}).caption("Order");
    CountdownPanel training{*this,
                            {"frmTraining", "Label1", "Timer2", "lblTraining", "pgbTraining",
                             "lblPercent", "lblRemain"},
                            "Training progress",
                            "Training",
                            120,
                            nullptr,
                            {0, 0, 9000, 3000}};
    CountdownPanel spying{
        *this,
        {"frmSpying", "Label17", "Timer3", "lblSpying", "pgbSpying", "lblPercent3", "lblRemain3"},
        "Spying progress",
        "Spying",
        300,
        nullptr,
        {0, 3000, 9000, 3000}};
    int completions = 0;
};

struct Countdown : ::testing::Test {
    Countdown() {
        game.addScreen("main", ScreenKind::Main, [](Game& g) {
            return std::make_unique<Screen>(g, "main", ScreenKind::Main, "Main", 9000, 9000);
        });
        id = game.addScreen("jobs", ScreenKind::Child,
                            [](Game& g) { return std::make_unique<Jobs>(g); });
    }
    Jobs& jobs() { return static_cast<Jobs&>(game.ref(id)); }
    void seconds(int n) { clock.advance(n * 1000LL); }
    VirtualClock clock;
    TestPlatform platform;
    Game game{clock, platform, Settings{}};
    int id = 0;
};

TEST_F(Countdown, ATwoMinuteJobCountsDownAndCompletesOnTheTickAfterZero) {
    Jobs& j = jobs();
    CountdownPanel& p = j.training;
    EXPECT_EQ(p.remain.text(), "120 seconds remaining.");
    p.start(j.frmOrder, &j.cmdOrder);
    EXPECT_FALSE(j.cmdOrder.enabled());
    EXPECT_FALSE(j.frmOrder.visible());
    EXPECT_TRUE(p.panel.visible());

    struct Step {
        int tick;
        const char* remain;
        const char* percent;
        float bar;
    };
    const Step steps[] = {
        {1, "119 seconds remaining.", "0%", 1},     {2, "118 seconds remaining.", "1%", 2},
        {60, "60 seconds remaining.", "50%", 60},   {119, "1 seconds remaining.", "99%", 119},
        {120, "0 seconds remaining.", "100%", 120},
    };
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick);
        seconds(s.tick - at);
        at = s.tick;
        EXPECT_EQ(p.remain.text(), s.remain);
        EXPECT_EQ(p.percent.text(), s.percent);
        EXPECT_EQ(p.bar.value(), s.bar);
        EXPECT_EQ(j.completions, 0);
    }
    seconds(1);
    EXPECT_EQ(j.completions, 1);
    EXPECT_EQ(p.count.text(), "120");
    EXPECT_EQ(p.remain.text(), "Done.");
    EXPECT_EQ(p.percent.text(), "0%");
    EXPECT_EQ(p.bar.value(), 0.0F);
    EXPECT_FALSE(p.timer.enabled());
    EXPECT_TRUE(j.frmOrder.visible());

    // A second job shows what the first left until its own first tick.
    p.start(j.frmOrder, &j.cmdOrder);
    EXPECT_EQ(p.remain.text(), "Done.");
    seconds(1);
    EXPECT_EQ(p.remain.text(), "119 seconds remaining.");
}

TEST_F(Countdown, PercentsOfALongJobRoundDownInDoubles) {
    Jobs& j = jobs();
    j.spying.start(j.frmOrder, nullptr);
    const std::pair<int, const char*> marks[] = {{87, "28%"}, {171, "56%"}, {174, "57%"}};
    int at = 0;
    for (const auto& [tick, percent] : marks) {
        seconds(tick - at);
        at = tick;
        EXPECT_EQ(j.spying.percent.text(), percent) << "after " << tick << " ticks";
    }
}

TEST_F(Countdown, AJobFreezesWhenItsIntervalIsZero) {
    Jobs& j = jobs();
    j.training.start(j.frmOrder, &j.cmdOrder);
    seconds(30);
    j.training.timer.setInterval(0);
    seconds(500);
    EXPECT_EQ(j.training.remain.text(), "90 seconds remaining.");
    EXPECT_EQ(j.completions, 0);
    game.Hide(id);
    j.training.timer.setInterval(1000);
    seconds(91);
    EXPECT_EQ(j.completions, 1) << "a hidden pane keeps counting";
}

}  // namespace
}  // namespace corvalund
