// The History window: the realm's figures over game time as charts, one a scale, with the
// realm's events marked under them, and the same samples as a table; another game may be drawn
// beside it, on the same game time. It follows a game that runs (a sample appears as it is
// taken) and shows a journal's game as well. Its own window: the game's windows stay as they
// are.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {

class ChartPage;
class FigureChart;
class SampleTable;
class SpokenNotice;
class TimeView;

// "Aldric of Vessany": who played the game, as its Start says; empty before it.
[[nodiscard]] QString gameName(const chronicle::History& history);

class HistoryWindow final : public QWidget {
    Q_OBJECT

public:
    // A window on a history that outlives it; it follows the history's new samples until it
    // is destroyed. Its title names the game once it has started, `title` until then. A game
    // compared from the start may be given.
    HistoryWindow(chronicle::History& history, const QString& title, QWidget* parent = nullptr,
                  std::unique_ptr<chronicle::History> compared = nullptr);
    ~HistoryWindow() override;
    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;

    // Shows a window that owns its history (a journal's, say) and is deleted when closed; a
    // window of the parent when one is given.
    static HistoryWindow* open(std::unique_ptr<chronicle::History> history, const QString& title,
                               QWidget* parent = nullptr);

    // Draws another game beside this one (its lines dashed, in the readout and the table too),
    // in place of any drawn before.
    void compareWith(std::unique_ptr<chronicle::History> other);
    // The same, of a journal's game; false, with a message box saying why, when it is refused.
    bool compareWithJournal(const QString& path);

    // The chart as a PNG picture, titled with the game, the span shown and the day it was
    // saved; the history as the driver's CSV. False, with a message box saying why, when the
    // file cannot be written.
    bool saveChart(const QString& path);
    bool saveCsv(const QString& path);

    // Asks for the file to save into (caption, suggested name, filter); empty for none. The
    // desktop's file dialog unless replaced.
    std::function<QString(const QString&, const QString&, const QString&)> askFile;
    // Asks for the journal of a game to compare with; empty for none. A file dialog in the
    // kept games' folder unless replaced.
    std::function<QString()> askJournal;

    [[nodiscard]] ChartPage& chartPage() const { return *chartPage_; }
    [[nodiscard]] const std::vector<FigureChart*>& charts() const;
    // The legend entry of a chart's series, which shows and hides it.
    [[nodiscard]] QCheckBox* legendEntry(std::size_t chart, std::size_t series) const;
    [[nodiscard]] QComboBox* rangeBox() const { return range_; }
    [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
    [[nodiscard]] QTableView* table() const { return table_; }
    [[nodiscard]] QLabel* readout() const;
    [[nodiscard]] TimeView& timeView() const { return *view_; }
    // What was last said of the span shown, after a zoom, a pan or a range picked.
    [[nodiscard]] const SpokenNotice& spanNotice() const { return *notice_; }

    // Takes in the samples the history has gained, as the event loop does soon after each.
    void takeNewSamples();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeTopBar();
    void makeTabs();
    void makeTable();
    void makeChartPage();
    void makeKeys();
    void makeAskers();
    void followHistory();
    void fitScreen();
    void nameWindow();
    void extendView();
    void sayTheSpan();
    void ask(const QString& caption, const QString& name, const QString& filter,
             bool (HistoryWindow::*save)(const QString&));
    bool refuse(const QString& path, const QString& why);

    chronicle::History& history_;
    std::unique_ptr<chronicle::History> owned_;
    std::unique_ptr<chronicle::History> compared_;
    QString untitled_;
    TimeView* view_ = nullptr;
    QWidget* topBar_ = nullptr;
    QComboBox* range_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    QTableView* table_ = nullptr;
    SampleTable* model_ = nullptr;
    SpokenNotice* notice_ = nullptr;
    bool pending_ = false;
    QPointer<QWidget> cameFrom_;  // the window active as this one was shown
};

}  // namespace corvalund::ui::history
