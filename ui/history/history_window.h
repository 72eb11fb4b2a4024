// The History window: the realm's figures over game time as charts, one a scale, with the
// realm's events marked on the time axis, and the same samples as a table. It follows a game
// that runs (a sample appears as it is taken) and shows a journal's game as well. Its own
// window: the game's windows stay as they are.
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

class FigureChart;
class SampleTable;
class TimeView;

class HistoryWindow final : public QWidget {
    Q_OBJECT

public:
    // A window on a history that outlives it; it follows the history's new samples until it
    // is destroyed.
    HistoryWindow(chronicle::History& history, const QString& title, QWidget* parent = nullptr);
    ~HistoryWindow() override;
    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;

    // Shows a window that owns its history (a journal's, say) and is deleted when closed.
    static HistoryWindow* open(std::unique_ptr<chronicle::History> history, const QString& title,
                               QWidget* parent = nullptr);

    // The chart as a PNG picture, the history as the driver's CSV; false, with a message box
    // saying why, when the file cannot be written.
    bool saveChart(const QString& path);
    bool saveCsv(const QString& path);

    // Asks for the file to save into (caption, suggested name, filter); empty for none. The
    // desktop's file dialog unless replaced.
    std::function<QString(const QString&, const QString&, const QString&)> askFile;

    [[nodiscard]] const std::vector<FigureChart*>& charts() const { return charts_; }
    // The legend entry of a chart's series, which shows and hides it.
    [[nodiscard]] QCheckBox* legendEntry(std::size_t chart, std::size_t series) const;
    [[nodiscard]] QComboBox* rangeBox() const { return range_; }
    [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
    [[nodiscard]] QTableView* table() const { return table_; }
    [[nodiscard]] QLabel* readout() const { return readout_; }
    [[nodiscard]] TimeView& timeView() const { return *view_; }

    // Takes in the samples the history has gained, as the event loop does soon after each.
    void takeNewSamples();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeChartPage();
    void refreshCharts();
    void ask(const QString& caption, const QString& name, const QString& filter,
             bool (HistoryWindow::*save)(const QString&));
    bool refuse(const QString& path, const QString& why);

    chronicle::History& history_;
    std::unique_ptr<chronicle::History> owned_;
    TimeView* view_ = nullptr;
    QComboBox* range_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* chartPage_ = nullptr;
    QTableView* table_ = nullptr;
    SampleTable* model_ = nullptr;
    QLabel* readout_ = nullptr;
    bool pending_ = false;
    // The chart whose readout the line shows.
    QObject* lastPointed_ = nullptr;
    std::vector<FigureChart*> charts_;
    std::vector<std::vector<QCheckBox*>> legends_;
    QPointer<QWidget> cameFrom_;  // the window active as this one was shown
};

}  // namespace corvalund::ui::history
