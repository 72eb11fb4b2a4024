/*
 * Builds the chart tab: a scrolling column of event check boxes and chart panels, with two lines
 * of text below it. The check boxes act on the shared EventFilter or on their own chart, while the
 * charts report back the pointer's text and moves of their plots. lastPointed_ remembers which
 * chart the readout speaks for, and showOwned and refresh work from it. A resized viewport leads
 * to layOut, moved plots to alignPlots. The filter must exist before the check boxes and charts
 * are made, and the panels before the first layOut.
 */
#include "ui/history/chart_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "game/realm_figures.h"
#include "ui/history/event_marks.h"
#include "ui/history/flow_layout.h"
#include "ui/history/game_time.h"
#include "ui/history/time_view.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

// A chart is given at least this much room: narrower, fewer stand side by side; lower, the
// charts scroll.
constexpr int kPanelWidth = 440;
constexpr int kPanelHeight = 210;
constexpr int kMostColumns = 3;

// A legend's swatch: the line as it is drawn, its width and dash.
QIcon swatch(const QPen& line) {
    QPixmap square(24, 12);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = line;
    pen.setWidthF(std::min(line.widthF(), 4.0));
    painter.setPen(pen);
    painter.drawLine(QPointF(1, 6), QPointF(23, 6));
    return QIcon(square);
}

}  // namespace

ChartPage::ChartPage(const std::vector<Drawn>& games, TimeView& view, QWidget* parent)
    : QWidget(parent), games_(games), view_(view) {
    filter_ = new EventFilter(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    // The filter scrolls with the charts: on a small screen the charts get the room.
    scroll_ = new QScrollArea;
    auto* content = new QWidget;
    auto* inside = new QVBoxLayout(content);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(makeFilter());
    inside->addWidget(makeGrid(games), 1);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content);
    // Installed once the check boxes and panels exist, since a resize runs layOut, which reads
    // both.
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
    makeReadout();
    column->addWidget(readout_);
    column->addWidget(owned_);
    connect(filter_, &EventFilter::changed, this, [this] {
        for (FigureChart* chart : charts_) {
            chart->viewport()->update();
        }
    });
    // columns_ is still 0 here, so this call cannot take the early return and puts the panels into
    // the grid.
    layOut();
}

QWidget* ChartPage::makeFilter() {
    auto* row = new QWidget;
    auto* flow = new FlowLayout(row);
    auto* label = new QLabel(QStringLiteral("Events marked:"));
    flow->addWidget(label);
    for (const EventKind kind : markedKinds()) {
        auto* entry = new QCheckBox(kindLabel(kind));
        entry->setChecked(true);
        entry->setIcon(markIcon(kind));
        entry->setAccessibleDescription(QStringLiteral("Marks these events under the charts"));
        connect(entry, &QCheckBox::toggled, filter_,
                [this, kind](bool shown) { filter_->setShown(kind, shown); });
        flow->addWidget(entry);
        // Kept in the order of markedKinds, by which kindEntry finds a box.
        kinds_.push_back(entry);
    }
    return row;
}

QWidget* ChartPage::makePanel(FigureChart& chart) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* legendRow = new QWidget;
    auto* legend = new FlowLayout(legendRow);
    std::vector<QCheckBox*> entries;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        auto* entry = new QCheckBox(chart.series(i)->name());
        entry->setChecked(true);
        entry->setIcon(swatch(chart.series(i)->pen()));
        entry->setIconSize(QSize(24, 12));
        entry->setAccessibleDescription(QStringLiteral("Shows the line in ") + chart.title());
        connect(entry, &QCheckBox::toggled, &chart,
                [&chart, i](bool shown) { chart.setSeriesShown(i, shown); });
        legend->addWidget(entry);
        entries.push_back(entry);
    }
    column->addWidget(legendRow);
    column->addWidget(&chart, 1);
    legends_.push_back(std::move(entries));
    return panel;
}

