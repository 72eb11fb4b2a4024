// A game recorded in the window and taken up again: the resumed window shows the state the
// first one left, the journal goes on in the same file, and Quit leaves a game to take up.
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/frm_buildingsc.h"
#include "game/corvalund.h"
#include "journal/recorder.h"
#include "script/dump.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "ui/mirror.h"
#include "ui/session.h"

namespace corvalund::ui {
namespace {

std::string state(const Game& game) {
    std::string out;
    script::dumpGame(game, out);
    return out;
}

std::string contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

class Sessions : public ::testing::Test {
protected:
    std::unique_ptr<Session> open(const SessionOptions& options) {
        std::ostringstream err;
        auto session = Session::open(options, Settings{}, err, [this] { return realMs; });
        EXPECT_TRUE(session) << err.str();
        errors = err.str();
        return session;
    }
    void pass(Session& session, std::int64_t ms) {
        realMs += ms;
        session.clock().catchUp();
    }
    static void type(Game& game, TextBox& box, std::string_view text) {
        for (const char c : text) {
            game.input().typeChar(box, static_cast<unsigned char>(c));
        }
    }
    // A game started in the window, some time played, the buildings pane opened.
    static void play(Sessions& t, Session& session) {
        Corvalund& game = session.game();
        t.pass(session, 1200);
        type(game, game.frmGamestart().txtRuler, "Aldric");
        type(game, game.frmGamestart().txtRealm, "Vessany");
        game.input().click(game.frmGamestart().cmdStart);
        t.pass(session, 61'000);
        game.input().click(game.frmMain1().lblBuildings);
        t.pass(session, 2'500);
    }

    // A session of a new game recorded into path, begun; a resumed one of path.
    std::unique_ptr<Session> recording(const QString& path) {
        SessionOptions record;
        record.record = path;
        auto session = open(record);
        if (session) {
            session->begin();
        }
        return session;
    }
    std::unique_ptr<Session> resuming(const QString& path) {
        SessionOptions resume;
        resume.resume = path;
        return open(resume);
    }

    QTemporaryDir dir;
    std::int64_t realMs = 0;
    std::string errors;
};

TEST_F(Sessions, AResumedWindowShowsTheGameItsJournalLeft) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    std::string left;
    {
        auto first = recording(path);
        ASSERT_TRUE(first);
        play(*this, *first);
        left = state(first->game());
        first->endByRequest();
    }
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(errors, "");
    again->begin();
    EXPECT_EQ(state(again->game()), left);
    Corvalund& game = again->game();
    QWidget* main = again->mirror().window(*game.mainWindow());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(again->mirror().window(game.frmBuildingsc())->isVisible());
    // Time runs on from where it stood, and the journal goes on in the same file.
    pass(*again, 1'000);
    EXPECT_EQ(game.frmMain1().lblGold.text(), "6000");
    const std::string journal = contents(path);
    EXPECT_NE(journal.find("\nwait 2500ms\ntimeofday "), std::string::npos) << journal;
}

TEST_F(Sessions, AMessageBoxIsRecordedFromTheMomentItOpensToItsOk) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    auto session = recording(path);
    ASSERT_TRUE(session);
    Corvalund& game = session->game();
    pass(*session, 700);
    // The names are missing: a box, read for 1.5 s of play before its OK is pressed.
    QTimer::singleShot(0, [&] {
        realMs += 1500;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    game.input().click(game.frmGamestart().cmdStart);
    const std::string journal = contents(path);
    EXPECT_NE(journal.find("\nwait 700ms\nclick frmGamestart.cmdStart\nwait 1500ms\nok\n"),
              std::string::npos)
        << journal;
}

TEST_F(Sessions, QuitLeavesTheGameInItsJournalToBeTakenUp) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    std::string left;
    {
        auto first = recording(path);
        ASSERT_TRUE(first);
        bool ended = false;
        first->onEnded = [&ended] { ended = true; };
        play(*this, *first);
        left = state(first->game());
        first->game().input().click(first->game().frmMain1().lblQuit);
        EXPECT_TRUE(ended);
    }
    EXPECT_EQ(contents(path).find("lblQuit"), std::string::npos);
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(state(again->game()), left);
}

// Qt ends the program with exit() when the X server goes away, and the time played since the
// journal's last line was lost: exit() now brings the journal up to the last tick.
TEST_F(Sessions, AnExitPastTheEventLoopKeepsTheTimePlayed) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    EXPECT_EXIT(
        {
            auto session = recording(path);
            play(*this, *session);
            pass(*session, 5'300);
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->clock().now(), 1'200 + 61'000 + 2'500 + 5'300);
}

TEST_F(Sessions, KeptGamesAreRecordedAndTheNewestNotOverIsTakenUp) {
    SessionOptions keep;
    keep.keepGames = true;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    {
        auto kept = open(keep);
        ASSERT_TRUE(kept);
        kept->begin();
        play(*this, *kept);
        kept->endByRequest();
    }
    const QString older = lastKeptGame(keep.keptGames);
    ASSERT_FALSE(older.isEmpty());
    EXPECT_TRUE(older.endsWith(QStringLiteral(".cvs")));
    // A newer game that is over is passed by.
    const QString over = keep.keptGames + QStringLiteral("/over.cvs");
    {
        QFile file(over);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("journal 1\nseed 1\ncheats off\nwait 5s\n# Game Over.\nwait 3s\n");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                     QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(lastKeptGame(keep.keptGames), older);
    keep.resumeLast = true;
    auto last = open(keep);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->recorder()->fileName(), older);
}

// Copies started in the same second took the same name, and all but the first were refused
// as "in use by another running copy".
TEST_F(Sessions, KeptGamesStartedInTheSameSecondEachGetAName) {
    SessionOptions keep;
    keep.keepGames = true;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(keep.keptGames));
    // Another copy has locked the name of this second (and of the next) but not yet made it.
    std::vector<std::unique_ptr<QLockFile>> others;
    for (const int later : {0, 1}) {
        const QString stamp = QDateTime::currentDateTime().addSecs(later).toString(
            QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        others.push_back(std::make_unique<QLockFile>(keep.keptGames + QLatin1Char('/') + stamp +
                                                     QStringLiteral(".cvs.lock")));
        ASSERT_TRUE(others.back()->tryLock(0));
    }
    auto first = open(keep);
    ASSERT_TRUE(first);
    auto second = open(keep);
    ASSERT_TRUE(second);
    EXPECT_NE(first->recorder()->fileName(), second->recorder()->fileName());
    EXPECT_TRUE(first->recorder()->fileName().endsWith(QStringLiteral("-2.cvs")) ||
                first->recorder()->fileName().endsWith(QStringLiteral("-3.cvs")));
}

TEST_F(Sessions, AGameTakenUpOverShowsItAndItsJournalSaysSo) {
    const QString path = dir.filePath(QStringLiteral("over.cvs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/over.cvs"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto session = resuming(path);
    ASSERT_TRUE(session);
    session->begin();
    EXPECT_EQ(session->game().frmMain1().lblRemaining.text(), "Game Over.");
    EXPECT_TRUE(contents(path).ends_with("\n# Game Over.\n")) << contents(path);
    EXPECT_TRUE(lastKeptGame(dir.path()).isEmpty());
}

TEST_F(Sessions, WithoutAskingNoFileIsWritten) {
    SessionOptions none;
    none.keptGames = dir.filePath(QStringLiteral("games"));
    auto session = open(none);
    ASSERT_TRUE(session);
    session->begin();
    play(*this, *session);
    EXPECT_EQ(session->recorder(), nullptr);
    EXPECT_FALSE(QFile::exists(none.keptGames));
}

}  // namespace
}  // namespace corvalund::ui
