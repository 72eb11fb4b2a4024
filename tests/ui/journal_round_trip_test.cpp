// A game played on the real widgets, offscreen, on the window's clock moved by a time source of
// the test's own, is recorded; the driver's replay of the record reaches the same game, field
// for field, at every checkpoint of the play and at its end.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/element.h"
#include "foundation/screen.h"
#include "game/corvalund.h"
#include "journal/recorder.h"
#include "script/driver.h"
#include "script/dump.h"
#include "tests/ui/window_game.h"
#include "tests/ui/window_player.h"
#include "ui/mirror.h"
#include "ui/session.h"

namespace corvalund {
namespace {

struct Variant {
    const char* what;
    std::uint64_t seed;
    int actions;
    std::int64_t longestWaitMs;
    // The setup screen's time lists: days, hours, minutes.
    int days, hours, minutes;
    bool fastClock;
};

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.what;
}

const Variant kVariants[] = {
    {"a long game", 11, 10000, 60'000, 10, 23, 59, false},
    {"the fast clock", 12, 10000, 5'000, 1, 0, 0, true},
    {"across Game Over", 13, 10000, 60'000, 0, 0, 20, false},
};

std::size_t lineCount(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? static_cast<std::size_t>(file.readAll().count('\n'))
                                          : 0;
}

// The journal played by the driver, with no settings of its own, a dump after each
// checkpoint's line.
template <class Checkpoints>
std::string replay(const QString& path, const Checkpoints& checkpoints) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string script;
    std::size_t line = 0;
    auto next = checkpoints.begin();
    while (!file.atEnd()) {
        script += file.readLine().toStdString();
        ++line;
        for (; next != checkpoints.end() && next->lines == line; ++next) {
            script += "dump\n";
        }
    }
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = script::run(in, out, err, script::Options{}, Settings{});
    EXPECT_EQ(status, script::kAllHeld) << err.str();
    return out.str();
}

// CORVALUND_ROUND_TRIP_ACTIONS plays longer games (the soak's).
int actions(const Variant& v) {
    const QByteArray more = qgetenv("CORVALUND_ROUND_TRIP_ACTIONS");
    return more.isEmpty() ? v.actions : more.toInt();
}

class RoundTrip : public ::testing::TestWithParam<Variant> {};

TEST_P(RoundTrip, TheReplayOfTheJournalIsTheWindowsGame) {
    const Variant& v = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.cvj"));
    WindowGame window(path);
    ASSERT_NE(window.session, nullptr);
    std::mt19937_64 random(v.seed);
    const auto pick = [&random](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
    };
    testing::WindowPlayer player(window.game(), window.session->mirror(), pick,
                                 [&window](std::int64_t ms) { window.letTimePass(ms); });
    player.longestWaitMs = v.longestWaitMs;
    player.waitInBoxes = true;
    player.avoid = [&v](const Element& e) {
        const std::string& screen = e.screen().name();
        return (screen == "frmMain1" && e.name() == "lblQuit") ||
               (screen == "frmGamestart" && e.name() == "cmdCancel") ||
               (v.fastClock && screen == "frmCheat" && e.name() == "Command8");
    };

    // The setup screen filled in by keys, and the game started.
    Screen& setup = window.game().ref("frmGamestart");
    player.typeInto(*setup.find("txtRuler"), QStringLiteral("Ann"));
    player.typeInto(*setup.find("txtRealm"), QStringLiteral("Vale"));
    player.chooseIndex(*setup.find("cmdDay"), v.days);
    player.chooseIndex(*setup.find("cmdHour"), v.hours);
    player.chooseIndex(*setup.find("cmdMin"), v.minutes);
    ASSERT_TRUE(player.clickOn(*setup.find("cmdStart")));
    ASSERT_NE(window.game().loaded("frmMain1"), nullptr);
    if (v.fastClock) {
        ASSERT_TRUE(player.clickOn(window.game().element("frmMain1", "lblVersion")));
        ASSERT_TRUE(player.clickOn(window.game().element("frmCheat", "Command7")));
        ASSERT_EQ(static_cast<TickTimer&>(window.game().element("frmMain1", "Timer1")).interval(),
                  50);
    }

    // At each checkpoint the journal is brought up to the present, as an orderly end does, and
    // the replay dumps its game after the same line.
    struct Checkpoint {
        std::size_t lines;
        std::string dump;
    };
    std::vector<Checkpoint> checkpoints;
    const auto checkpoint = [&] {
        window.session->recorder()->progress();
        checkpoints.push_back({lineCount(path), window.dump()});
    };
    for (int i = 1; i <= actions(v); ++i) {
        player.act();
        if (i % 1000 == 0 || i == actions(v)) {
            checkpoint();
        }
    }
    if (std::string(v.what) == "across Game Over") {
        EXPECT_EQ(window.game().element("frmMain1", "lblRemaining").text(), "Game Over.");
    }
    EXPECT_GT(player.boxesAnswered, 0U);

    const std::string replayed = replay(path, checkpoints);
    QFile journal(path);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    ::testing::Test::RecordProperty("journal_bytes", static_cast<int>(journal.size()));
    ::testing::Test::RecordProperty("journal_lines", static_cast<int>(lineCount(path)));
    // A journal that does not replay is kept for the driver: `corvalund-script FILE`.
    const auto keep = [&] {
        const QString kept =
            QDir::temp().filePath(QStringLiteral("corvalund-round-trip-%1.cvs").arg(v.seed));
        QFile::remove(kept);
        QFile::copy(path, kept);
        return kept.toStdString();
    };
    std::size_t at = 0;
    for (std::size_t k = 0; k < checkpoints.size(); ++k) {
        at = replayed.find("frmGamestart.Loaded ", at);
        if (at == std::string::npos) {
            FAIL() << "no dump for checkpoint " << k << "; the journal is kept in " << keep();
        }
        const std::string got = replayed.substr(at, checkpoints[k].dump.size());
        if (got != checkpoints[k].dump) {
            FAIL() << "checkpoint " << k << " (journal line " << checkpoints[k].lines
                   << "): window against replay at "
                   << script::dumpDifference(checkpoints[k].dump, got)
                   << "; the journal is kept in " << keep();
        }
        at += got.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Journal, RoundTrip, ::testing::ValuesIn(kVariants));

}  // namespace
}  // namespace corvalund