QWidget* ChartPage::makeGrid(const std::vector<Drawn>& games) {
    grid_ = new QWidget;
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    for (const ChartPlan& plan : chartPlans()) {
        auto* chart = new FigureChart(plan, games, view_, *filter_);
        // panels_, legends_ and charts_ each grow by one per plan in this loop, so one index means
        // the same chart in the three; eventFilter and legendEntry depend on that.
        panels_.push_back(makePanel(*chart));
        connect(chart, &FigureChart::readoutChanged, this, [this](const QString& text) {
            // An empty text clears the readout only when it comes from the chart now shown. When
            // the pointer passes from one chart to another and the new chart speaks first, the old
            // one's late clearing is dropped.
            if (!text.isEmpty() || sender() == lastPointed_) {
                readout_->setText(text);
                lastPointed_ = sender();
                showOwned();
            }
        });
        connect(chart, &FigureChart::plotMoved, this, [this] {
            // Several moves before control returns to the event loop lead to one alignment. The
            // flag is cleared before alignPlots, so a move reported during it can queue another
            // pass.
            if (!aligning_) {
                aligning_ = true;
                QTimer::singleShot(0, this, [this] {
                    aligning_ = false;
                    alignPlots();
                });
            }
        });
        chart->installEventFilter(this);
        charts_.push_back(chart);
    }
    return grid_;
}

void ChartPage::makeReadout() {
    readout_ = new QLabel;
    readout_->setTextFormat(Qt::PlainText);
    readout_->setAccessibleName(QStringLiteral("Under the pointer"));
    // Holds one line's height while the text is empty, so the charts above do not shift when it
    // appears.
    readout_->setMinimumHeight(readout_->fontMetrics().height());
    readout_->setWordWrap(true);
    owned_ = new QLabel;
    owned_->setTextFormat(Qt::PlainText);
    owned_->setAccessibleName(QStringLiteral("Buildings and units"));
    owned_->setWordWrap(true);
}

QCheckBox* ChartPage::legendEntry(std::size_t chart, std::size_t series) const {
    return legends_.at(chart).at(series);
}

QCheckBox* ChartPage::kindEntry(EventKind kind) const {
    const auto& kinds = markedKinds();
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    // A kind that has no box, such as Income, gives null.
    return at == kinds.end() ? nullptr : kinds_[static_cast<std::size_t>(at - kinds.begin())];
}

void ChartPage::layOut() {
    const QSize room = scroll_->viewport()->size();
    // A viewport 1000 wide gives 2 columns, and 8 panels then take (8 + 1) / 2 = 4 rows; at 300
    // the division gives 0 and the clamp makes it 1.
    const int columns = std::clamp(room.width() / kPanelWidth, 1, kMostColumns);
    const int rows = static_cast<int>((panels_.size() + static_cast<std::size_t>(columns) - 1) /
                                      static_cast<std::size_t>(columns));
    // The charts share the room shown, and scroll below a readable height.
    const int filter = kinds_.front()->parentWidget()->heightForWidth(room.width());
    const int spacing = gridLayout_->verticalSpacing();
    // With 900 of height, a filter of 30, spacing 6 and 3 rows, a panel gets (900 - 30 - 18) / 3 =
    // 284; a result below kPanelHeight is raised to it and the area scrolls.
    const int height =
        std::max(kPanelHeight, (room.height() - filter - spacing * rows) / std::max(rows, 1));
    for (QWidget* panel : panels_) {
        panel->setMinimumHeight(height);
    }
    // The heights above follow a resize each time; the panels are moved only when the number of
    // columns changes.
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (QWidget* panel : panels_) {
        gridLayout_->removeWidget(panel);
    }
    for (int c = 0; c < kMostColumns; ++c) {
        // Columns no longer used go back to 0, or going from 3 to 2 would leave an empty third
        // still taking width.
        gridLayout_->setColumnStretch(c, c < columns ? 1 : 0);
    }
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const int at = static_cast<int>(i);
        gridLayout_->addWidget(panels_[i], at / columns, at % columns);
    }
    for (int r = 0; r < rows; ++r) {
        gridLayout_->setRowStretch(r, 1);
    }
}

