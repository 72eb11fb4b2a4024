// The Chart tab of the History window: the event filter, the charts laid out for the room there
// is (one, two or three side by side, scrolled when they do not all fit at a readable size),
// each with its legend, and under them the readout of the pointer (or of the chart the keys
// reached) and the buildings and units owned at its moment.
#pragma once

#include <QWidget>

#include <cstddef>
#include <vector>

#include "foundation/realm_events.h"
#include "ui/history/figure_chart.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QScrollArea;

namespace corvalund::ui::history {

class EventFilter;
class TimeView;

class ChartPage final : public QWidget {
    Q_OBJECT

public:
    // The charts of every plan, of each game; the first game's events are marked.
    ChartPage(const std::vector<Drawn>& games, TimeView& view, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<FigureChart*>& charts() const { return charts_; }
    [[nodiscard]] QCheckBox* legendEntry(std::size_t chart, std::size_t series) const;
    [[nodiscard]] QCheckBox* kindEntry(EventKind kind) const;
    [[nodiscard]] QLabel* readout() const { return readout_; }
    [[nodiscard]] QLabel* owned() const { return owned_; }
    [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }
    // The charts with their legends.
    [[nodiscard]] QWidget* grid() const { return grid_; }
    // How many charts stand side by side.
    [[nodiscard]] int chartColumns() const { return columns_; }

    void refresh();
    // Every chart, scrolled out of view or not, as one picture.
    [[nodiscard]] QPixmap picture();
    // Draws the lines of the charts out of view too, which otherwise wait to be seen.
    void drawAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeFilter();
    QWidget* makePanel(FigureChart& chart);
    QWidget* makeGrid(const std::vector<Drawn>& games);
    void makeReadout();
    void layOut();
    void alignPlots();
    void showOwned();

    std::vector<Drawn> games_;
    TimeView& view_;
    EventFilter* filter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* owned_ = nullptr;
    std::vector<QWidget*> panels_;
    std::vector<FigureChart*> charts_;
    std::vector<std::vector<QCheckBox*>> legends_;
    std::vector<QCheckBox*> kinds_;
    int columns_ = 0;
    bool aligning_ = false;
    // The chart whose readout the line shows.
    QObject* lastPointed_ = nullptr;
};

}  // namespace corvalund::ui::history
