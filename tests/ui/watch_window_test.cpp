// A kept game watched in the window: it opens at the moment asked, takes no order from the
// player (and says so once), its transport controls are named, jumps both ways show the game of
// that moment, and Play from here writes a new kept game, the original left byte for byte.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QFile>
#include <QMainWindow>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "chronicle/history.h"
#include "foundation/element.h"
#include "game/corvalund.h"
#include "game/realm_figures.h"
#include "journal/kept_summary.h"
#include "journal/watch.h"
#include "script/driver.h"
#include "script/dump.h"
#include "script/moment.h"
#include "tests/ui/kept_games_probe.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"
#include "ui/kept_games/kept_games_window.h"
#include "ui/mirror.h"
#include "ui/session.h"
#include "ui/watch/transport.h"
#include "ui/watch/watch_from_here.h"

namespace corvalund::ui {
namespace {

const QString kGame = QStringLiteral(JOURNAL_FIXTURES "/orders_jobs_over.cvs");

QByteArray sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

std::unique_ptr<Session> watching(const QString& at, const QString& kept = {},
                                  const QString& game = kGame) {
    SessionOptions options;
    options.watch = game;
    options.at = at;
    options.keptGames = kept;
    std::ostringstream err;
    auto session = Session::open(options, Settings{}, err);
    EXPECT_NE(session, nullptr) << err.str();
    if (session) {
        session->begin();
    }
    return session;
}

std::string dumped(const Game& game) {
    std::string out;
    script::dumpGame(game, out);
    return out;
}

TEST(WatchWindow, OpensAtTheMomentAndTakesNoOrder) {
    const QByteArray before = sha256(kGame);
    auto session = watching(QStringLiteral("100"));
    ASSERT_NE(session, nullptr);
    Corvalund& game = session->game();
    // Two homes for 2000 and two Farms for 20000 out of 25000, and the income since.
    EXPECT_EQ(readFigures(game).gold, 4000);
    EXPECT_EQ(readFigures(game).timeLeft, 3500);
    auto* main = qobject_cast<QMainWindow*>(session->mirror().window(*game.mainWindow()));
    ASSERT_NE(main, nullptr);

    // Every transport control has a name, and every button a key in its tool tip.
    int buttons = 0;
    for (QToolBar* bar : main->findChildren<QToolBar*>()) {
        for (QWidget* w : bar->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QToolButton*>(w);
            if (button != nullptr && button->defaultAction() != nullptr) {
                ++buttons;
                EXPECT_FALSE(w->accessibleName().isEmpty());
                EXPECT_TRUE(w->toolTip().contains(QStringLiteral("Ctrl+")))
                    << w->toolTip().toStdString();
            }
        }
    }
    EXPECT_GE(buttons, 11);
    ASSERT_NE(main->findChild<QSlider*>(), nullptr);
    EXPECT_EQ(main->findChild<QSlider*>()->accessibleName(), QStringLiteral("Timeline"));

    // An order typed and clicked changes no field, and says once what this is.
    const std::string shown = dumped(game);
    game.input().click(*game.mainWindow()->find("lblBuildings"));
    Element* homes = game.ref("frmBuildingsc").find("txtHomes");
    game.input().typeChar(static_cast<TextBox&>(*homes), U'5');
    EXPECT_EQ(script::dumpDifference(dumped(game), shown), "");
    EXPECT_NE(session->transport()->status().indexOf(QStringLiteral("recording")), -1);
    EXPECT_NE(session->transport()->status().indexOf(QStringLiteral("Play from here")), -1);
    // A signal or the desktop's logging out ends the program, once.
    int ended = 0;
    session->onEnded = [&ended] { ++ended; };
    session->endByRequest();
    session->endByRequest();
    EXPECT_EQ(ended, 1);
    session.reset();
    EXPECT_EQ(sha256(kGame), before);
}

TEST(WatchWindow, JumpsShowTheGameOfTheMomentBothWays) {
    auto session = watching(QStringLiteral("end"));
    ASSERT_NE(session, nullptr);
    watch::Transport& transport = *session->transport();
    journal::Watch& watch = *session->watched();
    Corvalund& game = session->game();
    EXPECT_TRUE(game.over());
    // To the refusal, back to the first order, on a minute: the same dumps as a watch opened there.
    transport.jumpTo(watch.clockOf(187'000));
    const std::string atRefusal = dumped(game);
    transport.jumpTo(watch.clockOf(2'000));
    EXPECT_FALSE(game.over());
    EXPECT_EQ(readFigures(game).gold, 23000);
    transport.stepEvent(1);
    EXPECT_EQ(game.events().gameMs(), 7'000);
    transport.jumpTo(watch.now() + 60'000);
    EXPECT_EQ(game.events().gameMs(), 67'000);
    {
        auto other = watching(QStringLiteral("187"));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(script::dumpDifference(dumped(other->game()), atRefusal), "");
    }
    // The setup screen, before Start, and back into the game.
    transport.jumpTo(0);
    EXPECT_NE(game.loaded(kGamestart), nullptr);
    EXPECT_EQ(game.mainWindow(), nullptr);
    transport.jumpTo(watch.endMs());
    EXPECT_TRUE(game.over());
    EXPECT_NE(transport.bar(), nullptr);
}

TEST(WatchWindow, PlayFromHereWritesANewKeptGame) {
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    const QByteArray before = sha256(kGame);
    auto session = watching(QStringLiteral("100"), kept.path());
    ASSERT_NE(session, nullptr);
    std::string error;
    const QString path = session->playFromHere(error);
    ASSERT_FALSE(path.isEmpty()) << error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_TRUE(text.starts_with(session->watched()->journalHere()));
    EXPECT_NE(text.find("# from orders_jobs_over.cvs at Day 0, 00:01:40"), std::string::npos);
    EXPECT_EQ(sha256(kGame), before);
    session.reset();

    // Played on from there (its lines after the note), and taken up again from a moment of its
    // own: each names its own original in the Kept Games window. A name with a line feed in it
    // stays on its note's line.
    {
        SessionOptions resume;
        resume.resume = path;
        std::ostringstream err;
        std::int64_t realMs = 0;
        auto played = Session::open(resume, Settings{}, err, [&realMs] { return realMs; });
        ASSERT_NE(played, nullptr) << err.str();
        played->begin();
        realMs += 30'000;
        played->clock().catchUp();
        played->endByRequest();
    }
    const QString odd = kept.filePath(QStringLiteral("odd\nname.cvs"));
    ASSERT_TRUE(QFile::copy(path, odd));
    QFile::setPermissions(odd, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto again = watching(QStringLiteral("2m"), kept.path(), odd);
    ASSERT_NE(again, nullptr);
    const QString second = again->playFromHere(error);
    ASSERT_FALSE(second.isEmpty()) << error;
    again.reset();
    const journal::KeptSummary first = journal::summarizeKept(path);
    EXPECT_EQ(first.state, journal::KeptSummary::State::Running) << first.why;
    EXPECT_EQ(first.from, "from orders_jobs_over.cvs at Day 0, 00:01:40");
    const journal::KeptSummary next = journal::summarizeKept(second);
    EXPECT_EQ(next.state, journal::KeptSummary::State::Running) << next.why;
    EXPECT_EQ(next.from, "from odd\\nname.cvs at Day 0, 00:02:00");
    EXPECT_EQ(journal::summarizeKept(QString(kGame)).from, "");

    kept_games::KeptGamesWindow window(kept.path());
    kept_games::KeptGamesWindowProbe::waitForFigures(window);
    QStringList origins;
    for (int i = 0; i < window.list()->topLevelItemCount(); ++i) {
        origins << window.list()->topLevelItem(i)->text(kept_games::KeptGamesWindow::Origin);
    }
    EXPECT_TRUE(origins.contains(QStringLiteral("from orders_jobs_over.cvs at Day 0, 00:01:40")))
        << origins.join(QLatin1Char('|')).toStdString();
}

// What the announcement says now, as a screen reader reads it.
QString lastSaid(QWidget& window) {
    QCoreApplication::processEvents();
    for (QObject* o : window.findChildren<QObject*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
        if (iface != nullptr && iface->role() == QAccessible::Notification) {
            return iface->text(QAccessible::Name);
        }
    }
    return {};
}

// Played at up to 100 times, the orders and jobs that pass are told as the game told them; at
// 1000 times only the moment and how many passed.
TEST(WatchWindow, PlayingTellsEventsUpTo100TimesAndCountsThemFaster) {
    struct Case {
        int speed;
        std::int64_t realMs;
        bool told;
    };
    for (const Case c : {Case{10, 1000, true}, Case{100, 100, true}, Case{1000, 1000, false}}) {
        auto session = watching(QStringLiteral("1"));
        ASSERT_NE(session, nullptr);
        watch::Transport& transport = *session->transport();
        const journal::Watch& watch = *session->watched();
        const auto index =
            std::find(std::begin(watch::kSpeeds), std::end(watch::kSpeeds), c.speed) -
            std::begin(watch::kSpeeds);
        transport.setSpeed(static_cast<int>(index));
        QWidget& main = *session->mirror().window(*session->game().mainWindow());
        const std::int64_t from = watch.now();
        transport.playFor(c.realMs);
        const QString said = lastSaid(main);
        // Both orders are within the first ten seconds of play.
        const bool homes = said.contains(QStringLiteral("Homes: 2 bought for 2000 gold"));
        const bool farms = said.contains(QStringLiteral("Farm"));
        EXPECT_EQ(homes && farms, c.told) << c.speed << ": " << said.toStdString();
        if (!c.told) {
            const auto passed = std::count_if(
                watch.marks().begin(), watch.marks().end(), [&](const journal::Mark& m) {
                    return m.clockMs > from && m.clockMs <= watch.now();
                });
            EXPECT_GT(passed, 2);
            EXPECT_TRUE(said.contains(
                QString::fromStdString(script::momentText(session->game().events().gameMs()))))
                << said.toStdString();
            EXPECT_TRUE(said.endsWith(QStringLiteral("; %1 events passed").arg(passed)))
                << said.toStdString();
        }
    }
}

// A journal cut by the driver's --until is taken up by the window at its moment, as the
// watched game shows that moment: mid-job, with the refusal's box open, and after Game Over.
TEST(WatchWindow, AJournalCutIsTakenUpAtItsMoment) {
    QFile original(kGame);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const std::string text = original.readAll().toStdString();
    QTemporaryDir dir;
    for (const char* moment : {"100", "188", "end"}) {
        std::istringstream in(text);
        std::ostringstream cut;
        std::ostringstream err;
        ASSERT_EQ(script::until(in, moment, cut, err, Settings{}), 0) << err.str();
        const QString path = dir.filePath(QStringLiteral("cut-%1.cvs").arg(moment));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cut.str().data(), static_cast<qint64>(cut.str().size()));
        file.close();

        auto watched = watching(QString::fromLatin1(moment));
        ASSERT_NE(watched, nullptr);
        SessionOptions options;
        options.resume = path;
        auto resumed = Session::open(options, Settings{}, err, [] { return std::int64_t{0}; });
        ASSERT_NE(resumed, nullptr) << err.str();
        resumed->begin();
        EXPECT_EQ(resumed->game().events().gameMs(), watched->game().events().gameMs()) << moment;
        EXPECT_EQ(resumed->game().over(), std::string_view(moment) == "end") << moment;
        EXPECT_EQ(resumed->game().messageBoxOpen(), watched->game().messageBoxOpen()) << moment;
        EXPECT_EQ(readFigures(resumed->game()).gold, readFigures(watched->game()).gold) << moment;
        EXPECT_EQ(readFigures(resumed->game()).timeLeft, readFigures(watched->game()).timeLeft)
            << moment;
        resumed->endByRequest();
    }
}

// "Watch from here" on a row of the History window: in a watched game the game goes to the
// row's moment; from any other window a program of its own is started at it, to the ms.
TEST(WatchWindow, WatchFromHereOnAHistoryRow) {
    EXPECT_EQ(watch::watchArguments(QStringLiteral("j.cvs"), 187'500),
              QStringList({QStringLiteral("--watch"), QStringLiteral("j.cvs"),
                           QStringLiteral("--at"), QStringLiteral("187500ms")}));
    EXPECT_EQ(watch::watchArguments(QStringLiteral("j.cvs")),
              QStringList({QStringLiteral("--watch"), QStringLiteral("j.cvs")}));
    EXPECT_EQ(script::parseMoment("187500ms")->gameMs, 187'500);

    auto session = watching(QStringLiteral("end"));
    ASSERT_NE(session, nullptr);
    session->showHistory();
    QTableView& table = *session->historyWindow()->table();
    QAction* action = nullptr;
    for (QAction* a : table.actions()) {
        if (a->text() == QStringLiteral("&Watch from here")) {
            action = a;
        }
    }
    ASSERT_NE(action, nullptr);
    const chronicle::History& history = session->history();
    Corvalund& game = session->game();
    // Back to an early row, then forward to a later one.
    for (const std::size_t sample : {std::size_t{2}, history.sampleCount() / 2}) {
        table.setCurrentIndex(table.model()->index(static_cast<int>(sample), 0));
        action->trigger();
        EXPECT_EQ(game.events().gameMs(), history.sampleMs(sample)) << sample;
    }

    // A chart's context menu, at the moment under the pointer.
    history::HistoryWindow& window = *session->historyWindow();
    window.tabs()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    history::FigureChart& chart = *window.charts().front();
    QWidget& view = *chart.viewport();
    const QPoint at = chart.mapFrom(&chart, chart.chart()->plotArea().center().toPoint());
    QTest::mouseMove(&view, view.mapFrom(&chart, at));
    const std::optional<std::int64_t> pointed = chart.pointerMs();
    ASSERT_TRUE(pointed.has_value());
    session->transport()->jumpTo(0);
    ASSERT_NE(game.events().gameMs(), *pointed);
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QContextMenuEvent asked(QContextMenuEvent::Mouse, view.mapFrom(&chart, at),
                            view.mapToGlobal(view.mapFrom(&chart, at)));
    QApplication::sendEvent(&view, &asked);
    EXPECT_EQ(game.events().gameMs(), *pointed);
}

}  // namespace
}  // namespace corvalund::ui
