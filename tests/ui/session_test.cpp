// A game recorded in the window and taken up again: the resumed window shows the state the
// first one left, the journal goes on in the same file, and Quit leaves a game to take up.
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/frm_buildingsc.h"
#include "game/corvalund.h"
#include "journal/kept_games.h"
#include "journal/recorder.h"
#include "script/dump.h"
#include "script/script_text.h"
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

constexpr std::string_view kClockField = "frmMain1.StatusBar1.Panel1 ";

// The game as played: every field but the status bar's clock, which in a window taken up again
// shows the clock on the wall.
std::string asPlayed(const Game& game) {
    const std::string all = state(game);
    std::string out;
    for (std::string_view rest = all; !rest.empty();) {
        const std::size_t end = rest.find('\n') + 1;
        if (!rest.substr(0, end).starts_with(kClockField)) {
            out += rest.substr(0, end);
        }
        rest.remove_prefix(end);
    }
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
        left = asPlayed(first->game());
        first->endByRequest();
    }
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(errors, "");
    again->begin();
    EXPECT_EQ(asPlayed(again->game()), left);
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

// The time of day a replay wrote is the one of the game recorded, two hours of play ahead of the
// clock on the wall here; the window taken up shows the wall's from its first paint on, and its
// journal says so.
TEST_F(Sessions, AResumedWindowShowsTheTimeOfDayOnTheWallAtOnce) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    {
        auto first = recording(path);
        ASSERT_TRUE(first);
        play(*this, *first);
        pass(*first, 2 * 3'600'000);
        first->endByRequest();
    }
    const int before = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    auto again = resuming(path);
    ASSERT_TRUE(again);
    again->begin();
    const int after = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    auto* bar = again->mirror().widget(again->game().frmMain1().StatusBar1);
    ASSERT_NE(bar, nullptr);
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(panels.isEmpty());
    const std::string shown = panels.front()->text().toStdString();
    EXPECT_TRUE(shown == script::formatTimeOfDay(before) || shown == script::formatTimeOfDay(after))
        << shown << " at " << script::formatTimeOfDay(before);
    EXPECT_NE(contents(path).find("\ntimeofday " + shown + "\n"), std::string::npos);
    // It goes on from there.
    pass(*again, 1'000);
    EXPECT_EQ(panels.front()->text().toStdString(),
              script::formatTimeOfDay(script::parseTimeOfDay(shown).value_or(-1) + 1));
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
        left = asPlayed(first->game());
        first->game().input().click(first->game().frmMain1().lblQuit);
        EXPECT_TRUE(ended);
    }
    EXPECT_EQ(contents(path).find("lblQuit"), std::string::npos);
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(asPlayed(again->game()), left);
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