void ChartPage::alignPlots() {
    // Every plot starts and ends where the others do: their time axes line up.
    double left = 0;
    double right = 0;
    for (const FigureChart* chart : charts_) {
        // A plot without an area yet has no gutters worth measuring; it is passed over here and
        // when they are set.
        if (chart->chart()->plotArea().isEmpty()) {
            continue;
        }
        const auto [l, r] = chart->ownGutters();
        left = std::max(left, l);
        right = std::max(right, r);
    }
    // The widest gutters are known only after the loop above: own left gutters of 40 and 56 put
    // both plots at 56.
    for (FigureChart* chart : charts_) {
        if (!chart->chart()->plotArea().isEmpty()) {
            chart->setGutters(left, right);
        }
    }
}

void ChartPage::showOwned() {
    const FigureChart* pointed = qobject_cast<const FigureChart*>(lastPointed_);
    // The moment is the pointer's on the chart last shown; without a chart or a pointer it is the
    // right end of the view.
    const std::optional<std::int64_t> pointer = pointed ? pointed->pointerMs() : std::nullopt;
    const std::int64_t ms = pointer.value_or(view_.span().to);
    QStringList lines;
    for (const Drawn& game : games_) {
        const std::optional<std::size_t> sample = sampleAt(*game.history, ms);
        QStringList owned;
        // The sample is tested in the condition, so a game with none at this moment skips the loop
        // and is listed as none.
        for (std::size_t kind = 0; sample && kind < kOwnedKinds; ++kind) {
            const double count = game.history->owned(*sample, kind);
            if (count == 0) {
                continue;
            }
            const QString name = qstr(std::string(ownedKindName(kind)));
            const bool built =
                kind >= kWorkplaceKinds && kind < kWorkplaceKinds + kUnitBuildingKinds;
            owned << (built ? name : name + u' ' + qstr(NumText(count)));
        }
        const QString said =
            owned.isEmpty() ? QStringLiteral("none") : owned.join(QStringLiteral(", "));
        lines << (games_.size() > 1 ? game.who + QStringLiteral(": ") : QString()) + said;
    }
    owned_->setText(QStringLiteral("Buildings and units at ") + qstr(clockText(ms)) +
                    QStringLiteral(": ") + lines.join(QStringLiteral("; ")));
}

void ChartPage::refresh() {
    for (FigureChart* chart : charts_) {
        chart->refresh();
    }
    const auto* focused = qobject_cast<const FigureChart*>(lastPointed_);
    // Comes after the charts are refreshed, so the description tells of the new lines. While a
    // pointer is on the focused chart, the readout is left as it is.
    if (focused != nullptr && focused->hasFocus() && !focused->pointerMs()) {
        readout_->setText(focused->description());
    }
    showOwned();
}

void ChartPage::drawAll() {
    for (FigureChart* chart : charts_) {
        chart->drawIfStale();
    }
}

QPixmap ChartPage::picture() {
    // Charts scrolled out of view may hold old lines, and grab takes in the whole grid.
    drawAll();
    return grid_->grab();
}

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        layOut();
    } else if (event->type() == QEvent::FocusIn) {
        // A chart reached by Tab or a screen reader comes into view.
        // A chart reached by keys says in the readout what it shows, its lowest and highest.
        for (std::size_t i = 0; i < charts_.size(); ++i) {
            if (watched == charts_[i]) {
                scroll_->ensureWidgetVisible(panels_[i], 0, 0);
                // A pointer on the chart keeps its own text; focus alone brings the description.
                if (!charts_[i]->pointerMs()) {
                    lastPointed_ = charts_[i];
                    readout_->setText(charts_[i]->description());
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvalund::ui::history
