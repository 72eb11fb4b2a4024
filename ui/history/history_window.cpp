#include "ui/history/history_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "chronicle/history.h"
#include "ui/headed_cells.h"
#include "ui/history/figure_chart.h"
#include "ui/history/sample_table.h"
#include "ui/history/time_view.h"
#include "ui/look.h"

namespace corvalund::ui::history {

namespace {

// The charts, one a scale: the axis groups of the history's columns they draw.
struct ChartPlan {
    const char* title;
    std::vector<int> axes;
};

const std::array<ChartPlan, 4> kCharts = {{
    {"Gold and mana", {0}},
    {"People and jobs", {1}},
    {"Military, miners and gatherers", {2}},
    // The rating and the research levels are small numbers: one scale serves both.
    {"Rating and research", {3, 4}},
}};

// The ranges of the range box, in its order.
const std::array<std::pair<const char*, Range>, 3> kRanges = {{
    {"The whole game", Range::WholeGame},
    {"The last day", Range::LastDay},
    {"The last hour", Range::LastHour},
}};

QIcon swatch(const QColor& color) {
    QPixmap square(12, 12);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.fillRect(QRect(0, 4, 12, 4), color);
    return QIcon(square);
}

}  // namespace

HistoryWindow::HistoryWindow(chronicle::History& history, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setWindowTitle(title);
    setAccessibleName(title);
    if (const QString icon = QStringLiteral(":/assets/icon.svg"); QFile::exists(icon)) {
        setWindowIcon(QIcon(icon));
    }
    view_ = new TimeView(this);

    auto* top = new QHBoxLayout;
    auto* rangeLabel = new QLabel(QStringLiteral("Time &range:"));
    range_ = new QComboBox;
    for (const auto& [name, range] : kRanges) {
        range_->addItem(QString::fromLatin1(name));
    }
    rangeLabel->setBuddy(range_);
    auto* savePng = new QPushButton(QStringLiteral("Save chart as &PNG…"));
    auto* saveCsv = new QPushButton(QStringLiteral("Save history as C&SV…"));
    top->addWidget(rangeLabel);
    top->addWidget(range_);
    top->addStretch();
    top->addWidget(savePng);
    top->addWidget(saveCsv);

    tabs_ = new QTabWidget;
    chartPage_ = makeChartPage();
    tabs_->addTab(chartPage_, QStringLiteral("C&hart"));

    table_ = new QTableView;
    model_ = new SampleTable(history_, table_);
    table_->setModel(new HeadedCells(*model_, *table_));
    table_->setAccessibleName(QStringLiteral("History table"));
    table_->setAccessibleDescription(
        QStringLiteral("The realm's figures, one row a sample, oldest first"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs_->addTab(table_, QStringLiteral("T&able"));

    // Escape and Ctrl+W close this window alone, and the keys go back to the window they came
    // from (which a desktop without a window manager would not do).
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            const QPointer<QWidget> back = cameFrom_;
            close();
            if (!back.isNull() && back->isVisible()) {
                back->activateWindow();
            }
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
    resize(960, 760);

    askFile = [this](const QString& caption, const QString& name, const QString& filter) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, caption, folder + QLatin1Char('/') + name,
                                            filter);
    };
    connect(range_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && static_cast<std::size_t>(i) < kRanges.size()) {
            view_->pick(kRanges[static_cast<std::size_t>(i)].second);
        }
    });
    connect(view_, &TimeView::changed, this, &HistoryWindow::refreshCharts);
    // A tab picked by its key (Alt+A, Alt+H) takes the focus into its page, at the table's
    // current row or the first chart, so that a screen reader reads from there; picked on the
    // tab bar itself, the focus stays there for the arrows.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int) {
        if (tabs_->tabBar()->hasFocus()) {
            return;
        }
        if (tabs_->currentWidget() == table_) {
            if (!table_->currentIndex().isValid() && model_->rowCount() > 0) {
                table_->setCurrentIndex(table_->model()->index(0, 0));
            }
            table_->setFocus(Qt::ShortcutFocusReason);
        } else if (!charts_.empty()) {
            charts_.front()->setFocus(Qt::ShortcutFocusReason);
        }
    });
    connect(savePng, &QPushButton::clicked, this, [this] {
        ask(QStringLiteral("Save the chart"), QStringLiteral("history.png"),
            QStringLiteral("PNG pictures (*.png)"), &HistoryWindow::saveChart);
    });
    connect(saveCsv, &QPushButton::clicked, this, [this] {
        ask(QStringLiteral("Save the history"), QStringLiteral("history.csv"),
            QStringLiteral("CSV files (*.csv)"), &HistoryWindow::saveCsv);
    });

    // A sample is taken inside the game's tick: the window takes it in once the tick is over,
    // so that the game never waits for a chart.
    history_.onSample = [this] {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                takeNewSamples();
            });
        }
    };
    {
        const QSignalBlocker once(view_);
        if (history_.sampleCount() > 0) {
            view_->extendTo(history_.sampleMs(history_.sampleCount() - 1));
        }
        view_->pick(Range::WholeGame);
    }
    refreshCharts();
}

