// Bad input from every source the game reads, each handled soundly: the settings file (missing,
// unreadable, not text, far too long, links that are no web address), names from any script
// typed into the setup screen, a letter of a megabyte, and script lines that are malformed,
// too long or not UTF-8. None of it may crash the game or change the realm's figures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/reach.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "intel/frm_postal.h"
#include "script/driver.h"
#include "shell/frm_main1.h"
#include "tests/reliability/player.h"
#include "tests/reliability/realm_checks.h"

namespace corvalund {
namespace {

namespace fs = std::filesystem;

// A status of -1 means the program never ran, because playWithSettings returns the struct
// untouched when no pipe could be opened. Tests that expect 0 or 2 then fail.
struct Played {
    int status = -1;
    std::string out;
    std::string err;
};

// Plays the script inside the test process, with the driver called as a function. The seed is
// fixed at 1, so a failing case fails the same way again. A crash here takes the whole test binary
// down; playWithSettings runs a separate process instead.
Played play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    script::Options options;
    options.seed = 1;
    Played run;
    run.status = script::run(in, out, err, options, reliability::playSettings());
    run.out = out.str();
    run.err = err.str();
    return run;
}

// getline drops the line feed, and a final one adds no empty entry: "a\nb\n" gives two lines and
// an empty text gives none. Tests that count the printed lines rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// ---- the settings file, read by the real corvalund-script --------------------------------

// A config folder of its own for each case, holding corvalund/corvalund.conf as given.
class SettingsFolder {
public:
    SettingsFolder() {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/corvalund-reliability-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "corvalund");
    }
    // The destructor deletes the folder from disk, so a copy would remove it while the other
    // object still used it.
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;
    ~SettingsFolder() {
        std::error_code ec;
        // A test may have taken all rights from the file, or put a folder in its place, so the
        // owner's rights are given back before the removal. Both calls report into ec and do not
        // throw from the destructor; a case without a settings file simply leaves an error there.
        fs::permissions(file(), fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    [[nodiscard]] fs::path file() const { return root_ / "corvalund" / "corvalund.conf"; }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the program starts. Binary mode keeps NULs and line ends as given.
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    [[nodiscard]] const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Plays the script with the real program and the settings of the folder.
Played playWithSettings(const SettingsFolder& folder, const std::string& script) {
    // The script lies beside the corvalund folder, not in it, so the settings folder holds nothing
    // but what the case put there.
    const fs::path scriptFile = folder.root() / "play.cvs";
    std::ofstream(scriptFile) << script;
    // XDG_CONFIG_HOME is set for this one command only, which keeps the tester's own settings out
    // of the run. popen hands back standard output alone, so standard error goes to a file that is
    // read afterwards.
    const std::string command = "XDG_CONFIG_HOME='" + folder.root().string() + "' '" +
                                CORVALUND_SCRIPT + "' --seed 1 '" + scriptFile.string() + "' 2>'" +
                                (folder.root() / "err").string() + "'";
    Played run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Appending by count keeps NUL bytes, which the tests look for in the output. The pipe has to
    // be read to its end before pclose, or a program with much to print could block or lose its
    // reader.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.out.append(buffer.data(), n);
    }
    // pclose waits for the program to end, so the error file is complete when it is read below. An
    // end by signal is turned into 128 plus its number, as shells do: signal 11 gives 139, which
    // no test can take for an exit of 0.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errFile(folder.root() / "err");
    run.err.assign(std::istreambuf_iterator<char>(errFile), {});
    return run;
}

// Starts a game, follows the three links and tries the gold cheat: only web addresses may be
// opened, and without a good password the cheat changes nothing.
const char* const kSettingsScript =
    "type frmGamestart.txtRuler Ann\n"
    "type frmGamestart.txtRealm Vale\n"
    "click frmGamestart.cmdStart\n"
    "click frmMain1.lblSite\n"
    "click frmMain1.lblForum\n"
    "click frmMain1.lblBug\n"
    "click frmMain1.lblVersion\n"
    "click frmCheat.Command1\n"
    "wait 10\n"
    "get frmMain1.lblGold\n"
    "get frmCorvalund.lblPeople\n";

std::string randomBytes(std::size_t n, unsigned seed) {
    // The standard fixes the sequence of mt19937 for a given seed, so the same garbage comes back
    // in every run and a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Printable garbage in the shape of a settings file: sections, keys, equals signs, quotes.
std::string randomText(std::size_t n, unsigned seed) {
    static const std::string kPieces[] = {"[General]", "site",     "cheat_password",
                                          "=",         "\"",       "\n",
                                          "@Variant(", ")",        ",",
                                          "\\",        "https://", "é",
                                          "😀",         " ",        "[",
                                          "]",         ";",        "#",
                                          "%",         "dragonet"};
    std::mt19937 random(seed);
    std::string text;
    // Pieces are added whole, so a character of several bytes is not split and the text stays
    // valid UTF-8. The result may pass n by up to 13 bytes, as the longest piece, cheat_password,
    // has 14.
    while (text.size() < n) {
        text += kPieces[random() % std::size(kPieces)];
    }
    return text;
}

TEST(BadSettings, NeverCrashTheGameOrOpenAnythingButTheSite) {
    struct Case {
        const char* what;
        std::string contents;  // empty: no file at all
        bool warned;           // a line on standard error says what was wrong
    };
    const std::string longSite = "https://corvalund.example.org/" + std::string(3000, 'a');
    // The case with a NUL passes its length, 37, because a string built from a plain literal would
    // stop at the NUL: 10 bytes for the section line, 5 for the key, 17 up to the NUL, then the
    // NUL, three letters and the line feed.
    const std::vector<Case> cases = {
        {"no file", "", false},
        {"random bytes", randomBytes(4096, 1), true},
        {"random text", randomText(4096, 2), true},
        {"a NUL inside", std::string("[General]\nsite=https://a.example\0org\n", 37), true},
        {"a line far too long", "[General]\nsite=" + std::string(200000, 'x') + "\n", true},
        {"a site far too long", "[General]\nsite=" + longSite + "\n", true},
        {"a password far too long", "[General]\ncheat_password=" + std::string(5000, 'a') + "\n",
         true},
        {"a script as the site", "[General]\nsite=javascript:alert(1)\n", true},
        {"a file as the site", "[General]\nsite=file:///etc/passwd\n", true},
        {"two sites joined by a comma", "[General]\nsite=https://a.example,https://b.example\n",
         true},
        {"a password of other letters", "[General]\ncheat_password=DRAGONET\n", true},
        {"a password with a line break", "[General]\ncheat_password=\"dragonet\\n\"\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that the file of one case cannot reach the next.
        SettingsFolder folder;
        // With nothing written, the corvalund folder exists but the file does not. That is the one
        // case which must give no warning.
        if (!c.contents.empty()) {
            folder.write(c.contents);
        }
        const Played run = playWithSettings(folder, kSettingsScript);
        // A failed ASSERT leaves the whole test, so the cases after it are not run; the EXPECTs
        // below let the loop go on.
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(!run.err.empty(), c.warned) << run.err;
        for (const std::string& line : lines(run.out)) {
            // rfind with position 0 asks whether the line starts with the text. A bad site need
            // not open anything; the rule is only that whatever does open is a web address.
            if (line.rfind("open: ", 0) == 0) {
                EXPECT_TRUE(line.rfind("open: https://", 0) == 0 ||
                            line.rfind("open: http://", 0) == 0)
                    << line;
            }
            EXPECT_EQ(line.find('\0'), std::string::npos);
        }
        // The cheat is refused, the start's figures stand.
        EXPECT_NE(run.out.find("msgbox: Sorry incorrect password, cheat was not applied.\n"),
                  std::string::npos)
            << run.out;
        // The last two commands of the script print gold and people on lines of their own. The
        // leading line feed matters: without it a gold of 15000 would match as well.
        EXPECT_NE(run.out.find("\n5000\n20\n"), std::string::npos) << run.out;
    }
}

TEST(BadSettings, TheLinksOpenTheSiteAsWritten) {
    // Semicolons, commas and single quotes inside an address must survive the reading of the file.
    // In the last pair the double quotes around the value and the blanks outside them are dropped,
    // while the semicolon inside stays.
    const std::pair<std::string, std::string> cases[] = {
        {"site=https://a.example.org/p;x=1", "https://a.example.org/p;x=1"},
        {"site=https://a.example.org/p?x=1,2&y='3'", "https://a.example.org/p?x=1,2&y='3'"},
        {"site = \"https://a.example.org/p;q\" ", "https://a.example.org/p;q"},
    };
    for (const auto& [line, site] : cases) {
        SCOPED_TRACE(line);
        SettingsFolder folder;
        folder.write("[General]\n" + line + "\n");
        const Played run = playWithSettings(folder, kSettingsScript);
        // The script clicks the site link and then the forum link, so the two lines must follow
        // each other. The forum path is put straight after the site as written, even when that
        // ends in a query.
        EXPECT_NE(run.out.find("open: " + site + "\nopen: " + site + "/forum/index.php"),
                  std::string::npos)
            << run.out << run.err;
        EXPECT_EQ(run.err, "");
    }
}

TEST(BadSettings, AnUnreadableFileOrAFolderInItsPlaceIsSaidAndIgnored) {
    {
        // The inner block removes this folder before the second half starts. The constructor makes
        // only the parent folder, so the name corvalund.conf is still free to be made a folder
        // here.
        SettingsFolder folder;
        fs::create_directory(folder.file());
        const Played run = playWithSettings(folder, kSettingsScript);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("cannot read the settings file"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("\n5000\n20\n"), std::string::npos) << run.out;
    }
    // chmod does not keep root from reading a file.
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads a file of mode 000";
    }
    SettingsFolder folder;
    folder.write("[General]\ncheat_password=dragonet\n");
    // The file must be written first, as mode 000 would stop the test from writing it too. The
    // destructor gives the rights back.
    fs::permissions(folder.file(), fs::perms::none);
    const Played run = playWithSettings(folder, kSettingsScript);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("cannot read the settings file"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\n5000\n20\n"), std::string::npos) << run.out;
}

// ---- names from any script ---------------------------------------------------------------

TEST(NamesFromAnyScript, ReachTheOverviewTheOptionsAndTheRealmLists) {
    struct Case {
        const char* what;
        std::string typed;
        // The box counts UTF-16 units, while the strings here are UTF-8 bytes, so each cut below
        // is worked out in bytes.
        std::string kept;  // what the 25-unit box holds
    };
    // One letter more than the box takes. A Hebrew letter is one UTF-16 unit but two bytes of
    // UTF-8, so the expected name drops the last two bytes.
    const std::string hebrew = "ממלכת האור הגדולה של הצפון";  // 26 letters and blanks
    std::string combining;
    // Twelve pairs of a letter and its accent make 24 units, and the x added in the case makes 25:
    // exactly full, so nothing may be cut.
    for (int i = 0; i < 12; ++i) {
        combining += "e\u0301";
    }
    std::string emoji;
    // Thirteen dragons need 26 units. The last would have only one unit left, so it must go whole
    // and not leave half a pair behind; what stays is 12 times 4, or 48 bytes.
    for (int i = 0; i < 13; ++i) {
        emoji += "\U0001F409";
    }
    const std::vector<Case> cases = {
        {"right to left", hebrew, hebrew.substr(0, hebrew.size() - 2)},
        {"Arabic with a mark", "مملكة الشمال\u200F", "مملكة الشمال\u200F"},
        {"combining marks", combining + "x", combining + "x"},
        // Each dragon is two UTF-16 units: twelve fit in 25.
        {"emoji", emoji, emoji.substr(0, 12 * 4)},
        {"CJK and Latin", "北方の王国 Corvalund 王国です", "北方の王国 Corvalund 王国です"},
        {"script escapes", "a\\\\b c\\sd", "a\\b c d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = "type frmGamestart.txtRuler " + c.typed + "\n" +
                                   "type frmGamestart.txtRealm " + c.typed + "\n" +
                                   "click frmGamestart.cmdStart\n"
                                   "get frmCorvalund.frmOverview\n"
                                   "get frmOptionsc.txtRuler\n"
                                   "get frmOptionsc.txtRealm\n"
                                   "get frmSpy.cmbRealm.List\n"
                                   "get frmPostal.txtRealm.List\n"
                                   "get frmPostal.txtPRealm.List\n"
                                   "get frmMain1.lblGold\n"
                                   "get frmCorvalund.lblPeople\n";
        const Played run = play(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto out = lines(run.out);
        // Eight get commands, eight lines: a message box or any other extra output would shift the
        // positions read below and is caught here.
        ASSERT_EQ(out.size(), 8U) << run.out;
        // Printed values escape backslashes.
        std::string shown;
        // The escapes case is typed as a\\b c\sd, kept as a\b c d and printed as a\\b c d: the
        // backslash is doubled again but the blank is shown plain.
        for (char ch : c.kept) {
            shown += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        }
        EXPECT_EQ(out[0], "Overview for " + shown + " of " + shown);
        EXPECT_EQ(out[1], shown);
        EXPECT_EQ(out[2], shown);
        for (int list = 3; list <= 5; ++list) {
            EXPECT_NE(("|" + out[static_cast<std::size_t>(list)] + "|").find("|" + shown + "|"),
                      std::string::npos)
                << out[static_cast<std::size_t>(list)];
        }
        EXPECT_EQ(out[6], "5000");
        EXPECT_EQ(out[7], "20");
    }
}

// ---- a letter of a megabyte --------------------------------------------------------------

struct Realm {
    // Members are built in the order they are declared, not the order written here: the clock must
    // come first because the desktop and the game refer to it, and the desktop before the game.
    // Keep that order below.
    Realm() : desktop(clock, 1), game(clock, desktop, reliability::playSettings()) {
        game.start();
        // Ruler and realm both get the name Vale, and the letter test relies on it to recognise
        // the player's own realm.
        for (const char* name : {"txtRuler", "txtRealm"}) {
            game.element("frmGamestart", name).setText("Vale");
        }
        game.element("frmGamestart", "cmdStart").click();
    }
    // The realm's figures: every label of the screens that hold them.
    std::map<std::string, std::string> figures() const {
        std::map<std::string, std::string> all;
        for (int id : {kMain1, kCorvalund, kFundingc, kBuildingsc, kUnitsc}) {
            // loaded gives null for a screen that is not loaded, so these five must be loaded when
            // the figures are taken.
            const Screen* s = game.loaded(id);
            for (const Element* e : s->elements()) {
                if (e->kind() == Kind::Label) {
                    // The screen's name is part of the key, as two screens may have labels of the
                    // same name.
                    all[s->name() + "." + e->name()] = e->text();
                }
            }
        }
        return all;
    }
    VirtualClock clock;
    reliability::ScriptedDesktop desktop;
    Corvalund game;
};

TEST(LongLetter, AMegabytePastedAndSentIsLoggedWhole) {
    Realm g;
    std::string letter;
    // Whole lines are added until the text reaches 1,048,576 bytes, so it ends a little above that
    // and no character is cut in the middle.
    while (letter.size() < (1U << 20)) {
        letter += "Dear neighbour, ☃ שלום \U0001F409\r\n";
    }
    FrmPostal& postal = g.game.frmPostal();
    g.game.frmMain1().lblPostage.click();
    postal.Label6.click();
    // Taken after the postal screen is opened and before anything is sent, so a later difference
    // can only come from the letters.
    const auto before = g.figures();
    // The place of the player's own realm in the list is not assumed: whichever of the first two
    // items is not Vale will do as the other one.
    const std::string other =
        postal.txtRealm.item(0) == "Vale" ? postal.txtRealm.item(1) : postal.txtRealm.item(0);
    for (const std::string& realm : {std::string("Vale"), other}) {
        SCOPED_TRACE(realm);
        // whyUnreachable gives a reason, or null when a player could reach the box. Checking it in
        // both rounds shows that sending the first letter leaves the box usable for the second.
        ASSERT_EQ(whyUnreachable(postal.txtMessage, true), nullptr);
        const std::string sentBefore = postal.txtSent.text();
        const std::string readBefore = postal.lblRead.text();
        ASSERT_TRUE(postal.txtRealm.select(realm));
        ASSERT_TRUE(postal.txtMessage.paste(letter));
        postal.cmdLetter.click();
        const std::string entry = "To: " + realm + "\r\nMessage: " + letter + "\r\n";
        // New entries go on top of the older text. In the second round that older text already
        // holds the first megabyte, so the log must take two whole letters without cutting either.
        EXPECT_EQ(postal.txtSent.text(), "-------------------\r\n" + entry + sentBefore);
        // A letter to the player's own realm also arrives at once among the letters read, with a
        // From line; one to another realm must leave that text as it was.
        EXPECT_EQ(postal.lblRead.text(),
                  realm == "Vale" ? "-------------------\r\nFrom: Vale\r\n" + entry + readBefore
                                  : readBefore);
        EXPECT_EQ(postal.txtMessage.text(), "");
        EXPECT_EQ(postal.lblNotice.text(), "Letter Sent.");
    }
    // One millisecond lets work that is already due run before the figures are compared, yet it is
    // too short for a second of game time to pass.
    g.clock.advance(1);
    EXPECT_EQ(g.figures(), before);
    EXPECT_EQ(reliability::checkRealm(g.game, false), "");
}

// ---- script lines ------------------------------------------------------------------------

TEST(BadScriptLines, StopTheRunWithTheLineNumberAndChangeNothing) {
    struct Case {
        const char* what;
        std::string line;
        const char* says;
    };
    // The byte 0xFF occurs nowhere in UTF-8, 0x80 needs a lead byte before it, C0 AF is a two-byte
    // form of the slash, and ED A0 80 stands for the surrogate U+D800. The NUL case gives its
    // length, 26, so that the name goes on after the NUL and is looked up whole, not shortened.
    const std::vector<Case> cases = {
        {"not UTF-8", "type frmBuildingsc.txtHomes 5\xFF", "not valid UTF-8"},
        {"a lone continuation byte", "get frmMain1.lblGold\x80", "not valid UTF-8"},
        {"an overlong slash", "type frmPostal.txtMessage \xC0\xAF", "not valid UTF-8"},
        {"a surrogate", "type frmPostal.txtMessage \xED\xA0\x80", "not valid UTF-8"},
        {"longer than a megabyte", "type frmPostal.txtMessage " + std::string(1U << 20, 'x'),
         "longer than"},
        {"an unknown command", "build 5 homes", "unknown command"},
        {"a blank first", " click frmMain1.lblFunding", "a command starts the line"},
        {"no such screen", "click frmNowhere.cmdGo", "no screen"},
        {"no such element", "click frmBuildingsc.cmdNothing", "no element"},
        {"no such property", "get frmMain1.lblGold.Colour", "no property"},
        {"typing into a label", "type frmMain1.lblGold 1000000", "not a text box"},
        {"clicking a timer", "click frmMain1.Timer1", "timer"},
        {"a bad escape", "type frmBuildingsc.txtHomes \\q", "\\"},
        {"a negative wait", "wait -5", "bad duration"},
        {"an endless wait", "wait 99999999999999999999d", "bad duration"},
        {"words after a click", "click frmBuildingsc.cmdOrderhomes now", "unexpected"},
        {"a field without a dot", "get lblGold", "not a field"},
        {"a NUL byte", std::string("click frmMain1.lbl\0Funding", 26), "no element"},
    };
    const std::string start =
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nclick frmMain1.lblBuildings\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The get after the bad line would print the gold if the run went on, so an empty output
        // proves that it stopped.
        const Played run = play(start + c.line + "\nget frmMain1.lblGold\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("error line 5: ", 0), 0U) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Exactly one line feed: the error is said once, with no second message after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The run stopped at the bad line: nothing after it was played.
        EXPECT_EQ(run.out, "") << run.out;
    }
}

// The real program with its standard streams redirected by the shell: a script it cannot read
// and output it cannot write each end the run with one error line and status 2, never a crash.
TEST(BadScriptLines, UnreadableScriptsAndLostOutputAreErrors) {
    struct Case {
        const char* what;
        const char* args;  // arguments and redirections; %s is the script file
        const char* err;
    };
    // Reading a folder fails, /proc/self/mem opens but cannot be read from its start, and
    // /dev/full refuses each write as if the disk were full. A case that tests output needs a
    // script that prints something, hence the get command below.
    const Case cases[] = {
        {"a folder as standard input", "< /",
         "error line 1: the script cannot be read: Is a directory\n"},
        {"a file that fails to read", "/proc/self/mem",
         "error line 1: the script cannot be read: Input/output error\n"},
        {"standard input closed", "<&-",
         "error line 1: the script cannot be read: Bad file descriptor\n"},
        {"output to a full device", "%s > /dev/full",
         "error line 1: the output cannot be written\n"},
        {"output closed", "%s >&-", "error line 1: the output cannot be written\n"},
        {"the version to a full device", "--version > /dev/full",
         "corvalund-script: the output cannot be written\n"},
    };
    // Used here only as a temporary folder that cleans up after itself; no settings file is
    // written and the command does not point to it.
    SettingsFolder folder;
    const fs::path scriptFile = folder.root() / "play.cvs";
    std::ofstream(scriptFile) << "get frmGamestart.cmdStart.Caption\n";
    const fs::path errFile = folder.root() / "err";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string args = c.args;
        // The script's path is quoted as it is put in. Cases without the mark run with their
        // arguments as they stand.
        if (const std::size_t at = args.find("%s"); at != std::string::npos) {
            args.replace(at, 2, "'" + scriptFile.string() + "'");
        }
        const std::string command =
            "'" + std::string(CORVALUND_SCRIPT) + "' " + args + " 2>'" + errFile.string() + "'";
        // The redirection empties the error file at each start, so no text is left over from the
        // case before. A program killed by a signal makes the shell exit with 128 plus its number,
        // which the check for 2 below catches.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream err(errFile);
        // The whole file is compared, so any further line on standard error fails the case too.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), c.err);
    }
}

TEST(BadScriptLines, OverlongTextIsCutToTheBoxAsAWindowCutsIt) {
    const Played run = play(
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nclick frmMain1.lblBuildings\n"
        "type frmBuildingsc.txtHomes " +
        std::string(100000, '9') +
        "\n"
        "paste frmBuildingsc.txtFarm " +
        std::string(100000, '1') +
        "\n"
        "paste frmBuildingsc.txtSchool 12 apples\n"
        "get frmBuildingsc.txtHomes\nget frmBuildingsc.txtFarm\nget frmBuildingsc.txtSchool\n"
        "click frmBuildingsc.cmdOrderhomes\nget frmMain1.lblGold\nget frmBuildingsc.lblHomes\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The homes box keeps to its cap of 50; 50 homes are beyond 5000 gold: refused, nothing
    // charged.
    const auto out = lines(run.out);
    // At least five and not exactly five, because the refused order may print a message of its own
    // between the texts of the boxes and the last two figures. Those two are therefore counted
    // from the end.
    ASSERT_GE(out.size(), 5U) << run.out;
    EXPECT_EQ(out[0], "50");
    // The farm box keeps six of the 100000 pasted digits.
    EXPECT_EQ(out[1], "111111");
    // Pasting 12 apples leaves the box empty: a clip that is not all digits is refused whole, not
    // stripped down to 12.
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[out.size() - 2], "5000");
    EXPECT_EQ(out[out.size() - 1], "2");
}

}  // namespace
}  // namespace corvalund
