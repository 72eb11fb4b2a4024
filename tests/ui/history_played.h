// What the History window's tests share: a game played on the virtual clock with the window on
// its history, and a few ways to look at what the window draws.
#pragma once

#include <QLineSeries>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "chronicle/history.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"

namespace corvalund::ui::history::played {

constexpr std::int64_t kHour = 3'600'000;

inline std::size_t column(std::string_view name) {
    for (std::size_t i = 0; i < chronicle::columns().size(); ++i) {
        if (chronicle::columns()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
}

inline QPushButton* button(const QWidget& window, const QString& text) {
    for (auto* b : window.findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// A game of three hours, its ruler and realm named with markup, homes bought twice on the way.
struct PlayedGame : testing::GameFixture {
    PlayedGame() {
        game.frmGamestart().cmdDay.select("0");
        game.frmGamestart().cmdHour.select("3");
        startGame("<b>Ann</b>", "Vale & Co");
        wait(600);
        buyHomes("2");
        wait(3000);
        buyHomes("3");
        wait(2400);
    }
    void buyHomes(std::string_view n) {
        auto& box = static_cast<TextBox&>(game.element("frmBuildingsc", "txtHomes"));
        box.setText("");
        type(box, n);
        game.element("frmBuildingsc", "cmdOrderhomes").click();
    }
    std::unique_ptr<chronicle::History> history = std::make_unique<chronicle::History>(game, clock);
};

// PlayedGame's history is made in its constructor's first line, before Start: it has it all.
struct Window {
    explicit Window(chronicle::History& history) : window(history, QStringLiteral("History")) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    FigureChart& chart(std::size_t i) const { return *window.charts().at(i); }
    HistoryWindow window;
};

// The line's points, the corners of its steps left out: a point a sample.
inline QList<QPointF> samplePoints(const QLineSeries& line) {
    QList<QPointF> points;
    for (qsizetype p = 0; p < line.count(); ++p) {
        if (p + 1 < line.count() && line.at(p + 1).x() == line.at(p).x()) {
            continue;  // the foot of a step: the sample is the point above it
        }
        points.append(line.at(p));
    }
    return points;
}

}  // namespace corvalund::ui::history::played
