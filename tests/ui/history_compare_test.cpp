// The History window with another game beside it: its lines, readout, table and title, and a
// journal that cannot be compared.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPen>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "journal/kept_games.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"
#include "tests/ui/history_played.h"
#include "tests/ui/kept_games_probe.h"
#include "ui/history/chart_lines.h"
#include "ui/history/chart_page.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"
#include "ui/history/time_view.h"
#include "ui/kept_games/kept_games_window.h"

namespace corvalund::ui::history {
namespace {

using played::button;
using played::column;
using played::PlayedGame;
using played::samplePoints;
using played::Window;

// Another game on the same game time: its lines dashed and named after its ruler, its figures
// in the readout and the table, its name in the title.
TEST(HistoryWindow, ComparesWithAnotherGame) {
    PlayedGame game;
    testing::GameFixture rival;
    auto other = std::make_unique<chronicle::History>(rival.game, rival.clock);
    rival.game.frmGamestart().cmdDay.select("0");
    rival.game.frmGamestart().cmdHour.select("3");
    rival.startGame("Bea", "Lorn");
    rival.wait(7200);
    const chronicle::History& theirs = *other;
    Window w(*game.history);
    w.window.compareWith(std::move(other));
    EXPECT_EQ(w.window.windowTitle(),
              "Corvalund History: <b>Ann</b> of Vale & Co, compared with Bea of Lorn");
    FigureChart& gold = w.chart(0);
    ASSERT_EQ(gold.seriesCount(), 4U);
    EXPECT_EQ(gold.series(2)->name(), "Gold (Bea of Lorn)");
    EXPECT_TRUE(gold.compared(2));
    EXPECT_EQ(&gold.historyOf(2), &theirs);
    EXPECT_EQ(gold.series(2)->pen().style(), Qt::DashLine);
    EXPECT_EQ(gold.series(2)->pen().color(), gold.series(0)->pen().color());
    EXPECT_EQ(w.window.legendEntry(0, 2)->text(), "Gold (Bea of Lorn)");
    // Their game went on longer: the whole game is the longer one.
    EXPECT_EQ(w.window.timeView().span().to, theirs.sampleMs(theirs.sampleCount() - 1));
    EXPECT_EQ(samplePoints(*gold.series(2)).size(), static_cast<qsizetype>(theirs.sampleCount()));
    EXPECT_TRUE(gold.accessibleDescription().contains("gold (bea of lorn) from 5000 to"));

    const QPointF at = gold.chart()->mapToPosition({3030, 6000}, gold.series(0));
    QTest::mouseMove(gold.viewport(), gold.mapFromScene(gold.chart()->mapToScene(at)));
    EXPECT_TRUE(w.window.readout()->text().contains(", Gold (Bea of Lorn) "))
        << w.window.readout()->text().toStdString();
    EXPECT_TRUE(w.window.chartPage().owned()->text().contains("; Bea of Lorn: "));

    const QAbstractItemModel& table = *w.window.table()->model();
    const int figures = static_cast<int>(chronicle::columns().size());
    ASSERT_EQ(table.columnCount(), 2 + 2 * figures);
    EXPECT_EQ(table.headerData(2 + figures, Qt::Horizontal), "Gold (Bea of Lorn)");
    // Row 10 is this game's sample at ten minutes: theirs at that time beside it.
    const auto s = sampleAt(theirs, 600'000);
    ASSERT_TRUE(s);
    EXPECT_EQ(table.index(10, 2 + figures).data().toString().toStdString(),
              NumText(theirs.value(*s, column("gold"))));
}

// A file picked with Compare with... that is no journal is refused as a resume refuses it, and
// the window stays as it was.
TEST(HistoryWindow, AJournalThatCannotBeComparedIsSaid) {
    PlayedGame game;
    Window w(*game.history);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.cvs");
    QFile notes(path);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list\n");
    notes.close();
    w.window.askJournal = [&path] { return path; };
    QString said;
    QTimer::singleShot(0, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    button(w.window, "Compare &with…")->click();
    EXPECT_TRUE(said.startsWith(path + " cannot be compared: ")) << said.toStdString();
    EXPECT_EQ(w.chart(0).seriesCount(), 2U);
    EXPECT_EQ(w.window.windowTitle(), "Corvalund History: <b>Ann</b> of Vale & Co");
}

// Compare with... picks from the kept games, listed with their rulers: the list in its
// picking form (Compare in place of Resume, History and Remove) closes with the game chosen.
TEST(HistoryWindow, CompareWithPicksAKeptGame) {
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString folder = journal::keptGamesFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/2026-12-21_10-00-00.cvs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/over.cvs"), kept));
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    PlayedGame game;
    HistoryWindow fresh(*game.history, QStringLiteral("History"));  // its own way of asking
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, [&buttons, &title] {
        auto* picker =
            qobject_cast<kept_games::KeptGamesWindow*>(QApplication::activeModalWidget());
        if (picker == nullptr) {
            if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();  // some other question: no game picked
            }
            return;
        }
        title = picker->windowTitle();
        for (const QPushButton* b : picker->findChildren<QPushButton*>()) {
            if (!b->isHidden()) {
                buttons << b->text();
            }
        }
        kept_games::KeptGamesWindowProbe::waitForFigures(*picker);
        picker->list()->setCurrentItem(picker->list()->topLevelItem(0));
        kept_games::KeptGamesWindowProbe::compareButton(*picker).click();
    });
    button(fresh, "Compare &with…")->click();
    qputenv("XDG_DATA_HOME", before);
    EXPECT_EQ(title, "Compare with a kept game");
    EXPECT_TRUE(buttons.contains("&Compare")) << buttons.join(' ').toStdString();
    EXPECT_FALSE(buttons.contains("&Resume") || buttons.contains("&History") ||
                 buttons.contains("Re&move"))
        << buttons.join(' ').toStdString();
    ASSERT_EQ(fresh.charts().front()->seriesCount(), 4U);  // this game's and the kept one's
    EXPECT_EQ(fresh.windowTitle(),
              "Corvalund History: <b>Ann</b> of Vale & Co, compared with Al of Ves");
}

}  // namespace
}  // namespace corvalund::ui::history
