// What the tests reach inside the Kept Games window and no caller of it needs.
#pragma once

#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "ui/kept_games/kept_games_window.h"

namespace corvalund::ui::kept_games {

struct KeptGamesWindowProbe {
    // The replays begin, as at the window's first paint.
    static void startFigures(KeptGamesWindow& window) { window.startFigures(); }
    // Waits until every row has its figures.
    static void waitForFigures(KeptGamesWindow& window) {
        window.startFigures();
        window.figures_.waitForFinished();
        QCoreApplication::processEvents();
        window.showReadyFigures();
        for (int i = 0; i < static_cast<int>(window.rows_.size()); ++i) {
            if (!KeptGamesWindow::hasFigures(*window.rows_[static_cast<std::size_t>(i)])) {
                window.figuresReady(i);
            }
        }
    }
    static QPushButton& resumeButton(const KeptGamesWindow& window) { return *window.resume_; }
    static QPushButton& historyButton(const KeptGamesWindow& window) { return *window.history_; }
    static QPushButton& watchButton(const KeptGamesWindow& window) { return *window.watch_; }
    static QPushButton& removeButton(const KeptGamesWindow& window) { return *window.remove_; }
    static QPushButton& compareButton(const KeptGamesWindow& window) { return *window.compare_; }
};

}  // namespace corvalund::ui::kept_games
