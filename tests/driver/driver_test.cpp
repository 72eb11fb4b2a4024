// The driver's commands, checked on a small game of its own whose handlers log every event
// they receive, so that each case shows exactly what the driver raised.
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/pane.h"
#include "foundation/screen.h"
#include "script/driver.h"
#include "tests/driver/played.h"

namespace corvalund::script {
namespace {

// The log every handler of the test game appends to.
void log(Label& label, const std::string& entry) {
    // Entries are joined by one space, with none before the first, so a whole run of events reads
    // back as a single line: typing ab into the name box leaves P97 U97 P98 U98.
    label.setText(label.text().empty() ? entry : label.text() + " " + entry);
}

// Each button sets off one thing the driver has to handle: a box, two boxes in a row, a link, a
// random draw, a change of screen, the end of the program or a timer. The results go to labels
// that a script reads back with get. The handlers can use the controls declared further down
// because member initializers run before the constructor's body.
class FrmSetup final : public Screen {
public:
    explicit FrmSetup(Game& g) : Screen(g, "frmSetup", ScreenKind::Setup, "Setup", 4000, 4000) {
        for (TextBox* box : {&txtName, &txtOrder, &txtNotes, &txtLocked}) {
            // The letter U and the key code mark a KeyUp. The masked box is not in the loop, so
            // nothing typed there is logged. The order, notes and locked boxes log no KeyPress,
            // which is why a 1 typed in the order box shows up as U49 alone.
            box->onKeyUp = [this](int code, int) { log(lblLog, "U" + std::to_string(code)); };
        }
        // The name box logs what it was offered and lets it through.
        txtName.onKeyPress = [this](int& k) { log(lblLog, "P" + std::to_string(k)); };
        cmdGo.onClick = [this] { game().messageBox("go " + txtName.text()); };
        // Two boxes from one click show which of them a later expect msgbox reads: the second. Its
        // line break also has to come out escaped, as two\nlines, to stay on one line of output.
        cmdTwo.onClick = [this] {
            game().messageBox("one");
            game().messageBox("two\nlines");
        };
        cmdOpen.onClick = [this] { game().openUrl(game().settings().site.value_or("none")); };
        // Seeds afresh and draws once per click, then notes the time of day, so one click tells a
        // script both the draw and the moment it was made.
        cmdRandom.onClick = [this] {
            game().randomize();
            lblRandom.setText(NumText(game().rnd()));
            lblTime.setText(game().timeOfDay());
        };
        cmdMain.onClick = [this] {
            // The main window has to be shown before this screen unloads. The program ends when
            // its last screen goes, as cmdQuit shows, and in the other order there would be a
            // moment with no screen loaded.
            game().Show(1);
            Unload();
        };
        cmdQuit.onClick = [this] { Unload(); };
        // Logs the moment its box was answered.
        cmdAsk.onClick = [this] {
            // The handler waits here until the box is answered, and the tick label is read only
            // afterwards. In a script the answer comes at once and the log says answered at 0; in
            // a journal with wait 2 before ok it says answered at 2.
            game().messageBox("ask");
            log(lblLog, "answered at " + lblTicks.text());
        };
        // Replaces the log instead of adding to it, so the label holds the password alone, or none
        // when the settings have no password.
        cmdPass.onClick = [this] {
            lblLog.setText(game().settings().cheatPassword.value_or("none"));
        };
        cmdAlarm.onClick = [this] { Alarm.setEnabled(true); };
        // The timer this starts is never switched off, and time goes on while a box is open in a
        // journal. Each further second therefore opens another box inside the ones still waiting,
        // which the test of the limit on open boxes relies on.
        cmdNag.onClick = [this] { Nag.setEnabled(true); };
        Nag.onTimer = [this] { game().messageBox("nag"); };
        Alarm.onTimer = [this] {
            // Switched off before the box is shown, because timers keep running while it is open.
            // Left on, the timer would fire again after another 1500 ms and open a second box
            // inside the first.
            Alarm.setEnabled(false);
            game().messageBox("alarm");
            log(lblLog, "alarm answered at " + lblTicks.text());
        };
        // Keeps the count of elapsed seconds in the label's own text, read and written back
        // through the number helpers. The handlers that log a moment use it as their clock, so it
        // has to start as a number: the caption 0.
        Timer1.onTimer = [this] { lblTicks.setText(NumText(readNumber(lblTicks.text()) + 1)); };
        // Enter in the name box reaches cmdGo through this, between the KeyPress and the KeyUp of
        // the Enter key.
        setDefaultButton(cmdGo);
    }

