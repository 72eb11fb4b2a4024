// The history of a game played in the real window (offscreen, random actions on the widgets)
// against the history its journal gives: rebuilt with no window, and by the driver.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "chronicle/history.h"
#include "foundation/element.h"
#include "foundation/screen.h"
#include "journal/history_of.h"
#include "journal/recorder.h"
#include "script/driver.h"
#include "tests/ui/window_game.h"
#include "tests/ui/window_player.h"

namespace corvalund {
namespace {

// Compares histories by the text they write, so that a difference in a sample or an event shows up
// as a plain string mismatch. The text of the live game is taken once from the window's session;
// the journal it leaves is then played by historyOf, by a resumed session and by the script
// driver, and each has to give the same text. The second test hands historyOf journals it must
// turn down, or stops it halfway, and looks at the error it leaves.
struct Written {
    std::string csv;
    std::string events;
};

Written written(const chronicle::History& history) {
    Written w;
    history.writeCsv(w.csv);
    history.writeEvents(w.events);
    return w;
}

TEST(HistoryReplay, AJournalsHistoryIsTheHistoryOfTheGameInTheWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.cvj"));
    auto window = std::make_unique<WindowGame>(path);
    ASSERT_NE(window->session, nullptr);
    std::mt19937_64 random(17);
    const auto pick = [&random](std::uint32_t n) {
        // Both ends are included, so n = 3 gives 0, 1 or 2. n must be at least 1: for 0 the upper
        // end wraps to the largest 32-bit value.
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
    };
    testing::WindowPlayer player(window->game(), window->session->mirror(), pick,
                                 [&window](std::int64_t ms) { window->letTimePass(ms); });
    player.longestWaitMs = 60'000;
    player.waitInBoxes = true;
    // Matched by screen and name together, so an element named cmdCancel on another screen stays
    // open to the random play.
    player.avoid = [](const Element& e) {
        const std::string& screen = e.screen().name();
        return (screen == "frmMain1" && e.name() == "lblQuit") ||
               (screen == "frmGamestart" && e.name() == "cmdCancel");
    };
    Screen& setup = window->game().ref("frmGamestart");
    player.typeInto(*setup.find("txtRuler"), QStringLiteral("Ann"));
    player.typeInto(*setup.find("txtRealm"), QStringLiteral("Vale"));
    player.chooseIndex(*setup.find("cmdDay"), 0);
    player.chooseIndex(*setup.find("cmdMin"), 30);  // a game of half an hour: past Game Over
    ASSERT_TRUE(player.clickOn(*setup.find("cmdStart")));
    for (int i = 0; i < 4000; ++i) {
        player.act();
    }
    // What follows rests on this, finished() included: another seed or fewer actions may leave the
    // game still running.
    ASSERT_TRUE(window->game().over());
    window->session->recorder()->progress();
    // Copied out as strings, because the session and its history are gone after the reset below.
    const Written live = written(window->session->history());
    // A sample a minute from Start makes 31 in half an hour (minutes 0 to 30), so more than 31
    // takes one beyond them.
    EXPECT_GT(window->session->history().sampleCount(), 31u);
    // Equal texts would prove little for a game without orders or refusals, so the play must have
    // produced both.
    EXPECT_NE(live.events.find(" order "), std::string::npos);
    EXPECT_NE(live.events.find(" refusal "), std::string::npos);
    window.reset();  // its lock goes with it

    std::string error;
    const std::unique_ptr<chronicle::History> rebuilt = journal::historyOf(path, error);
    ASSERT_NE(rebuilt, nullptr) << error;
    EXPECT_TRUE(rebuilt->finished());
    const Written replayed = written(*rebuilt);
    EXPECT_EQ(replayed.csv, live.csv);
    EXPECT_EQ(replayed.events, live.events);

    // The game taken up again in the window: its history rebuilt while the journal replayed.
    {
        // The block closes the resumed session before the driver's turn with the same file.
        ui::SessionOptions options;
        options.resume = path;
        const auto resumed = ui::Session::open(options, Settings{}, std::cerr,
                                               [] { return std::int64_t{5'000'000}; });
        ASSERT_NE(resumed, nullptr);
        const Written taken = written(resumed->history());
        EXPECT_EQ(taken.csv, live.csv);
        EXPECT_EQ(taken.events, live.events);
    }

    // The driver: the journal, then `history` and `events`.
    std::ifstream file(path.toStdString());
    std::stringstream script;
    // The journal is itself a script. The commands follow its last byte directly, so they are
    // lines of their own only if it ends with a newline.
    script << file.rdbuf() << "history\nevents\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(script::run(script, out, err, script::Options{}, Settings{}), script::kAllHeld)
        << err.str();
    // After the message boxes the journal's play showed.
    const std::string printed = out.str();
    // Without "seconds," find gives npos; the min turns that into the size, so substr yields an
    // empty string and the check fails instead of an exception being thrown.
    EXPECT_EQ(printed.substr(std::min(printed.find("seconds,"), printed.size())),
              live.csv + live.events);
}

TEST(HistoryReplay, AJournalIsRefusedAsAResumeRefusesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.cvj"));
    std::string error;
    EXPECT_EQ(journal::historyOf(path, error), nullptr);
    EXPECT_NE(error.find("none.cvj"), std::string::npos) << error;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // historyOf reads it.
    std::ofstream(dir.filePath(QStringLiteral("bad.cvj")).toStdString()) << "journal 1\nfly\n";
    error.clear();
    EXPECT_EQ(journal::historyOf(dir.filePath(QStringLiteral("bad.cvj")), error), nullptr);
    EXPECT_NE(error.find("bad.cvj line 2"), std::string::npos) << error;

    // Given up between its lines (the progress dialog's Cancel): no history and nothing to say.
    const QString started = dir.filePath(QStringLiteral("started.cvj"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/started.cvs"), started));
    std::size_t told = 0;
    std::size_t whole = 0;
    // error still holds the bad.cvj message here, so the empty check below also shows that
    // historyOf clears it.
    EXPECT_EQ(journal::historyOf(started, error,
                                 [&](std::size_t played, std::size_t of) {
                                     whole = of;
                                     // Calls one and two return true and the third false, as 3 < 3
                                     // fails. A count of exactly 3 afterwards means that no call
                                     // followed the refusal.
                                     return ++told < 3 && played < of;
                                 }),
              nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(told, 3U);
    // The total told to the callback is in bytes of the file, not in lines.
    EXPECT_EQ(whole, static_cast<std::size_t>(QFileInfo(started).size()));
}

}  // namespace
}  // namespace corvalund