// A kept journal the test writes: its text, started the given seconds ago.
void keptJournal(const QString& folder, int secondsAgo, const QByteArray& text) {
    QFile file(journal::keptGameName(folder, QDateTime::currentDateTime().addSecs(-secondsAgo), 1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

TEST_F(Sessions, ResumeLastGameTakesUpTheNewestStartedNotOverAndSaysWhatItPassesBy) {
    SessionOptions keep;
    keep.keepGames = true;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    std::string left;
    {
        auto kept = open(keep);
        ASSERT_TRUE(kept);
        kept->begin();
        play(*this, *kept);
        left = asPlayed(kept->game());
        kept->endByRequest();
    }
    const std::vector<journal::KeptFile> games = journal::keptGames(keep.keptGames);
    ASSERT_EQ(games.size(), 1U);
    const QString played = games.front().path;
    // Newer ones: over, damaged, in use by another copy, and one that never got past its setup
    // screen (its copy was killed there).
    const QByteArray head = "journal 1\nseed 1\ncheats off\n";
    keptJournal(keep.keptGames, -60, head + "wait 5s\n# Game Over.\nwait 3s\n");
    keptJournal(keep.keptGames, -120, head + "wait 1s\nclick frmGamestart.cmdStrat\n");
    keptJournal(keep.keptGames, -180, head + "wait 1s\n");
    keptJournal(keep.keptGames, -240, head + "wait 2s\n");
    const std::vector<journal::KeptFile> all = journal::keptGames(keep.keptGames);
    ASSERT_EQ(all.size(), 5U);
    EXPECT_EQ(all.back().path, played);
    const QString damaged = all[2].path;
    const QString inUse = all[0].path;
    auto other = resuming(inUse);
    ASSERT_TRUE(other);

    keep.resumeLast = true;
    auto last = open(keep);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->recorder()->fileName(), played);
    EXPECT_EQ(asPlayed(last->game()), left);
    EXPECT_EQ(errors, "corvalund: skipping " + inUse.toStdString() +
                          ": in use by another running copy of Corvalund\n"
                          "corvalund: skipping " +
                          damaged.toStdString() +
                          " line 5: no element \"cmdStrat\" on frmGamestart\n");
}

TEST_F(Sessions, ResumeLastGameWithNoneLeftSetsUpANewGameAndSaysSo) {
    SessionOptions keep;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    keep.resumeLast = true;
    auto session = open(keep);
    ASSERT_TRUE(session);
    EXPECT_EQ(errors, "corvalund: no kept game in " + keep.keptGames.toStdString() +
                          " was started and is not over; a new game is set up\n");
    session->begin();
    QWidget* setup = session->mirror().window(session->game().frmGamestart());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(session->recorder(), nullptr);
    // Started from the desktop, the player sees no standard error: the window says it too.
    QCoreApplication::processEvents();
    auto* box = setup->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), "No game was taken up: no kept game in " +
                                             keep.keptGames.toStdString() +
                                             " was started and is not over. A new game is set up.");
    box->accept();

    // A normal start shows the setup screen alone.
    SessionOptions normal;
    auto plain = open(normal);
    ASSERT_TRUE(plain);
    plain->begin();
    QCoreApplication::processEvents();
    EXPECT_EQ(plain->mirror().window(plain->game().frmGamestart())->findChild<QMessageBox*>(),
              nullptr);
}

// Every Cancel on the setup screen left a kept journal that counted as a game not over.
TEST_F(Sessions, AGameThatNeverGotPastItsSetupScreenIsNotKept) {
    SessionOptions keep;
    keep.keepGames = true;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    for (const bool cancel : {true, false}) {
        auto session = open(keep);
        ASSERT_TRUE(session);
        session->begin();
        pass(*session, 900);
        type(session->game(), session->game().frmGamestart().txtRuler, "Aldric");
        if (cancel) {
            session->game().input().click(session->game().frmGamestart().cmdCancel);
        } else {
            session->endByRequest();  // a signal, or the desktop logging out
        }
        EXPECT_TRUE(session->game().ended());
        EXPECT_EQ(QDir(keep.keptGames).entryList(QDir::Files | QDir::Hidden), QStringList())
            << (cancel ? "Cancel" : "a signal");
    }
}

