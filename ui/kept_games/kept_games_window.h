// The Kept Games window: every kept game, the one played last first, with what its journal
// leaves (ruler, realm, difficulty, time left, gold) and its state. The list shows at once
// from the folder; the figures that need a replay come in from the background, each row as
// it is ready, the list usable meanwhile.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "journal/kept_games.h"
#include "journal/kept_summary.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvalund::ui::kept_games {

class KeptGamesWindow final : public QDialog {
    Q_OBJECT

public:
    // Origin: "from NAME at Day 0, 00:01:40" for a game taken up from a moment of another.
    enum Column { Ruler, Realm, Difficulty, TimeLeft, Gold, Started, LastPlayed, State, Origin };

    explicit KeptGamesWindow(QString folder, QWidget* parent = nullptr);
    ~KeptGamesWindow() override;
    KeptGamesWindow(const KeptGamesWindow&) = delete;
    KeptGamesWindow& operator=(const KeptGamesWindow&) = delete;

    // Resume: the game chosen is taken up (the window has closed).
    std::function<void(const QString& path)> onResume;
    // Watch: the game chosen is watched (the window has closed); unset, it is watched in a
    // program of its own and the window stays.
    std::function<void(const QString& path)> onWatch;
    // Remove asks first; the desktop's question unless replaced.
    std::function<bool(const QString& question)> confirm;

    [[nodiscard]] QTreeWidget* list() const { return list_; }
    // The path of a row.
    [[nodiscard]] QString pathOf(const QTreeWidgetItem& row) const;

    void watchChosen();
    void removeChosen();
    void showHistoryOfChosen();

    // The window picks a game to compare with instead: Compare, in place of Resume, History and
    // Remove, closes it with the game chosen, told to picked.
    void pickToCompare(std::function<void(const QString& path)> picked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Tests wait for the figures and press the buttons through it (tests/ui/kept_games_probe.h).
    friend struct KeptGamesWindowProbe;

    void fill();
    void startFigures();
    void figuresReady(int index);
    // Each column at least as wide as the row's text in it.
    void widenFor(const QTreeWidgetItem& row);
    void showReadyFigures();
    void choose();
    void resumeChosen();
    void compareChosen();
    [[nodiscard]] QTreeWidgetItem* chosen() const;
    [[nodiscard]] journal::KeptSummary::State stateOf(const QTreeWidgetItem& row) const;
    // Whether the row's figures have come in.
    [[nodiscard]] static bool hasFigures(const QTreeWidgetItem& row);

    QString folder_;
    std::vector<journal::KeptFile> games_;
    std::vector<QTreeWidgetItem*> rows_;
    QTreeWidget* list_ = nullptr;
    QPushButton* resume_ = nullptr;
    QPushButton* history_ = nullptr;
    QPushButton* watch_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* compare_ = nullptr;
    std::function<void(const QString& path)> picked_;
    QThreadPool replays_;
    QFutureWatcher<journal::KeptSummary> figures_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<int> ready_;  // rows whose figures have come in, not shown yet
    QTimer shownLater_;
    bool begun_ = false;
};

}  // namespace corvalund::ui::kept_games