    // Room for five characters. Typing abcdefg leaves abcde, yet f and g still raise their key
    // events, while a paste of "12 apples" is cut to "12 ap" and raises none.
    TextBox& txtName = add<TextBox>("txtName", nullptr, {}).maxLength(5).text("");
    // Takes digits only and at most three of them. Typing 1a-2. leaves 12, a paste of 9x is
    // refused whole, and a paste of 3456 then has room for one digit and gives 123.
    TextBox& txtOrder = add<TextBox>("txtOrder", nullptr, {}).orderBox(3);
    TextBox& txtNotes = add<TextBox>("txtNotes", nullptr, {}).multiLine();
    // Typing, pasting and Backspace are reported as ignored here, but a key that changes no text,
    // such as Left, still raises its KeyUp.
    TextBox& txtLocked = add<TextBox>("txtLocked", nullptr, {}).text("fixed").locked();
    TextBox& txtCode = add<TextBox>("txtCode", nullptr, {}).text("abc").masked();
    // The last item holds the very bar that separates items when the list is read, so List gives
    // Easy|Hard|a|b for three items. Selecting a|b still has to find that one item.
    ComboBox& cmbPick = static_cast<ComboBox&>(
        add<ComboBox>("cmbPick", nullptr, {}).items({"Easy", "Hard", "a|b"}).tip("Pick one"));
    Label& lblLog = add<Label>("lblLog", nullptr, {}).fore(kOrange);
    Label& lblTicks = add<Label>("lblTicks", nullptr, {}).caption("0");
    Label& lblRandom = add<Label>("lblRandom", nullptr, {});
    Label& lblTime = add<Label>("lblTime", nullptr, {});
    CommandButton& cmdGo = add<CommandButton>("cmdGo", nullptr, {}).caption("Go");
    CommandButton& cmdTwo = add<CommandButton>("cmdTwo", nullptr, {});
    CommandButton& cmdOpen = add<CommandButton>("cmdOpen", nullptr, {});
    CommandButton& cmdRandom = add<CommandButton>("cmdRandom", nullptr, {});
    CommandButton& cmdMain = add<CommandButton>("cmdMain", nullptr, {});
    CommandButton& cmdQuit = add<CommandButton>("cmdQuit", nullptr, {});
    CommandButton& cmdAsk = add<CommandButton>("cmdAsk", nullptr, {});
    CommandButton& cmdPass = add<CommandButton>("cmdPass", nullptr, {});
    CommandButton& cmdAlarm = add<CommandButton>("cmdAlarm", nullptr, {});
    CommandButton& cmdNag = add<CommandButton>("cmdNag", nullptr, {});
    CommandButton& cmdOff = add<CommandButton>("cmdOff", nullptr, {}).disabled();
    // The button inside keeps its own Visible at True while its frame is hidden. A click on it
    // must still be refused as hidden, so the driver has to look at the containers as well as at
    // the control itself.
    Frame& frmHidden = add<Frame>("frmHidden", nullptr, {}).hidden();
    CommandButton& cmdInHidden = add<CommandButton>("cmdInHidden", &frmHidden, {});
    // The same for Enabled: the text box inside is not disabled itself, but typing into it is
    // refused as disabled because of its frame.
    Frame& frmOff = add<Frame>("frmOff", nullptr, {}).disabled();
    TextBox& txtInOff = add<TextBox>("txtInOff", &frmOff, {});
    ProgressBar& pgbDone = add<ProgressBar>("pgbDone", nullptr, {}).range(0, 120);
    // The tab in the panel's text has to be printed as \t, both by get and by dump.
    StatusBar& sbStatus = add<StatusBar>("sbStatus", nullptr, {})
                              .panels({{"tips", StatusBar::PanelKind::Text, "a\tb"}});
    // Runs from the moment the screen loads, so lblTicks counts whole seconds of play: 0 after 999
    // ms, 1 after one millisecond more.
    TickTimer& Timer1 = addTimer("Timer1", true, 1000);
    // An interval that falls between two ticks. Started at 0, it fires at 1.5 s with the label at
    // 1; after wait 2 with its box open the time is 3.5 s and the label reads 3.
    TickTimer& Alarm = addTimer("Alarm", false, 1500);
    TickTimer& Nag = addTimer("Nag", false, 1000);
};

class FrmMain final : public Screen {
public:
    explicit FrmMain(Game& g) : Screen(g, "frmMain", ScreenKind::Main, "Main", 9000, 9000) {
        // Hides the window without unloading it. The panes stay loaded and keep their own Visible,
        // but clicks on them are then refused because the main window is hidden.
        cmdHide.onClick = [this] { Hide(); };
    }
    // Loads one pane shown and one hidden.
    void Load() override {
        // Screens go by their number in the order TestGame adds them, so 2 is frmPane and 3 is
        // frmOther.
        game().ref(2);
        game().Hide(3);
    }
    CommandButton& cmdHide = add<CommandButton>("cmdHide", nullptr, {});
};

class FrmPane final : public Pane {
public:
    explicit FrmPane(Game& g) : Pane(g, "frmPane", "Pane", 3000, 3000) {}
    CommandButton& cmdPane = add<CommandButton>("cmdPane", nullptr, {});
};

// The pane that stays hidden behind the main window. A click on its button is refused with screen
// hidden, where frmPane's is refused only once the main window itself is hidden.
class FrmOther final : public Pane {
public:
    explicit FrmOther(Game& g) : Pane(g, "frmOther", "Other", 3000, 3000) {}
    CommandButton& cmdOther = add<CommandButton>("cmdOther", nullptr, {});
};

// The screens of the test under the real game class, with the scheduler, platform and settings
// handed in by the driver.
class TestGame final : public Game {
public:
    TestGame(Scheduler& scheduler, Platform& platform, Settings settings)
        : Game(scheduler, platform, std::move(settings)) {
        // The order of these calls gives the screens their numbers, counted from 0. Show(1) in the
        // setup screen, ref(2) and Hide(3) in the main window and loaded(0) in the last test
        // depend on it, and so does the order in which dump lists the screens.
        addScreen("frmSetup", ScreenKind::Setup, make<FrmSetup>());
        addScreen("frmMain", ScreenKind::Main, make<FrmMain>());
        addScreen("frmPane", ScreenKind::Child, make<FrmPane>());
        addScreen("frmOther", ScreenKind::Child, make<FrmOther>());
    }

private:
    template <class T>
    static Factory make() {
        // Returns a function that builds the screen instead of a screen, so that frmMain and the
        // panes can be registered here and still count as not loaded until something shows them.
        return [](Game& g) { return std::make_unique<T>(g); };
    }
};

// Plays a script on a new TestGame, so no case sees what another left behind. The options are the
// seed and the time of day in seconds after midnight; by default the seed is 1 and play starts at
// 00:00:00.
Played play(const std::string& script, Options options = {1, 0}) {
    const GameMaker maker{
        [](Scheduler& s, Platform& p, Settings settings) -> std::unique_ptr<Game> {
            return std::make_unique<TestGame>(s, p, std::move(settings));
        },
        0};
    // The settings carry a site for cmdOpen and a password for cmdPass. The password differs from
    // the one that cheats on gives, so the cases can tell which of the two the game received.
    return playScript(script, options, Settings{"https://x.example", "abcdefgh"}, maker);
}

// The expected output is compared whole, so a line too many fails a case just as a missing one
// does.
struct Case {
    const char* what;
    const char* script;
    const char* out;
};

// Scripts that run to their end with every expect held: what they print, line for line.
const Case kPlays[] = {
    {"get reads every kind of property",
     "get frmSetup.txtName.MaxLength\nget frmSetup.txtLocked.Locked\nget frmSetup.txtCode\n"
     "get frmSetup.lblLog.ForeColor\nget frmSetup.cmbPick.ToolTipText\n"
     "get frmSetup.cmbPick.List\nget frmSetup.sbStatus.Panel1\nget frmSetup.Timer1.Interval\n"
     "get frmSetup.pgbDone.Max\nget frmSetup.cmdGo.Caption\nget frmSetup.cmdOff.Enabled\n"
     "get frmSetup.cmdInHidden.Visible\nget frmSetup.Visible\nget frmSetup.Top\n",
     "5\nTrue\n***\n#FF8000\nPick "
     "one\nEasy|Hard|a|b\na\\tb\n1000\n120\nGo\nFalse\nTrue\nTrue\n0\n"},
    {"get and expect never load a screen",
     "get frmMain.cmdHide\nget frmMain.Loaded\nget frmPane.Visible\nexpect frmMain.cmdHide.Caption "
     "(not loaded)\nget frmMain.Loaded\n",
     "(not loaded)\nFalse\n(not loaded)\nFalse\n"},
    {"type raises KeyPress and KeyUp per character and stops at MaxLength",
     "type frmSetup.txtName abcdefg\nget frmSetup.txtName\nget frmSetup.lblLog\n",
     "abcde\nP97 U97 P98 U98 P99 U99 P100 U100 P101 U101 P102 U102 P103 U103\n"},
    {"type takes code points, and escapes in the text",
     "type frmSetup.txtName é\\s\\\\\ntype frmSetup.txtNotes a\\tb\\nc\nget frmSetup.txtName\n"
     "get frmSetup.txtNotes\n",
     "é \\\\\na\\tb\\nc\n"},
    {"a tab in a one-line box raises no key and types nothing, as Tab moves the focus; a "
     "multi-line box takes it",
     "type frmSetup.txtName a\\tb\\t\ntype frmSetup.txtOrder \\t1\ntype frmSetup.txtNotes \\t\n"
     "get frmSetup.txtName\nget frmSetup.txtOrder\nget frmSetup.txtNotes\nget frmSetup.lblLog\n",
     "ab\n1\n\\t\nP97 U97 P98 U98 U49 U9\n"},
    {"the digit filter of an order box applies to typing, a paste of non-digits is refused",
     "type frmSetup.txtOrder 1a-2.\npaste frmSetup.txtOrder 9x\nget frmSetup.txtOrder\n"
     "paste frmSetup.txtOrder 3456\nexpect frmSetup.txtOrder 123\n",
     "12\n"},
    {"paste is cut to the room left and raises no key event",
     "paste frmSetup.txtName 12 apples\nget frmSetup.txtName\nget frmSetup.lblLog\n", "12 ap\n\n"},
    {"keys: Backspace deletes, the others only raise their key events",
     "type frmSetup.txtName ab\nkey frmSetup.txtName Backspace\nkey frmSetup.txtName Delete\n"
     "key frmSetup.txtName Shift\nkey frmSetup.txtName Left\nkey frmSetup.txtName Right\n"
     "get frmSetup.txtName\nget frmSetup.lblLog\n",
     "a\nP97 U97 P98 U98 P8 U8 U46 U16 U37 U39\n"},
    {"Enter presses the default button between KeyPress and KeyUp",
     "type frmSetup.txtName Ann\nkey frmSetup.txtName Enter\nexpect msgbox go Ann\n"
     "get frmSetup.lblLog\n",
     "msgbox: go Ann\nP65 U65 P110 U110 P110 U110 P13 U13\n"},
    {"message boxes: the last one shown counts, get and expect do not forget it",
     "click frmSetup.cmdTwo\nget frmSetup.txtName\nexpect msgbox two\\nlines\nclick "
     "frmSetup.cmdOff\nexpect msgbox none\n",
     "msgbox: one\nmsgbox: two\\nlines\n\nignored: frmSetup.cmdOff (disabled)\n"},
    {"links are printed", "click frmSetup.cmdOpen\nexpect msgbox none\n",
     "open: https://x.example\n"},
    {"select picks an item; an item not in the list is ignored",
     "select frmSetup.cmbPick Hard\nselect frmSetup.cmbPick Medium\nget frmSetup.cmbPick\n",
     "ignored: frmSetup.cmbPick (no item Medium)\nHard\n"},
    {"unreachable elements are ignored and left unchanged",
     "type frmSetup.txtLocked x\npaste frmSetup.txtLocked x\nkey frmSetup.txtLocked Backspace\n"
     "click frmSetup.cmdInHidden\ntype frmSetup.txtInOff 1\nclick frmMain.cmdHide\n"
     "get frmSetup.txtLocked\nget frmSetup.txtInOff\n",
     "ignored: frmSetup.txtLocked (locked)\nignored: frmSetup.txtLocked (locked)\n"
     "ignored: frmSetup.txtLocked (locked)\nignored: frmSetup.cmdInHidden (hidden)\n"
     "ignored: frmSetup.txtInOff (disabled)\nignored: frmMain.cmdHide (not loaded)\nfixed\n\n"},
    {"keys that type nothing still reach a locked box",
     "key frmSetup.txtLocked Left\nget frmSetup.lblLog\n", "U37\n"},
    {"hidden screens, panes and a hidden main window are out of reach",
     "click frmSetup.cmdMain\nclick frmSetup.cmdGo\nclick frmOther.cmdOther\n"
     "click frmPane.cmdPane\nclick frmMain.cmdHide\nclick frmPane.cmdPane\nget frmPane.Visible\n",
     "ignored: frmSetup.cmdGo (not loaded)\nignored: frmOther.cmdOther (screen hidden)\n"
     "ignored: frmPane.cmdPane (main window hidden)\nTrue\n"},
    {"wait lets the timers tick, in every unit",
     "wait 999ms\nget frmSetup.lblTicks\nwait 0.001s\nget frmSetup.lblTicks\nwait 1.5\n"
     "get frmSetup.lblTicks\nwait 1m\nwait 1h\nwait 1d\nget frmSetup.lblTicks\nwait 0\n",
     "0\n1\n2\n90062\n"},
    {"failed expects print FAIL and the run goes on",
     "expect frmSetup.txtName x\\ty\nexpect msgbox hello\nclick frmSetup.cmdTwo\n"
     "expect msgbox one\nexpect msgbox none\nget frmSetup.Loaded\n",
     "FAIL line 1: frmSetup.txtName: expected \"x\\ty\", found \"\"\n"
     "FAIL line 2: msgbox: expected \"hello\", found none\nmsgbox: one\nmsgbox: two\\nlines\n"
     "FAIL line 4: msgbox: expected \"one\", found \"two\\nlines\"\n"
     "FAIL line 5: msgbox: expected none, found \"two\\nlines\"\nTrue\n"},
    {"readnumber and numtext",
     "readnumber 1 000\nreadnumber 6d\nreadnumber \\t-2.5E+3x\nreadnumber\nnumtext "
     "2.3000000000000003\nnumtext 1e15\nnumtext -0.5\n",
     "1000\n6\n-2500\n0\n2.3\n1E+15\n-0.5\n"},
    {"comments, blank lines and CRLF endings", "# a comment\n\n   \r\nget frmSetup.cmdGo\r\n",
     "Go\n"},
    {"close does nothing", "close frmSetup\nclose frmMain\nget frmSetup.Loaded\n", "True\n"},
    {"a byte-order mark before the first line is skipped",
     "\xEF\xBB\xBF# saved by an editor\nget frmSetup.cmdGo\n", "Go\n"},
    // The primitives a journal is made of, and its head.
    {"press, splice and release raise exactly their own event",
     "press frmSetup.txtName 97\nsplice frmSetup.txtName 0 0 ab\nrelease frmSetup.txtName 97 1\n"
     "splice frmSetup.txtName 1 1 é\\s\nget frmSetup.txtName\nget frmSetup.lblLog\n",
     "aé \nP97 U97\n"},
    {"a splice that does not fit the text is said and changes nothing",
     "splice frmSetup.txtName 0 0 aé\nsplice frmSetup.txtName 4 0 x\nsplice frmSetup.txtName 1 3 "
     "x\n"
     "splice frmSetup.txtName 2 0 x\nsplice frmSetup.txtName 1 1 x\nsplice frmSetup.txtName 3 0 "
     "x\nget frmSetup.txtName\n",
     "ignored: frmSetup.txtName (past the end of the text)\n"
     "ignored: frmSetup.txtName (past the end of the text)\n"
     "ignored: frmSetup.txtName (inside a character)\n"
     "ignored: frmSetup.txtName (inside a character)\naéx\n"},
    // A journal's splice past MaxLength is an error; a script's is what a window never hears.
    {"a splice past MaxLength is said and changes nothing; Ctrl+Alt+Shift is a shift state",
     "splice frmSetup.txtName 0 0 abcdef\nsplice frmSetup.txtName 0 0 abcde\n"
     "release frmSetup.txtName 97 7\nget frmSetup.txtName\n",
     "ignored: frmSetup.txtName (6 characters in a box of at most 5)\nabcde\n"},
    {"pick takes an index; one past the end of the list is said and changes nothing",
     "pick frmSetup.cmbPick 1\npick frmSetup.cmbPick 9\npick frmSetup.cmbPick 1\n"
     "get frmSetup.cmbPick\n",
     "ignored: frmSetup.cmbPick (past the end of the list)\nHard\n"},
    {"outside a journal a box is answered at once, and ok is no command for it",
     "click frmSetup.cmdAsk\nwait 2\nget frmSetup.lblLog\n", "msgbox: ask\nanswered at 0\n"},
    {"in a journal a box stays open while the lines after it play, until ok",
     "journal 1\nclick frmSetup.cmdAsk\nwait 2\nget frmSetup.lblLog\nok\nget frmSetup.lblLog\n",
     "msgbox: ask\n\nanswered at 2\n"},
    {"while a box is open in a journal, no other action reaches the game, and each says so",
     "journal 1\nclick frmSetup.cmdAsk\nclick frmSetup.cmdAsk\npaste frmSetup.txtLocked x\n"
     "wait 1\nok\nget frmSetup.lblLog\n",
     "msgbox: ask\nignored: frmSetup.cmdAsk (a message box is open)\n"
     "ignored: frmSetup.txtLocked (a message box is open)\nanswered at 1\n"},
    {"a box shown by a tick reads on at the tick's moment; time passes inside it",
     "journal 1\nclick frmSetup.cmdAlarm\nwait 1500ms\nwait 2\nget frmSetup.lblTicks\nok\n"
     "get frmSetup.lblLog\n",
     "msgbox: alarm\n3\nalarm answered at 3\n"},
    {"a box shown inside a box is answered first",
     "journal 1\nclick frmSetup.cmdAlarm\nwait 1\nclick frmSetup.cmdAsk\nwait 1\n"
     "get frmSetup.lblLog\nok\nget frmSetup.lblLog\nok\nget frmSetup.lblLog\n",
     "msgbox: ask\nmsgbox: alarm\n\nalarm answered at 1\nalarm answered at 1 answered at 2\n"},
    {"a journal is held to the reach the window holds it to while it replays",
     "journal 1\npaste frmSetup.txtLocked x\nsplice frmSetup.txtLocked 0 0 y\n"
     "get frmSetup.txtLocked\n",
     "ignored: frmSetup.txtLocked (locked)\nignored: frmSetup.txtLocked (locked)\nfixed\n"},
    {"timeofday sets the time of day at the present moment",
     "timeofday 12:00:00\nclick frmSetup.cmdRandom\nget frmSetup.lblTime\nwait 5.5\n"
     "timeofday 08:00:00\nclick frmSetup.cmdRandom\nget frmSetup.lblTime\nwait 1\n"
     "click frmSetup.cmdRandom\nget frmSetup.lblTime\n",
     "12:00:00\n08:00:00\n08:00:01\n"},
    {"cheats on gives a stand-in password, never the one of the settings",
     "cheats on\nclick frmSetup.cmdPass\nget frmSetup.lblLog\n", "replayed\n"},
    {"cheats off takes the password away",
     "cheats off\nclick frmSetup.cmdPass\nget frmSetup.lblLog\n", "none\n"},
};

// GoogleTest finds this by the type of its argument and names a failing case by its description.
// Without it the case would be printed as raw bytes. It has to stay in the namespace of Case to be
// found.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class DriverPlays : public ::testing::TestWithParam<Case> {};

TEST_P(DriverPlays, PrintsWhatThePlayerWouldSee) {
    const Played r = play(GetParam().script);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, "");
    // The expected status is worked out from the expected output: a case whose text contains FAIL
    // must end with kExpectFailed, the others with kAllHeld. A case that prints the word for
    // another reason would therefore be held to the wrong status.
    const bool fails = std::string(GetParam().out).find("FAIL") != std::string::npos;
    EXPECT_EQ(r.status, fails ? kExpectFailed : kAllHeld);
}

INSTANTIATE_TEST_SUITE_P(, DriverPlays, ::testing::ValuesIn(kPlays));

// Holds the whole error text, line number included. What the script printed before the error is
// not compared, so a case may first click something that shows a box.
struct Error {
    const char* script;
    const char* err;
};

// Lines the driver cannot play: the run stops at them with status 2.
const Error kErrors[] = {
    {"dance frmSetup.cmdGo\n", "error line 1: unknown command \"dance\"\n"},
    {" get frmSetup.cmdGo\n", "error line 1: a command starts the line, with no blank before it\n"},
    {"get frmSetup.cmdGo\nclick frmNowhere.cmdGo\n", "error line 2: no screen \"frmNowhere\"\n"},
    {"click frmSetup.cmdNone\n", "error line 1: no element \"cmdNone\" on frmSetup\n"},
    {"get frmSetup.cmdGo.Colour\n",
     "error line 1: no property \"Colour\" in \"frmSetup.cmdGo.Colour\"\n"},
    {"get frmSetup.cmdGo.Interval\n",
     "error line 1: frmSetup.cmdGo (CommandButton) has no property \"Interval\"\n"},
    {"get frmSetup.sbStatus.Panel2\n",
     "error line 1: frmSetup.sbStatus (StatusBar) has no property \"Panel2\"\n"},
    {"get frmSetup\n",
     "error line 1: \"frmSetup\" is not a field (SCREEN.NAME, "
     "SCREEN.NAME.PROPERTY or SCREEN.PROPERTY)\n"},
    {"wait -1\n",
     "error line 1: bad duration \"-1\" (a number with an optional unit ms, s, m, "
     "h or d)\n"},
    {"wait 1 s\n", "error line 1: wait: unexpected \"s\" after \"1\"\n"},
    {"type frmSetup.txtName a\\qb\n", "error line 1: unknown escape \\q\n"},
    {"key frmSetup.txtName Tab\n",
     "error line 1: unknown key \"Tab\" (Backspace, Enter, Delete, Shift, Left or Right)\n"},
    {"type frmSetup.cmdGo 1\n",
     "error line 1: frmSetup.cmdGo is a CommandButton, not a text box\n"},
    {"select frmSetup.txtName a\n", "error line 1: frmSetup.txtName is a TextBox, not a list\n"},
    {"click frmSetup.Timer1\n",
     "error line 1: frmSetup.Timer1 is a timer: nothing a player can click\n"},
    {"numtext 1,5\n", "error line 1: bad number \"1,5\"\n"},
    {"numtext inf\n", "error line 1: bad number \"inf\"\n"},
    {"get frmSetup.cmdGo\nget frmSetup.lbl\xff\n", "error line 2: the line is not valid UTF-8\n"},
    {"click frmSetup.cmdQuit\nget frmSetup.Loaded\n",
     "error line 2: the program has ended; nothing more can be played\n"},
    {"dump frmSetup\n", "error line 1: dump: unexpected \"frmSetup\"\n"},
    {"journal 2\n", "error line 1: the journal is of format 2, newer than this game reads (1)\n"},
    {"journal one\n", "error line 1: journal: bad format \"one\"\n"},
    {"# a comment\njournal 1\n", "error line 2: journal: only on the first line\n"},
    {"click frmSetup.cmdGo\nseed 3\n",
     "error line 2: seed: only at the head, before the game has started\n"},
    {"seed -3\n",
     "error line 1: seed: bad seed \"-3\" (a whole number from 0 to 18446744073709551615)\n"},
    {"cheats maybe\n", "error line 1: cheats: \"maybe\" is neither on nor off\n"},
    {"timeofday 24:00:00\n",
     "error line 1: timeofday: bad time \"24:00:00\" (HH:MM:SS, 00:00:00 to 23:59:59)\n"},
    {"ok\n", "error line 1: ok: no message box is open\n"},
    {"journal 1\nok\n", "error line 2: ok: no message box is open\n"},
    {"splice frmSetup.txtName x 0 a\n", "error line 1: splice: bad offset \"x\"\n"},
    {"splice frmSetup.txtName 0\n", "error line 1: splice: bad count \"\"\n"},
    {"press frmSetup.txtName 97 1\n", "error line 1: press: unexpected \"1\"\n"},
    {"release frmSetup.txtName 97\n", "error line 1: release: a word is missing\n"},
    {"release frmSetup.txtName 97 8\n",
     "error line 1: release: bad shift \"8\" (0 to 7: 1 Shift, 2 Ctrl and 4 Alt, added "
     "together)\n"},
    {"pick frmSetup.txtName 0\n", "error line 1: frmSetup.txtName is a TextBox, not a list\n"},
    {"press frmSetup.cmdGo 13\n",
     "error line 1: frmSetup.cmdGo is a CommandButton, not a text box\n"},
};

TEST(Driver, StopsWithAnErrorLine) {
    for (const Error& e : kErrors) {
        const Played r = play(e.script);
        // The script goes into the failure message because all cases share one test, and a bare
        // mismatch would not tell which of them failed.
        EXPECT_EQ(r.err, e.err) << e.script;
        EXPECT_EQ(r.status, kScriptError) << e.script;
    }
}

TEST(Driver, AnErrorStopsTheRunAndOutranksFailedExpects) {
    const Played r = play("expect frmSetup.txtName x\nunknown\nget frmSetup.cmdGo\n");
    EXPECT_EQ(r.out, "FAIL line 1: frmSetup.txtName: expected \"x\", found \"\"\n");
    EXPECT_EQ(r.status, kScriptError);
}

TEST(Driver, EndedIsPrintedOnceWhenTheLastScreenUnloads) {
    // Only a comment and a blank line follow the end of the program. A command there would be an
    // error, as the get after cmdQuit in kErrors shows.
    const Played r = play("click frmSetup.cmdQuit\n# comments are still fine\n\n");
    EXPECT_EQ(r.out, "ended\n");
    EXPECT_EQ(r.status, kAllHeld);
}

TEST(Driver, RefusesOverlongLinesWithoutHoldingThem) {
    // The second line carries 2U << 20, that is 2097152, letters with no line end after them,
    // about twice the limit of 1048576 bytes. The first line must still have been played.
    const Played r =
        play("get frmSetup.cmdGo\ntype frmSetup.txtNotes " + std::string(2U << 20, 'x'));
    EXPECT_EQ(r.out, "Go\n");
    EXPECT_EQ(r.err, "error line 2: the line is longer than 1048576 bytes\n");
    EXPECT_EQ(r.status, kScriptError);
}

// A script whose second line cannot be read, as a file the system fails to read.
class FailingScript final : public std::streambuf {
public:
    // Hands the reader the first line from memory, so that underflow is called only once that line
    // is used up. The string is ready by then, as members are initialized before the constructor's
    // body.
    FailingScript() { setg(first_.data(), first_.data(), first_.data() + first_.size()); }

protected:
    int_type underflow() override {
        // Carries EIO in the generic category, whose message is the Input/output error that the
        // test expects to find in the driver's error line.
        throw std::ios_base::failure("read", std::error_code(EIO, std::generic_category()));
    }

private:
    std::string first_ = "get frmSetup.cmdGo\n";
};

// Output that takes so many bytes and then fails, as a full device does.
class FillingOutput final : public std::streambuf {
public:
    explicit FillingOutput(std::size_t room) : room_(room) {}
    std::string taken;

protected:
    // No buffer is ever set for output, so each character written arrives here one by one. That
    // lets the cut fall in the middle of a line: with room for 5, Go and its line end take 3 and
    // only ms of msgbox is kept.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()) || taken.size() == room_) {
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t room_;
};

// Runs the driver on buffers the caller supplies, so a test can make either side fail. The output
// stays in the caller's buffer and the out of the result is left empty. The settings are empty
// too, unlike those of play.
Played playInto(std::streambuf& scriptBuffer, std::streambuf& outBuffer) {
    std::istream in(&scriptBuffer);
    std::ostream out(&outBuffer);
    std::ostringstream err;
    const GameMaker maker{
        [](Scheduler& s, Platform& p, Settings settings) -> std::unique_ptr<Game> {
            return std::make_unique<TestGame>(s, p, std::move(settings));
        },
        0};
    const int status = run(in, out, err, {1, 0}, Settings{}, maker);
    return {{}, err.str(), status};
}

TEST(Driver, AScriptThatCannotBeReadIsAnError) {
    FailingScript script;
    std::stringbuf out;
    const Played r = playInto(script, out);
    // The line read before the failure must have been played and printed; only the second one,
    // which could not be read, is the error.
    EXPECT_EQ(out.str(), "Go\n");
    EXPECT_EQ(r.err, "error line 2: the script cannot be read: Input/output error\n");
    EXPECT_EQ(r.status, kScriptError);
}

TEST(Driver, LostOutputStopsTheRunAtTheLineThatPrintedIt) {
    struct Case {
        std::size_t room;
        const char* script;
        const char* taken;
        const char* err;
        int status;
    };
    // The third case would be a failed expect, but its FAIL line is cut after three bytes, so the
    // status is that of an error. In each failing case the line named is the one whose output was
    // lost, and no later line is played.
    const Case cases[] = {
        {0, "get frmSetup.cmdGo\nclick frmSetup.cmdQuit\n", "",
         "error line 1: the output cannot be written\n", kScriptError},
        {5, "get frmSetup.cmdGo\nclick frmSetup.cmdTwo\nclick frmSetup.cmdQuit\n", "Go\nms",
         "error line 2: the output cannot be written\n", kScriptError},
        {3, "expect frmSetup.cmdGo x\n", "FAI", "error line 1: the output cannot be written\n",
         kScriptError},
        // Nothing printed, nothing lost.
        {0, "expect frmSetup.cmdGo Go\n", "", "", kAllHeld},
    };
    for (const Case& c : cases) {
        std::stringbuf script(c.script);
        FillingOutput out(c.room);
        const Played r = playInto(script, out);
        EXPECT_EQ(out.taken, c.taken) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        EXPECT_EQ(r.status, c.status) << c.script;
    }
}

TEST(Driver, RandomSeedsDependOnlyOnTheSeedTheTimeAndTheDrawsBefore) {
    const std::string script =
        "click frmSetup.cmdRandom\nget frmSetup.lblRandom\nclick frmSetup.cmdRandom\n"
        "get frmSetup.lblRandom\nwait 1\nclick frmSetup.cmdRandom\nget frmSetup.lblRandom\n";
    const Played first = play(script);
    EXPECT_EQ(first.out, play(script).out);
    // Same script and same time of day, but seed 2 in place of 1: the draws must differ. The
    // comparison above it shows that with equal options they repeat exactly.
    EXPECT_NE(first.out, play(script, {2, 0}).out);
    std::istringstream lines(first.out);
    std::string a, b, c;
    std::getline(lines, a);
    std::getline(lines, b);
    std::getline(lines, c);
    EXPECT_NE(a, b);  // a second draw at the same moment is a fresh seed
    // Here a second has passed between the two draws as well, so both the time and the number of
    // earlier draws have changed.
    EXPECT_NE(b, c);
}

TEST(Driver, AJournalHoldsAtMostTwoHundredBoxesOpenAtOnce) {
    std::string script = "journal 1\nclick frmSetup.cmdNag\n";
    for (int box = 0; box < 201; ++box) {
        script += "wait 1\n";
    }
    const Played r = play(script);
    EXPECT_EQ(r.err, "error line 203: more than 200 message boxes open at once\n");
    EXPECT_EQ(r.status, kScriptError);
}

TEST(Driver, TheSeedOfTheHeadIsTheSeedOfTheCommandLine) {
    const std::string draws =
        "click frmSetup.cmdRandom\nwait 3\nclick frmSetup.cmdRandom\n"
        "get frmSetup.lblRandom\n";
    // One run takes the seed from the script's first line and has none in its options; the other
    // has it in the options only. The number compared is the second draw, made three seconds after
    // the first, so the two runs have to agree beyond their start.
    EXPECT_EQ(play("seed 42\n" + draws, {std::nullopt, 0}).out, play(draws, {42, 0}).out);
}

TEST(Driver, TimeOfDayStartsAtTheOptionAndWrapsAtMidnight) {
    const Played r = play(
        "click frmSetup.cmdRandom\nget frmSetup.lblTime\nwait 61\n"
        "click frmSetup.cmdRandom\nget frmSetup.lblTime\n",
        {1, 23 * 3600 + 59 * 60 + 30});
    EXPECT_EQ(r.out, "23:59:30\n00:00:31\n");
}

// The dump names every field of the loaded screens, in their order, and each of its lines, with
// `expect ` put before it, holds when played at the same point: escapes, empty values and all.
TEST(Driver, DumpPrintsEveryFieldAsAnExpectWouldReadIt) {
    // Sets up values that are easy to print wrongly: the script's a\\b is the text a\b, which must
    // come out escaped again, and a|b is an item that contains the list's own separator.
    const std::string typed = "type frmSetup.txtName a\\\\b\nselect frmSetup.cmbPick a|b\nwait 2\n";
    const Played setup = play(typed + "dump\n");
    EXPECT_EQ(setup.err, "");
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // dump begins with these lines.
    EXPECT_EQ(setup.out.rfind("frmSetup.Loaded True\nfrmSetup.Visible True\nfrmSetup.Top 0\n"
                              "frmSetup.Left 0\nfrmSetup.txtName.Text a\\\\b\n",
                              0),
              0U);
    // Each text starts with a line break, so it matches only at the beginning of a line and not
    // inside another field's name. The last one also shows that screens not yet loaded follow one
    // another with a single line each.
    for (const char* line :
         {"\nfrmSetup.txtName.MaxLength 5\n", "\nfrmSetup.txtCode.Text ***\n",
          "\nfrmSetup.cmbPick.List Easy|Hard|a|b\n", "\nfrmSetup.cmbPick.Text a|b\n",
          "\nfrmSetup.lblTicks.Text 2\n", "\nfrmSetup.sbStatus.Panel1 a\\tb\n",
          "\nfrmSetup.Timer1.Interval 1000\n", "\nfrmSetup.pgbDone.Max 120\n",
          "\nfrmMain.Loaded False\nfrmPane.Loaded False\n"}) {
        EXPECT_NE(setup.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(setup.out.find("frmSetup.sbStatus.Panel2"), std::string::npos);
    // get accepts Caption as a property, but the dump never prints a line under that name.
    EXPECT_EQ(setup.out.find(".Caption "), std::string::npos);

    // The same steps are played again first, as the values hold only at the point where the dump
    // was taken: lblTicks, for one, is 2 only after the wait.
    std::string checks = typed;
    std::istringstream lines(setup.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        checks += "expect " + line + "\n";
    }
    // Guards the check below, which would hold for an empty dump too.
    EXPECT_GT(count, 60);
    const Played checked = play(checks);
    // A failed expect would print a FAIL line, so empty output means that every dumped line was
    // read back with the same value.
    EXPECT_EQ(checked.out, "");
    EXPECT_EQ(checked.status, kAllHeld);

    // A hidden main window with its panes: the screens that went are one line each.
    const Played main =
        play("click frmSetup.cmdMain\nclick frmMain.cmdHide\ndump\nexpect msgbox none\n");
    EXPECT_EQ(
        main.out.rfind("frmSetup.Loaded False\nfrmMain.Loaded True\nfrmMain.Visible False\n", 0),
        0U);
    EXPECT_NE(main.out.find("\nfrmPane.Visible True\n"), std::string::npos);
    EXPECT_NE(main.out.find("\nfrmOther.Visible False\n"), std::string::npos);
    EXPECT_EQ(main.status, kAllHeld);
}

// A comparison of the replay with a game taken up from the same journal sees the game after the
// end of the file has answered the boxes still open.
TEST(Driver, ShowsTheGameAsTheScriptLeftIt) {
    const GameMaker maker{
        [](Scheduler& s, Platform& p, Settings settings) -> std::unique_ptr<Game> {
            return std::make_unique<TestGame>(s, p, std::move(settings));
        },
        0};
    // Plays a script and returns the setup screen's log as it stands when run hands over the game.
    // If the game were never handed over, the result would stay nothing and the comparison would
    // fail.
    const auto finish = [&maker](const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        std::string seen = "nothing";
        run(in, out, err, Options{1, 0}, Settings{}, maker,
            [&seen](const Game& game) { seen = game.loaded(0)->find("lblLog")->text(); });
        return seen;
    };
    // No ok follows the box, so the handler is still waiting when the file ends. The log has its
    // entry only if the box was answered before the game was handed over, and the 2 shows that
    // this happened after the wait.
    EXPECT_EQ(finish("journal 1\nclick frmSetup.cmdAsk\nwait 2\n"), "answered at 2");
}

}  // namespace
}  // namespace corvalund::script
