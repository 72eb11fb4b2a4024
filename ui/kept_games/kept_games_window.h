// The Kept Games window: every kept game, the one played last first, with what its journal
// leaves (ruler, realm, difficulty, time left, gold) and its state. The list shows at once
// from the folder; the figures that need a replay come in from the background, each row as
// it is ready, the list usable meanwhile.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QString>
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
    enum Column { Ruler, Realm, Difficulty, TimeLeft, Gold, Started, LastPlayed, State };

    explicit KeptGamesWindow(QString folder, QWidget* parent = nullptr);
    ~KeptGamesWindow() override;
    KeptGamesWindow(const KeptGamesWindow&) = delete;
    KeptGamesWindow& operator=(const KeptGamesWindow&) = delete;

    // Resume: the game chosen is taken up (the window has closed).
    std::function<void(const QString& path)> onResume;
    // Remove asks first; the desktop's question unless replaced.
    std::function<bool(const QString& question)> confirm;

    [[nodiscard]] QTreeWidget* list() const { return list_; }
    [[nodiscard]] QPushButton* resumeButton() const { return resume_; }
    [[nodiscard]] QPushButton* historyButton() const { return history_; }
    [[nodiscard]] QPushButton* removeButton() const { return remove_; }
    // The path of a row.
    [[nodiscard]] QString pathOf(const QTreeWidgetItem& row) const;
    // Waits until every row has its figures (for the tests).
    void waitForFigures();

    void removeChosen();
    void showHistoryOfChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fill();
    void startFigures();
    void figuresReady(int index);
    void showReadyFigures();
    void choose();
    void resumeChosen();
    [[nodiscard]] QTreeWidgetItem* chosen() const;
    [[nodiscard]] journal::KeptSummary::State stateOf(const QTreeWidgetItem& row) const;

    QString folder_;
    std::vector<journal::KeptFile> games_;
    std::vector<QTreeWidgetItem*> rows_;
    QTreeWidget* list_ = nullptr;
    QPushButton* resume_ = nullptr;
    QPushButton* history_ = nullptr;
    QPushButton* remove_ = nullptr;
    QFutureWatcher<journal::KeptSummary> figures_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<int> ready_;  // rows whose figures have come in, not shown yet
    QTimer shownLater_;
    bool begun_ = false;
};

}  // namespace corvalund::ui::kept_games