// Copies started in the same second took the same name, and all but the first were refused
// as "in use by another running copy".
TEST_F(Sessions, KeptGamesStartedInTheSameSecondEachGetAName) {
    SessionOptions keep;
    keep.keepGames = true;
    keep.keptGames = dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(keep.keptGames));
    // Another copy has locked the name of this second (and of the next few, so that a slow
    // start still meets a locked name) but not yet made it. The seconds are counted from one
    // reading of the clock: a second that ticked between two readings left a gap.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<std::unique_ptr<QLockFile>> others;
    for (int later = 0; later < 5; ++later) {
        const QString stamp = now.addSecs(later).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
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

// A replay given up between its lines (Cancel in the progress dialog, or a signal) leaves the
// journal as it was and unlocked, and says so; the game is then taken up whole.
TEST_F(Sessions, AReplayGivenUpLeavesTheJournalAsItWasAndUnlocked) {
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/started.cvs"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string before = contents(path);
    SessionOptions resume;
    resume.resume = path;
    int asked = 0;
    resume.stopReplay = [&asked] { return ++asked == 6; };
    std::ostringstream err;
    bool givenUp = false;
    EXPECT_FALSE(Session::open(
        resume, Settings{}, err, [] { return std::int64_t{0}; }, &givenUp));
    EXPECT_TRUE(givenUp);
    EXPECT_NE(err.str().find("not taken up, its replay was stopped at line 6"), std::string::npos)
        << err.str();
    EXPECT_EQ(contents(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
    auto again = resuming(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->game().frmMain1().lblGold.text(), "6000");
}

// Opening a finished game appended to its journal, and an open finished game grew by a line
// every 8 s.
TEST_F(Sessions, AFinishedGameStaysAsItIs) {
    const QString path = dir.filePath(QStringLiteral("over.cvs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/over.cvs"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string before = contents(path);
    {
        auto session = resuming(path);
        ASSERT_TRUE(session);
        session->begin();
        EXPECT_EQ(session->game().frmMain1().lblRemaining.text(), "Game Over.");
        // The player coming back to it hears that it is over, once.
        QCoreApplication::processEvents();
        QString said;
        for (QObject* o :
             session->mirror().window(session->game().frmMain1())->findChildren<QObject*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
            if (iface != nullptr && iface->role() == QAccessible::Notification) {
                said = iface->text(QAccessible::Name);
            }
        }
        EXPECT_EQ(said, QStringLiteral("Game Over."));
        pass(*session, 30'000);
        session->game().input().click(session->game().frmMain1().lblOverview);
        session->endByRequest();
    }
    EXPECT_EQ(contents(path), before);

    // A game that ends while it is recorded: its journal says so, and the time after it is not
    // written.
    const QString live = dir.filePath(QStringLiteral("live.cvs"));
    auto session = recording(live);
    ASSERT_TRUE(session);
    Corvalund& game = session->game();
    type(game, game.frmGamestart().txtRuler, "Ann");
    type(game, game.frmGamestart().txtRealm, "Vale");
    game.input().select(game.frmGamestart().cmdDay, 0);
    game.input().click(game.frmGamestart().cmdStart);
    pass(*session, 1'500);
    ASSERT_TRUE(game.over());
    const std::string ended = contents(live);
    EXPECT_TRUE(ended.ends_with("wait 1000ms\n# Game Over.\n")) << ended;
    pass(*session, 20'000);
    session->endByRequest();
    EXPECT_EQ(contents(live), ended);

    // Nor the time before a Quit that is itself not kept.
    const QString quit = dir.filePath(QStringLiteral("quit.cvs"));
    auto quitting = recording(quit);
    ASSERT_TRUE(quitting);
    Corvalund& played = quitting->game();
    type(played, played.frmGamestart().txtRuler, "Ann");
    type(played, played.frmGamestart().txtRealm, "Vale");
    played.input().select(played.frmGamestart().cmdDay, 0);
    played.input().click(played.frmGamestart().cmdStart);
    pass(*quitting, 1'500);
    ASSERT_TRUE(played.over());
    const std::string over = contents(quit);
    pass(*quitting, 19'250);
    played.input().click(played.frmMain1().lblQuit);
    EXPECT_EQ(contents(quit), over);
}

TEST_F(Sessions, AJournalTakenAwayWhileTheGameRunsIsWrittenAnew) {
    struct Fault {
        const char* what;
        std::function<void(const QString&)> apply;
    };
    const Fault faults[] = {
        {"was removed", [](const QString& path) { QFile::remove(path); }},
        // The folder is made again, and no word of Qt's about the lock file that went with it.
        {"was removed with its folder",
         [](const QString& path) {
             ASSERT_TRUE(QFileInfo(path).absoluteDir().removeRecursively());
         }},
        {"was replaced by another file",
         [](const QString& path) {
             QFile other(path + QStringLiteral(".other"));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("journal 1\nseed 3\n");
             other.close();
             ASSERT_TRUE(std::rename(QFile::encodeName(other.fileName()).constData(),
                                     QFile::encodeName(path).constData()) == 0);
         }},
        {"was cut short",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.resize(0));
         }},
    };
    for (const Fault& fault : faults) {
        const QString folder = dir.filePath(QString::fromLatin1(fault.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/realm.cvs");
        std::string left;
        {
            auto first = recording(path);
            ASSERT_TRUE(first);
            play(*this, *first);
            fault.apply(path);
            testing::internal::CaptureStderr();
            pass(*first, 3'000);
            first->game().input().click(first->game().frmMain1().lblOverview);
            pass(*first, 1'500);
            left = asPlayed(first->game());
            first->endByRequest();
            first.reset();
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "corvalund: the journal " + path.toStdString() + " " + fault.what +
                          " while the game ran; it is written anew from the game's own copy\n");
        }
        auto again = resuming(path);
        ASSERT_TRUE(again) << fault.what;
        EXPECT_EQ(asPlayed(again->game()), left) << fault.what;
    }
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
