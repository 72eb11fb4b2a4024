// Ctrl+H in the main window of a game in the real window (offscreen): the History window of
// that game, one window however often it is asked for, following the game past Game Over.
#include <QApplication>
#include <QLineSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

#include "chronicle/history.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/ui/window_game.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"
#include "ui/history/time_view.h"
#include "ui/mirror.h"

namespace corvalund {
namespace {

void type(Game& game, TextBox& box, std::string_view text) {
    for (const char c : text) {
        game.input().typeChar(box, static_cast<unsigned char>(c));
    }
}

TEST(HistoryKey, CtrlHShowsTheGamesHistoryWhichFollowsItPastGameOver) {
    QTemporaryDir dir;
    WindowGame w(dir.filePath(QStringLiteral("game.cvj")));
    Corvalund& game = w.game();
    FrmGamestart& setup = game.frmGamestart();
    type(game, setup.txtRuler, "Aldric");
    type(game, setup.txtRealm, "Vessany");
    game.input().select(setup.cmdDay, 0);
    game.input().select(setup.cmdHour, 1);
    game.input().click(setup.cmdStart);
    w.letTimePass(600'000);
    ASSERT_EQ(w.session->historyWindow(), nullptr);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* main = w.session->mirror().window(game.frmMain1());
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_H, Qt::ControlModifier);
    ui::history::HistoryWindow* window = w.session->historyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Corvalund History: Aldric of Vessany");
    const chronicle::History& history = w.session->history();
    EXPECT_EQ(history.sampleCount(), 11U);  // a minute's from Start on
    // A point a sample, and the foot of each step between them.
    const auto drawnSamples = [window] {
        const QList<QPointF> points = window->charts().front()->series(0)->points();
        QList<double> times;
        for (const QPointF& p : points) {
            if (times.isEmpty() || times.back() != p.x()) {
                times.append(p.x());
            }
        }
        return times.size();
    };
    EXPECT_EQ(drawnSamples(), 11);

    // As the game goes on, and once it is over.
    w.letTimePass(2 * 3'600'000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(game.over());
    EXPECT_EQ(drawnSamples(), static_cast<qsizetype>(history.sampleCount()));
    EXPECT_EQ(window->table()->model()->rowCount(), static_cast<int>(history.sampleCount()));
    EXPECT_EQ(window->timeView().span().to, 3'601'000);  // to Game Over, on the tick after

    // Asked for again: the same window.
    window->hide();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(w.session->historyWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace corvalund
