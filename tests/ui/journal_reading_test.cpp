// One reading of a journal for every program: the window taking a game up, the driver
// replaying its file and the list of kept games reach the same game, or refuse it at the same
// line for the same reason.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "game/corvalund.h"
#include "journal/kept_summary.h"
#include "script/driver.h"
#include "script/dump.h"
#include "ui/session.h"

namespace corvalund::ui {
namespace {

constexpr std::string_view kHead = "journal 1\nseed 1\ntimeofday 00:00:00\ncheats off\n";
constexpr std::string_view kStarted =
    "wait 1s\nsplice frmGamestart.txtRuler 0 0 Aldric\nsplice frmGamestart.txtRealm 0 0 "
    "Vessany\nclick frmGamestart.cmdStart\n";

struct Outcome {
    std::string refusal;    // "line N: why", empty when the game was taken up
    std::string remaining;  // the time left the main window shows
    std::string gold;
    std::string notes;  // what stderr said besides a refusal
};

std::string fieldOf(const std::string& dump, std::string_view field) {
    const std::string key = std::string(field) + ".Text ";
    const std::size_t at = dump.find(key);
    return at == std::string::npos
               ? std::string()
               : dump.substr(at + key.size(), dump.find('\n', at) - at - key.size());
}

Outcome byTheDriver(const std::string& journal) {
    std::istringstream in(journal);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    const int status =
        script::run(in, out, err, {}, Settings{}, script::corvalundMaker(), [&](const Game& game) {
            std::string dump;
            script::dumpGame(game, dump);
            outcome.remaining = fieldOf(dump, "frmMain1.lblRemaining");
            outcome.gold = fieldOf(dump, "frmMain1.lblGold");
        });
    std::string said = err.str();
    if (status == script::kScriptError) {
        const std::size_t at = said.rfind("error ");
        outcome.refusal = said.substr(at + 6, said.size() - at - 7);
        said.erase(at);
        outcome.remaining.clear();
        outcome.gold.clear();
    }
    outcome.notes = said;
    return outcome;
}

QString written(const QTemporaryDir& dir, const std::string& journal) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(journal.data(), static_cast<qint64>(journal.size()));
    return path;
}

// What the Kept Games window shows of it.
std::string goldInTheList(const std::string& journal) {
    QTemporaryDir dir;
    return journal::summarizeKept(written(dir, journal)).gold;
}

Outcome byTheWindow(const std::string& journal) {
    QTemporaryDir dir;
    const QString path = written(dir, journal);
    SessionOptions options;
    options.resume = path;
    std::ostringstream err;
    auto session = Session::open(options, Settings{}, err, [] { return std::int64_t{0}; });
    Outcome outcome;
    std::string said = err.str();
    const std::string named = "corvalund: " + path.toStdString() + " ";
    if (!session) {
        EXPECT_EQ(said.rfind(named, 0), 0U) << said;
        outcome.refusal = said.substr(named.size(), said.size() - named.size() - 1);
        return outcome;
    }
    std::string dump;
    script::dumpGame(session->game(), dump);
    outcome.remaining = fieldOf(dump, "frmMain1.lblRemaining");
    outcome.gold = fieldOf(dump, "frmMain1.lblGold");
    outcome.notes = said;
    return outcome;
}

struct Case {
    const char* what;
    std::string journal;
    std::string refusal;
    std::string gold = {};  // when it matters
};

TEST(JournalReading, BothProgramsTakeAJournalTheSameWay) {
    const std::string started = std::string(kHead) + std::string(kStarted);
    const Case cases[] = {
        {"a whole journal", started + "wait 367ms\n", ""},
        // The buildings pane loads hidden at Start: its Order button is out of the player's
        // reach, and so no order is taken.
        {"an order on a pane never opened",
         started + "splice frmBuildingsc.txtHomes 0 0 1\nclick frmBuildingsc.cmdOrderhomes\n", "",
         "5000"},
        // Played second by second, the thousand years took each reader minutes.
        {"a thousand years waited after Start", started + "wait 366000d\n", ""},
        // A power cut inside `wait 36000ms`: played as 36 s by the driver, dropped by the window.
        {"a cut last line", started + "wait 367ms\nwait 36", ""},
        {"a splice past MaxLength",
         std::string(kHead) + "wait 1s\nsplice frmGamestart.txtRuler 0 0 " + std::string(26, 'a') +
             "\n",
         "line 6: splice: 26 characters in a box of at most 25 (frmGamestart.txtRuler)"},
        {"a pick past the list", std::string(kHead) + "pick frmGamestart.cmbDiff 9\n",
         "line 5: pick: no item 9 in frmGamestart.cmbDiff, which has 3"},
        {"a key no keyboard gives", std::string(kHead) + "press frmGamestart.txtRuler 1114112\n",
         "line 5: press: 1114112 is no character a key gives"},
        // A terminal's escape sequence (set the window's title) in a name the file gives.
        {"control bytes", std::string(kHead) + "click frmGamestart.cmd\x1B]0;owned\x07\n",
         "line 5: no element \"cmd\\x1B]0;owned\\x07\" on frmGamestart"},
    };
    for (const Case& c : cases) {
        const Outcome driver = byTheDriver(c.journal);
        const Outcome window = byTheWindow(c.journal);
        EXPECT_EQ(driver.refusal, c.refusal) << c.what;
        EXPECT_EQ(window.refusal, c.refusal) << c.what;
        EXPECT_EQ(driver.remaining, window.remaining) << c.what;
        EXPECT_EQ(driver.gold, window.gold) << c.what;
        if (c.refusal.empty()) {
            EXPECT_EQ(goldInTheList(c.journal), window.gold) << c.what;
        }
        if (!c.gold.empty()) {
            EXPECT_EQ(window.gold, c.gold) << c.what;
        }
        if (c.refusal.empty()) {
            EXPECT_FALSE(window.remaining.empty()) << c.what;
        }
        const bool cut = c.journal.back() != '\n';
        EXPECT_EQ(driver.notes.find("cut off") != std::string::npos, cut) << c.what;
        EXPECT_EQ(window.notes.find("cut off") != std::string::npos, cut) << c.what;
    }
}

}  // namespace
}  // namespace corvalund::ui
