// The Kept Games window: every kept game, the one played last first, with the figures its
// replay reaches and its state; Remove puts a game in the desktop's trash.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/corvalund.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/ui/kept_games_probe.h"
#include "ui/history/history_window.h"
#include "ui/kept_games/kept_games_window.h"
#include "ui/session.h"

namespace corvalund::ui {
namespace {

using kept_games::KeptGamesWindow;
using Probe = kept_games::KeptGamesWindowProbe;

// Builds a folder of four journals and checks how the window orders, describes and removes them.
// One is recorded by a live session and three are copied fixtures, one of which a second session
// holds open so that it shows as in use. The rows follow the files' modification times, which
// setLastPlayed writes; they must be set once the files are complete and before the window is
// built. Replayed figures may be read only after waitForFigures.
void setLastPlayed(const QString& path, int secondsAgo) {
    QFile file(path);
    // Setting a file's time needs it open, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
}

TEST(KeptGames, TheListShowsEachGameAsItsReplayLeavesIt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::int64_t realMs = 0;
    std::map<std::string, std::string> played;
    const QString game = folder + QStringLiteral("/2026-12-20_10-00-00.cvs");
    {
        SessionOptions options;
        options.record = game;
        std::ostringstream err;
        auto session = Session::open(options, Settings{}, err, [&realMs] { return realMs; });
        ASSERT_TRUE(session) << err.str();
        session->begin();
        Corvalund& g = session->game();
        for (const char c : std::string("Aldric")) {
            g.input().typeChar(g.frmGamestart().txtRuler, static_cast<unsigned char>(c));
        }
        for (const char c : std::string("Vessany")) {
            g.input().typeChar(g.frmGamestart().txtRealm, static_cast<unsigned char>(c));
        }
        g.input().click(g.frmGamestart().cmdStart);
        realMs += 75'000;
        session->clock().catchUp();
        played = {{"gold", g.frmMain1().lblGold.text()},
                  {"left", g.frmMain1().lblRemaining.text()},
                  {"difficulty", g.frmCorvalund().lblDifficulty.text()}};
        session->endByRequest();
    }
    const QString over = folder + QStringLiteral("/2026-12-21_10-00-00.cvs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/over.cvs"), over));
    const QString damaged = folder + QStringLiteral("/2026-12-22_10-00-00.cvs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/unknown_element.cvs"), damaged));
    const QString inUse = folder + QStringLiteral("/2026-12-23_10-00-00.cvs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/started.cvs"), inUse));
    for (const QString& path : {over, damaged, inUse}) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    setLastPlayed(game, 10);
    setLastPlayed(over, 40);
    setLastPlayed(damaged, 30);
    setLastPlayed(inUse, 20);
    SessionOptions resume;
    resume.resume = inUse;
    std::ostringstream err;
    auto other = Session::open(resume, Settings{}, err, [] { return std::int64_t{0}; });
    ASSERT_TRUE(other) << err.str();
    setLastPlayed(inUse, 20);

    KeptGamesWindow window(folder);
    QTreeWidget& list = *window.list();
    ASSERT_EQ(list.topLevelItemCount(), 4);
    Probe::waitForFigures(window);
    struct Row {
        QString path;
        const char* state;
    };
    const Row rows[] = {{game, "running"}, {inUse, "in use"}, {damaged, "damaged"}, {over, "over"}};
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        EXPECT_EQ(window.pathOf(row), rows[i].path) << i;
        EXPECT_EQ(row.text(KeptGamesWindow::State).toStdString(), rows[i].state) << i;
    }
    const QTreeWidgetItem& first = *list.topLevelItem(0);
    EXPECT_EQ(first.text(KeptGamesWindow::Ruler), QStringLiteral("Aldric"));
    EXPECT_EQ(first.text(KeptGamesWindow::Realm), QStringLiteral("Vessany"));
    EXPECT_EQ(first.text(KeptGamesWindow::Gold).toStdString(), played["gold"]);
    EXPECT_EQ(first.text(KeptGamesWindow::TimeLeft).toStdString(), played["left"]);
    EXPECT_EQ(first.text(KeptGamesWindow::Difficulty).toStdString(), played["difficulty"]);
    EXPECT_EQ(list.topLevelItem(3)->text(KeptGamesWindow::TimeLeft), QStringLiteral("Game Over."));
    EXPECT_NE(
        list.topLevelItem(2)->toolTip(KeptGamesWindow::State).indexOf(QStringLiteral("cmdStrat")),
        -1);

    // Resume is for a game that can be taken up; an in-use one is not removed.
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_FALSE(Probe::resumeButton(window).isEnabled());
    EXPECT_FALSE(Probe::removeButton(window).isEnabled());
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_TRUE(Probe::resumeButton(window).isEnabled());
    EXPECT_TRUE(Probe::historyButton(window).isEnabled());
    list.setCurrentItem(list.topLevelItem(2));
    EXPECT_FALSE(Probe::watchButton(window).isEnabled());

    // Remove, into a trash of the test's own.
    const QString trash = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(trash));
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(trash));
    std::string asked;
    window.confirm = [&asked](const QString& question) {
        asked = question.toStdString();
        return true;
    };
    list.setCurrentItem(list.topLevelItem(2));
    window.removeChosen();
    qputenv("XDG_DATA_HOME", before);
    EXPECT_NE(asked.find("to the trash"), std::string::npos) << asked;
    EXPECT_FALSE(QFile::exists(damaged));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/Trash/files/2026-12-22_10-00-00.cvs")));
    EXPECT_TRUE(list.topLevelItem(2)->isHidden());

    // Watch only reads the journal: a game another copy plays is watched as it stands.
    list.setCurrentItem(list.topLevelItem(1));
    ASSERT_TRUE(Probe::watchButton(window).isEnabled());
    QString watched;
    window.onWatch = [&watched](const QString& path) { watched = path; };
    Probe::watchButton(window).click();
    EXPECT_EQ(watched, inUse);
    EXPECT_FALSE(window.isVisible());
}

