// The History window on a game played on the virtual clock: its charts draw every sample as
// steps and its table holds them, the legend shows and hides lines, the events are marked under
// the charts by kind, the ranges, zoom and pan move every chart and say the span, the window
// fits its screen, follows the game as it goes on, and saves the chart and the driver's CSV.
#include <QApplication>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chronicle/history.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"
#include "tests/journal/mounted.h"
#include "tests/ui/history_played.h"
#include "ui/history/chart_lines.h"
#include "ui/history/chart_page.h"
#include "ui/history/event_marks.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"
#include "ui/history/spoken_notice.h"
#include "ui/history/time_view.h"

namespace corvalund::ui::history {
namespace {

using played::button;
using played::column;
using played::kHour;
using played::PlayedGame;
using played::samplePoints;
using played::Window;

void expectHoldsEverySample(const HistoryWindow& window, const chronicle::History& history) {
    // The charts scrolled out of view draw their lines once seen, or for a picture.
    window.chartPage().drawAll();
    for (const FigureChart* chart : window.charts()) {
        for (std::size_t i = 0; i < chart->seriesCount(); ++i) {
            const QLineSeries& line = *chart->series(i);
            // Steps: from each point the line runs level or straight up or down.
            for (qsizetype p = 1; p < line.count(); ++p) {
                const QPointF a = line.at(p - 1);
                const QPointF b = line.at(p);
                ASSERT_TRUE(a.y() == b.y() || a.x() == b.x())
                    << chart->title().toStdString() << ' ' << p << ": a slope";
            }
            const QList<QPointF> points = samplePoints(line);
            ASSERT_EQ(static_cast<std::size_t>(points.size()), history.sampleCount())
                << chart->title().toStdString() << ' ' << i;
            for (std::size_t s = 0; s < history.sampleCount(); ++s) {
                EXPECT_EQ(points[static_cast<qsizetype>(s)],
                          QPointF(static_cast<double>(history.sampleMs(s)) / 1000,
                                  figureAt(history, s, chart->figure(i))));
            }
        }
    }
    // The table's rows are the CSV's, the time written as game time.
    std::string csv;
    history.writeCsv(csv);
    const QStringList rows = QString::fromStdString(csv).split('\n', Qt::SkipEmptyParts);
    const QAbstractItemModel& table = *window.table()->model();
    ASSERT_EQ(table.rowCount(), rows.size() - 1);
    // The CSV's columns, and the events of each sample's moment last.
    ASSERT_EQ(table.columnCount(), rows.front().count(',') + 2);
    EXPECT_EQ(table.headerData(table.columnCount() - 1, Qt::Horizontal), "Events");
    for (int r = 0; r < table.rowCount(); ++r) {
        const QStringList fields = rows[r + 1].split(',');
        EXPECT_EQ(table.index(r, 0).data().toString().toStdString(),
                  clockText(history.sampleMs(static_cast<std::size_t>(r))));
        for (int c = 1; c < table.columnCount() - 1; ++c) {
            EXPECT_EQ(table.index(r, c).data().toString(), fields[c]) << r << ',' << c;
        }
    }
}

TEST(HistoryWindow, ChartsOneAScaleAndTheTableHoldEverySample) {
    PlayedGame game;
    Window w(*game.history);
    std::vector<QString> titles;
    std::vector<QStringList> names;
    for (const FigureChart* chart : w.window.charts()) {
        titles.push_back(chart->title());
        QStringList seriesNames;
        for (std::size_t i = 0; i < chart->seriesCount(); ++i) {
            seriesNames << chart->series(i)->name();
        }
        names.push_back(seriesNames);
    }
    EXPECT_EQ(titles, (std::vector<QString>{"Gold and mana", "People and jobs",
                                            "Military, miners and gatherers",
                                            "Homes, workplaces and surveyors", "Income", "Research",
                                            "Rating and unemployment", "Mail sent"}));
    EXPECT_EQ(names[0], (QStringList{"Gold", "Mana"}));
    EXPECT_EQ(names[1], (QStringList{"People", "Employed", "Jobless", "Jobs"}));
    EXPECT_EQ(names[2], (QStringList{"Military", "Miners", "Mana gatherers"}));
    EXPECT_EQ(names[3], (QStringList{"Homes", "Workplaces", "Other jobs", "Surveyors"}));
    EXPECT_EQ(names[4], (QStringList{"Gold income", "Tax", "Mining", "Mana income"}));
    EXPECT_GT(game.history->sampleCount(), 100U);
    expectHoldsEverySample(w.window, *game.history);
    // The events read in the table where the chart marks them: ten minutes in, homes.
    const QAbstractItemModel& table = *w.window.table()->model();
    EXPECT_EQ(table.index(10, 0).data(), "0d 00:10:00");
    EXPECT_EQ(table.index(10, table.columnCount() - 1).data(),
              "order Homes: 2 bought for 2000 gold");
    EXPECT_EQ(table.index(11, table.columnCount() - 1).data(), "");
    EXPECT_TRUE(table.index(0, table.columnCount() - 1)
                    .data()
                    .toString()
                    .startsWith("start <b>Ann</b> of Vale & Co begins"));

    // Named and described for a player who does not see it.
    const chronicle::History& h = *game.history;
    const std::size_t last = h.sampleCount() - 1;
    EXPECT_EQ(w.chart(0).accessibleName(), "Gold and mana");
    // The lowest and highest of what is shown, not only where it starts and ends.
    double low = h.value(0, column("gold"));
    double high = low;
    for (std::size_t s = 0; s <= last; ++s) {
        low = std::min(low, h.value(s, column("gold")));
        high = std::max(high, h.value(s, column("gold")));
    }
    EXPECT_EQ(w.chart(0).accessibleDescription().toStdString(),
              "Gold and mana over 1 hour 40 minutes: gold from 5000 to " +
                  NumText(h.value(last, column("gold"))) + ", lowest " + NumText(low) +
                  ", highest " + NumText(high) + "; mana from 5000 to " +
                  NumText(h.value(last, column("mana"))) + ", lowest 5000, highest " +
                  NumText(h.value(last, column("mana"))));
    // The time axis in game days and hours, from its origin, every label whole: as many as
    // fit side by side; every plot's edges where the others' are, once laid out.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    for (const FigureChart* chart : w.window.charts()) {
        auto* axis = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal)[0]);
        ASSERT_NE(axis, nullptr);
        const QStringList labels = axis->categoriesLabels();
        ASSERT_GE(labels.size(), 3);
        EXPECT_EQ(labels.front(), "0d 00:00");
        const QFontMetricsF metrics(axis->labelsFont());
        EXPECT_LE(labels.size() * metrics.horizontalAdvance(labels.back()),
                  chart->chart()->plotArea().width());
        // (Margins are whole pixels.)
        EXPECT_NEAR(chart->chart()->plotArea().left(), w.chart(0).chart()->plotArea().left(), 1);
        EXPECT_NEAR(chart->chart()->plotArea().right(), w.chart(0).chart()->plotArea().right(), 1);
    }
    // The values in digit groups.
    auto* values = qobject_cast<QValueAxis*>(w.chart(0).chart()->axes(Qt::Vertical)[0]);
    EXPECT_TRUE(w.chart(0).chart()->localizeNumbers());
    EXPECT_EQ(w.chart(0).chart()->locale().toString(20000000.0, 'f', 0), "20,000,000");
    EXPECT_EQ(values->labelFormat(), "%.0f");
}