HistoryWindow::~HistoryWindow() {
    history_.onSample = nullptr;
    // The widgets read the history: they go while it is still there.
    delete tabs_;
}

HistoryWindow* HistoryWindow::open(std::unique_ptr<chronicle::History> history,
                                   const QString& title, QWidget* parent) {
    auto* window = new HistoryWindow(*history, title, parent);
    window->owned_ = std::move(history);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

QWidget* HistoryWindow::makeChartPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    const auto& columns = chronicle::columns();
    for (const ChartPlan& plan : kCharts) {
        std::vector<std::size_t> drawn;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (std::find(plan.axes.begin(), plan.axes.end(), columns[c].axis) != plan.axes.end()) {
                drawn.push_back(c);
            }
        }
        if (drawn.empty()) {
            continue;
        }
        auto* chart = new FigureChart(history_, drawn, QString::fromLatin1(plan.title), *view_);
        auto* legend = new QHBoxLayout;
        std::vector<QCheckBox*> entries;
        for (std::size_t i = 0; i < chart->seriesCount(); ++i) {
            auto* entry = new QCheckBox(chart->series(i)->name());
            entry->setChecked(true);
            entry->setIcon(swatch(chart->series(i)->color()));
            entry->setAccessibleDescription(QStringLiteral("Shows the line in ") + chart->title());
            connect(entry, &QCheckBox::toggled, chart,
                    [chart, i](bool shown) { chart->setSeriesShown(i, shown); });
            legend->addWidget(entry);
            entries.push_back(entry);
        }
        legend->addStretch();
        column->addLayout(legend);
        column->addWidget(chart, 1);
        connect(chart, &FigureChart::readoutChanged, this, [this](const QString& text) {
            if (!text.isEmpty() || sender() == lastPointed_) {
                readout_->setText(text);
                lastPointed_ = sender();
            }
        });
        charts_.push_back(chart);
        legends_.push_back(std::move(entries));
    }
    readout_ = new QLabel;
    readout_->setTextFormat(Qt::PlainText);
    readout_->setAccessibleName(QStringLiteral("Under the pointer"));
    readout_->setMinimumHeight(readout_->fontMetrics().height());
    column->addWidget(readout_);
    return page;
}

QCheckBox* HistoryWindow::legendEntry(std::size_t chart, std::size_t series) const {
    return legends_.at(chart).at(series);
}

void HistoryWindow::refreshCharts() {
    for (FigureChart* chart : charts_) {
        chart->refresh();
    }
}

void HistoryWindow::takeNewSamples() {
    model_->takeNewSamples();
    const QSignalBlocker quiet(view_);
    if (history_.sampleCount() > 0) {
        view_->extendTo(history_.sampleMs(history_.sampleCount() - 1));
    }
    refreshCharts();
}

void HistoryWindow::ask(const QString& caption, const QString& name, const QString& filter,
                        bool (HistoryWindow::*save)(const QString&)) {
    const QString path = askFile ? askFile(caption, name, filter) : QString();
    if (!path.isEmpty()) {
        (this->*save)(path);
    }
}

void HistoryWindow::showEvent(QShowEvent* event) {
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != this) {
        cameFrom_ = active;
    }
    QWidget::showEvent(event);
}

namespace {

// What is still in the file's buffer is written first, its failure seen: commit() writes it too,
// but takes a failed write of the buffer for success and puts the short file in place.
bool committed(QSaveFile& file) {
    return file.flush() && file.commit();
}

}  // namespace

bool HistoryWindow::saveChart(const QString& path) {
    const QPixmap picture = chartPage_->grab();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !committed(file)) {
        return refuse(path, file.errorString());
    }
    return true;
}

bool HistoryWindow::saveCsv(const QString& path) {
    std::string csv;
    history_.writeCsv(csv);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) !=
            static_cast<qint64>(csv.size()) ||
        !committed(file)) {
        return refuse(path, file.errorString());
    }
    return true;
}

bool HistoryWindow::refuse(const QString& path, const QString& why) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("%1 could not be saved: %2").arg(path, why), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

}  // namespace corvalund::ui::history