// Asked the size of a cell: what a list measures its columns by.
class CountingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++asked;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable long asked = 0;
};

// A thousand games took a minute to fill: every bunch of figures measured every row again, and
// the replays took every thread of the pool Qt's painting shares its work out on, so the list
// drew nothing until they were done. A row's figures now widen the columns by that row alone,
// and the replays run on threads of the window's own.
TEST(KeptGames, FiguresComingInMeasureOnlyTheirOwnRows) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(folder));
    constexpr int kGames = 150;
    const QDateTime first = QDateTime::currentDateTime().addDays(-1);
    for (int g = 0; g < kGames; ++g) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/started.cvs"),
                                journal::keptGameName(folder, first.addSecs(g), 1)));
    }
    KeptGamesWindow window(folder);
    QTreeWidget& list = *window.list();
    auto* delegate = new CountingDelegate(&list);
    list.setItemDelegate(delegate);
    Probe::startFigures(window);
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    const auto filled = [&list] {
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            if (list.topLevelItem(i)->text(KeptGamesWindow::State) != QStringLiteral("running")) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(filled, 30'000));
    QCoreApplication::processEvents();
    EXPECT_LT(delegate->asked, kGames) << "the whole list was measured as figures came in";
    // Every figure fits its column.
    const QTreeWidgetItem& row = *list.topLevelItem(0);
    for (const int column : {KeptGamesWindow::Ruler, KeptGamesWindow::Gold,
                             KeptGamesWindow::TimeLeft, KeptGamesWindow::State}) {
        EXPECT_GE(list.header()->sectionSize(column),
                  list.fontMetrics().horizontalAdvance(row.text(column)))
            << column;
    }
}

// Escape and Ctrl+W close a History window alone: one opened from the Kept Games window is a
// window of its own there, not one shut off behind it (whose Escape closed the list and ended
// the program); and Ctrl+W closes the list too.
TEST(KeptGames, EscapeAndCtrlWCloseTheWindowTheyAreTypedIn) {
    QTemporaryDir dir;
    const QString over = dir.filePath(QStringLiteral("2026-12-21_10-00-00.cvs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/over.cvs"), over));
    QFile::setPermissions(over, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    KeptGamesWindow window(dir.path());
    window.show();
    Probe::waitForFigures(window);
    window.list()->setCurrentItem(window.list()->topLevelItem(0));
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        window.showHistoryOfChosen();
        QPointer<history::HistoryWindow> shown = window.findChild<history::HistoryWindow*>();
        ASSERT_FALSE(shown.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return QApplication::activeWindow() == shown; }));
        QTest::keySequence(shown.data(), keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << keys.toString().toStdString();
        EXPECT_TRUE(window.isVisible()) << keys.toString().toStdString();
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace corvalund::ui