// Gold falls at once when homes are bought: the line goes straight down at that moment, not
// down a slope from the sample before.
TEST(HistoryWindow, AFigureThatChangesInAStepIsDrawnAsOne) {
    PlayedGame game;
    Window w(*game.history);
    const chronicle::History& h = *game.history;
    const QLineSeries& gold = *w.chart(0).series(0);
    const std::size_t bought = 10;  // the sample of the homes, ten minutes in
    ASSERT_EQ(h.sampleMs(bought), 600'000);
    const double before = h.value(bought - 1, column("gold"));
    const double after = h.value(bought, column("gold"));
    ASSERT_LT(after, before);
    const QList<QPointF> points = gold.points();
    const auto at = std::find(points.begin(), points.end(), QPointF(600, before));
    ASSERT_NE(at, points.end()) << "no point at the top of the step";
    ASSERT_NE(at + 1, points.end());
    EXPECT_EQ(*(at + 1), QPointF(600, after));   // and its foot, at the same moment
    EXPECT_EQ(*(at - 1), QPointF(540, before));  // level since the sample before
}

TEST(HistoryWindow, ALegendEntryShowsAndHidesItsLine) {
    PlayedGame game;
    Window w(*game.history);
    FigureChart& gold = w.chart(0);
    const auto* values = qobject_cast<QValueAxis*>(gold.chart()->axes(Qt::Vertical)[0]);
    // Kept to show at the end that bringing both lines back restores the same scale.
    const double withBoth = values->max();

    w.window.legendEntry(0, 0)->click();
    EXPECT_FALSE(gold.series(0)->isVisible());
    EXPECT_TRUE(gold.series(1)->isVisible());
    // The search is case-sensitive: the title's "Gold" stays in the description, and what must go
    // is the "gold from" part of the hidden line.
    EXPECT_FALSE(gold.accessibleDescription().contains("gold"));
    EXPECT_TRUE(gold.accessibleDescription().contains("mana from 5000"));
    w.window.legendEntry(0, 1)->click();
    EXPECT_LE(values->max(), 1);  // the scale fits what is shown: nothing
    w.window.legendEntry(0, 1)->click();

    // By keys too: the entry takes the focus and Space toggles it.
    QCheckBox& entry = *w.window.legendEntry(0, 0);
    entry.setFocus();
    QTest::keyClick(&entry, Qt::Key_Space);
    EXPECT_TRUE(gold.series(0)->isVisible());
    EXPECT_EQ(values->max(), withBoth);
}

TEST(HistoryWindow, ATabPickedByItsKeyTakesTheFocusIntoItsPage) {
    PlayedGame game;
    Window w(*game.history);
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.window.rangeBox()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(w.window.tabs()->currentWidget(), w.window.table());
    EXPECT_EQ(QApplication::focusWidget(), w.window.table());
    EXPECT_EQ(w.window.table()->currentIndex().row(), 0);
    QTest::keyClick(w.window.table(), Qt::Key_Down);  // row by row
    EXPECT_EQ(w.window.table()->currentIndex().row(), 1);
    QTest::keyClick(w.window.table(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &w.chart(0));
    // The readout says what the chart reached shows, its lowest and highest.
    EXPECT_EQ(w.window.readout()->text(), w.chart(0).description());
    EXPECT_TRUE(w.window.readout()->text().contains(", lowest "));
}

TEST(HistoryWindow, RangesZoomAndPanMoveEveryChart) {
    PlayedGame game;
    Window w(*game.history);
    const std::int64_t last = game.history->sampleMs(game.history->sampleCount() - 1);
    const auto shown = [&w](std::size_t chart) {
        auto* time = qobject_cast<QCategoryAxis*>(w.chart(chart).chart()->axes(Qt::Horizontal)[0]);
        return std::pair(std::llround(time->min() * 1000), std::llround(time->max() * 1000));
    };
    EXPECT_EQ(shown(0), std::pair(0LL, static_cast<long long>(last)));

    w.window.rangeBox()->setCurrentIndex(w.window.rangeBox()->findText("The last hour"));
    for (std::size_t c = 0; c < w.window.charts().size(); ++c) {
        EXPECT_EQ(shown(c),
                  std::pair(static_cast<long long>(last - kHour), static_cast<long long>(last)));
    }

    // + narrows by a fifth about the middle, the arrows move by a tenth, Home goes back.
    FigureChart& chart = w.chart(1);
    chart.setFocus();
    QTest::keyClick(&chart, Qt::Key_Plus);
    EXPECT_EQ(shown(0).second - shown(0).first, kHour * 4 / 5);
    const auto zoomed = shown(0);
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_EQ(shown(2).first, zoomed.first - kHour * 4 / 50);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&chart, Qt::Key_Right);  // the third not past the newest sample
    }
    EXPECT_EQ(shown(2).second, last);
    QTest::keyClick(&chart, Qt::Key_Minus);
    QTest::keyClick(&chart, Qt::Key_Minus);
    EXPECT_EQ(shown(0).second - shown(0).first, kHour * 5 / 4);
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_EQ(shown(3),
              std::pair(static_cast<long long>(last - kHour), static_cast<long long>(last)));
    // At every zoom the time labels stand whole side by side, the last one inside the chart.
    for (const FigureChart* c : w.window.charts()) {
        auto* time = qobject_cast<QCategoryAxis*>(c->chart()->axes(Qt::Horizontal)[0]);
        const QFontMetricsF metrics(time->labelsFont());
        const QStringList labels = time->categoriesLabels();
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_LE(labels.size() * metrics.horizontalAdvance(labels.back()),
                  c->chart()->plotArea().width());
        EXPECT_LE(c->chart()->plotArea().right() + metrics.horizontalAdvance(labels.back()) / 2,
                  c->chart()->size().width());
    }
    // Each move says the span now shown.
    EXPECT_EQ(w.window.spanNotice().words(),
              QString::fromStdString("Showing " + clockText(last - kHour) + " to " +
                                     clockText(last) + ", 1 hour"));

    // The wheel zooms about the pointer; a drag pans.
    const QRectF plot = chart.chart()->plotArea();
    const QPoint left = chart.mapFromScene(chart.chart()->mapToScene(plot.topLeft())) +
                        QPoint(1, static_cast<int>(plot.height() / 2));
    QWheelEvent wheel(left, chart.viewport()->mapToGlobal(left), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.viewport(), &wheel);
    EXPECT_LT(shown(0).second - shown(0).first, kHour);
    EXPECT_LT(std::abs(shown(0).first - (last - kHour)), 60'000);  // the left edge stays put
    const auto before = shown(0);
    const QPoint middle = chart.viewport()->rect().center();
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(chart.viewport(), middle - QPoint(static_cast<int>(plot.width() / 4), 0));
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {},
                        middle - QPoint(static_cast<int>(plot.width() / 4), 0));
    EXPECT_GT(shown(0).first, before.first);  // dragged left: later
}

TEST(HistoryWindow, TheValueUnderThePointerAndTheEventsOnTheTimeAxis) {
    PlayedGame game;
    Window w(*game.history);
    FigureChart& gold = w.chart(0);
    const chronicle::History& h = *game.history;
    // The pointer over the chart at about 0d 00:50:30.
    const QPointF at = gold.chart()->mapToPosition({3030, 6000}, gold.series(0));
    const QPoint pointer = gold.mapFromScene(gold.chart()->mapToScene(at));
    QTest::mouseMove(gold.viewport(), pointer);
    ASSERT_TRUE(w.window.readout()->text().startsWith("0d 00:50:"))
        << w.window.readout()->text().toStdString();
    std::size_t s = 0;
    while (s + 1 < h.sampleCount() && h.sampleMs(s + 1) <= 3'000'000) {
        ++s;
    }
    EXPECT_TRUE(w.window.readout()->text().contains(
        QString::fromStdString(": Gold " + NumText(h.value(s, column("gold"))) + ", Mana ")));

    // And what was owned then.
    EXPECT_TRUE(w.window.chartPage().owned()->text().startsWith("Buildings and units at 0d 00:50:"))
        << w.window.chartPage().owned()->text().toStdString();

    // The homes bought at ten minutes: a mark in the lane under the time axis, its text on
    // hover, as text; none over the lines.
    const double lane = gold.lane().center().y();
    ASSERT_GT(gold.lane().top(), gold.chart()->plotArea().bottom());
    const QPoint onMark(static_cast<int>(gold.chart()->mapToPosition({600, 0}, gold.series(0)).x()),
                        static_cast<int>(lane));
    EXPECT_EQ(gold.eventsAt(onMark), "0d 00:10:00 Homes: 2 bought for 2000 gold");
    const QPoint onStart(static_cast<int>(gold.chart()->plotArea().left() + 1),
                         static_cast<int>(lane));
    EXPECT_TRUE(gold.eventsAt(onStart).startsWith("0d 00:00:00 <b>Ann</b> of Vale & Co begins"));
    QHelpEvent help(QEvent::ToolTip, onStart, gold.viewport()->mapToGlobal(onStart));
    QApplication::sendEvent(gold.viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;Ann&lt;/b&gt; of Vale &amp; Co"));
    QToolTip::hideText();
    EXPECT_EQ(gold.eventsAt(pointer), "");  // over the lines
    const QPoint onAxis(onMark.x(), static_cast<int>(gold.chart()->plotArea().bottom() - 2));
    EXPECT_EQ(gold.eventsAt(onAxis), "");

    // The filter hides a kind's marks, in every chart.
    w.window.chartPage().kindEntry(EventKind::Order)->click();
    EXPECT_EQ(gold.eventsAt(onMark), "");
    EXPECT_NE(gold.eventsAt(onStart), "");
    w.window.chartPage().kindEntry(EventKind::Order)->click();
    EXPECT_NE(gold.eventsAt(onMark), "");
}

// Marks closer than they can be told apart go into one that counts them, of the kind most of
// them are; the kinds filtered out are not counted.
TEST(HistoryWindow, NeighbouringMarksMergeIntoACount) {
    const auto event = [](std::int64_t ms, EventKind kind) {
        RealmEvent e = realmEvent(kind);
        e.ms = ms;
        return e;
    };
    const std::vector<RealmEvent> events{
        event(0, EventKind::Start),     event(1000, EventKind::Order),
        event(2000, EventKind::Order),  event(3000, EventKind::Refusal),
        event(50'000, EventKind::Done), event(90'000, EventKind::Order),
    };
    EventFilter filter;
    const auto x = [](std::int64_t ms) { return static_cast<double>(ms) / 1000; };  // a px a second
    struct Case {
        const char* what;
        double apart;
        std::vector<std::size_t> counts;
        std::vector<EventKind> kinds;
    };
    const std::vector<Case> cases{
        {"each apart", 0.5, {1, 1, 1, 1, 1, 1}, {}},
        {"the first four merged",
         10,
         {4, 1, 1},
         {EventKind::Order, EventKind::Done, EventKind::Order}},
        {"all merged", 100, {6}, {EventKind::Order}},
    };
    for (const Case& c : cases) {
        const std::vector<Mark> marks = marksOver(events, filter, 0, 90'000, x, c.apart);
        std::vector<std::size_t> counts;
        std::vector<EventKind> kinds;
        for (const Mark& m : marks) {
            counts.push_back(m.count);
            kinds.push_back(m.kind);
        }
        EXPECT_EQ(counts, c.counts) << c.what;
        if (!c.kinds.empty()) {
            EXPECT_EQ(kinds, c.kinds) << c.what;
        }
    }
    filter.setShown(EventKind::Order, false);
    const std::vector<Mark> marks = marksOver(events, filter, 0, 90'000, x, 10);
    ASSERT_EQ(marks.size(), 2U);
    EXPECT_EQ(marks[0].count, 2U);  // Start and the refusal
    EXPECT_EQ(marksOver(events, filter, 40'000, 60'000, x, 10).size(), 1U);  // the span's only
}

TEST(HistoryWindow, FollowsTheGameAsItGoesOnAndStaysAfterGameOver) {
    PlayedGame game;
    Window w(*game.history);
    const std::size_t before = game.history->sampleCount();
    w.window.rangeBox()->setCurrentIndex(w.window.rangeBox()->findText("The last hour"));
    game.wait(600);
    game.buyHomes("1");
    QCoreApplication::processEvents();
    // Ten more minutes bring at least ten more samples.
    EXPECT_GT(game.history->sampleCount(), before + 9);
    const std::int64_t last = game.history->sampleMs(game.history->sampleCount() - 1);
    EXPECT_EQ(w.window.timeView().span().to, last);  // the last hour slid along
    EXPECT_EQ(w.window.timeView().span().from, last - kHour);
    // Its lines run from the left edge to the newest sample.
    const QLineSeries& gold = *w.chart(0).series(0);
    EXPECT_EQ(gold.at(0).x(), static_cast<double>(last - kHour) / 1000);
    EXPECT_EQ(gold.at(gold.count() - 1).x(), static_cast<double>(last) / 1000);
    // The full comparison needs the whole game in view; with the last hour picked, the lines lack
    // the earlier samples.
    w.window.rangeBox()->setCurrentIndex(w.window.rangeBox()->findText("The whole game"));
    expectHoldsEverySample(w.window, *game.history);

    // Three more hours on top of the 6600 seconds already played are bound to pass the end of a
    // three-hour game.
    game.wait(3 * 3600);  // past Game Over
    EXPECT_TRUE(game.game.over());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.window.isVisible());
    expectHoldsEverySample(w.window, *game.history);
    EXPECT_EQ(game.history->events().back().kind, EventKind::Over);
}

TEST(HistoryWindow, ALongGameDrawsAFewPointsAPixelAndTheSameLine) {
    testing::GameFixture game;
    chronicle::History history(game.game, game.clock);
    game.game.frmGamestart().cmdDay.select("3");
    game.startGame();
    for (int i = 0; i < 2 * 24 * 60; ++i) {
        game.wait(60);
        if (i % 90 == 0) {  // the gold rises with the income and falls with an order
            auto& box = static_cast<TextBox&>(game.game.element("frmBuildingsc", "txtHomes"));
            box.setText("");
            testing::GameFixture::type(box, "1");
            game.game.element("frmBuildingsc", "cmdOrderhomes").click();
        }
    }
    Window w(history);
    w.window.resize(600, 700);
    QCoreApplication::processEvents();
    const FigureChart& chart = w.chart(0);
    const double columns = chart.chart()->plotArea().width();
    const QLineSeries& gold = *chart.series(0);
    const std::size_t g = column("gold");
    EXPECT_GT(history.sampleCount(), static_cast<std::size_t>(4 * columns));
    // A pixel column's lowest and highest (the drawing may be of a plot a little wider).
    EXPECT_LE(gold.count(), static_cast<qsizetype>(2.2 * columns) + 2);
    double low = history.value(0, g);
    double high = low;
    for (std::size_t s = 0; s < history.sampleCount(); ++s) {
        low = std::min(low, history.value(s, g));
        high = std::max(high, history.value(s, g));
    }
    double drawnLow = gold.at(0).y();
    double drawnHigh = drawnLow;
    for (const QPointF& p : gold.points()) {
        drawnLow = std::min(drawnLow, p.y());
        drawnHigh = std::max(drawnHigh, p.y());
    }
    EXPECT_EQ(drawnLow, low);
    EXPECT_EQ(drawnHigh, high);
    EXPECT_EQ(gold.at(0).y(), history.value(0, g));
    EXPECT_EQ(gold.at(gold.count() - 1).y(), history.value(history.sampleCount() - 1, g));

    // Zoomed in to an hour, every sample of it is drawn again.
    w.window.rangeBox()->setCurrentIndex(w.window.rangeBox()->findText("The last hour"));
    EXPECT_EQ(samplePoints(gold).size(), 61);  // a sample a minute, both edges included
}

TEST(HistoryWindow, SavesTheChartAsAPictureAndTheHistoryAsTheDriversCsv) {
    PlayedGame game;
    Window w(*game.history);
    QTemporaryDir dir;
    QString asked;
    w.window.askFile = [&](const QString& caption, const QString& name, const QString&) {
        asked = caption;
        return dir.filePath(name);
    };
    button(w.window, "Save history as C&SV…")->click();
    QFile csv(dir.filePath("history.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    std::string expected;
    game.history->writeCsv(expected);
    EXPECT_EQ(csv.readAll().toStdString(), expected);
    EXPECT_EQ(asked, "Save the history");

    button(w.window, "Save chart as &PNG…")->click();
    const QImage picture(dir.filePath("history.png"), "PNG");
    ASSERT_FALSE(picture.isNull());
    // Every chart, those scrolled out of view too, under a title line.
    const QWidget& grid = *w.window.chartPage().grid();
    EXPECT_GT(picture.height(), grid.height());
    EXPECT_EQ(picture.width(), grid.width());
    EXPECT_GE(grid.height(), 8 * 170);
    bool heading = false;  // the title's orange, above the first chart
    for (int x = 0; x < picture.width() && !heading; ++x) {
        for (int y = 0; y < picture.height() - grid.height() && !heading; ++y) {
            const QColor c = picture.pixelColor(x, y);
            heading = c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
        }
    }
    EXPECT_TRUE(heading);

    // No file chosen: nothing written. A file that cannot be written: said, and no success.
    w.window.askFile = [](const QString&, const QString&, const QString&) { return QString(); };
    button(w.window, "Save history as C&SV…")->click();
    QString said;
    QTimer::singleShot(0, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(w.window.saveCsv(dir.filePath("no/such/folder/history.csv")));
    EXPECT_TRUE(said.contains("could not be saved")) << said.toStdString();
}

// The CSV went into a buffer that was written only as the file was committed, and that write
// failing went unseen: an empty file, and no word.
TEST(HistoryWindow, AFullDiskIsSaidWithTheSystemsReason) {
    PlayedGame game;
    Window w(*game.history);
    QTemporaryDir dir;
    testing_mount::Mounted disk(dir.path(), "size=64k");
    if (!disk.refused().empty()) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.refused();
    }
    testing_mount::Mounted::fill(dir.filePath("filler"));
    for (const bool csv : {true, false}) {
        QString said;
        QTimer::singleShot(0, [&said] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        const QString path = dir.filePath(csv ? "history.csv" : "history.png");
        EXPECT_FALSE(csv ? w.window.saveCsv(path) : w.window.saveChart(path));
        EXPECT_EQ(said.toStdString(),
                  path.toStdString() + " could not be saved: No space left on device");
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
}

TEST(HistoryWindow, AWindowThatOwnsItsHistoryGoesWithIt) {
    PlayedGame game;
    QPointer<HistoryWindow> window =
        HistoryWindow::open(std::move(game.history), QStringLiteral("Kept game"));
    ASSERT_FALSE(window.isNull());
    // Named after the game's ruler and realm, as plain text.
    EXPECT_EQ(window->windowTitle(), "Corvalund History: <b>Ann</b> of Vale & Co");
    EXPECT_TRUE(window->isVisible());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// The window fits the screen it opens on (the offscreen one is 800 x 600): every chart is
// reached, by Tab or a screen reader, scrolled into view.
TEST(HistoryWindow, FitsASmallScreenAndBringsEachChartIntoView) {
    PlayedGame game;
    Window w(*game.history);
    const QRect room = w.window.screen()->availableGeometry();
    ASSERT_LE(room.width(), 1024);
    EXPECT_TRUE(room.contains(w.window.frameGeometry()))
        << w.window.width() << 'x' << w.window.height();
    EXPECT_EQ(w.window.chartPage().chartColumns(), 1);
    QScrollArea& scroll = *w.window.chartPage().scrollArea();
    for (FigureChart* chart : w.window.charts()) {
        chart->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QRect seen(chart->mapTo(scroll.viewport(), QPoint(0, 0)), chart->size());
        EXPECT_TRUE(scroll.viewport()->rect().intersected(seen).height() >= 150)
            << chart->title().toStdString();
    }
    // Wider, the charts stand side by side.
    w.window.resize(1300, 560);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window.chartPage().chartColumns(), 2);
}

}  // namespace
}  // namespace corvalund::ui::history
