#include "ui/history/history_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>

#include "chronicle/history.h"
#include "foundation/outside_text.h"
#include "journal/history_of.h"
#include "journal/kept_games.h"
#include "ui/headed_cells.h"
#include "ui/history/chart_page.h"
#include "ui/history/figure_chart.h"
#include "ui/history/flow_layout.h"
#include "ui/history/sample_table.h"
#include "ui/history/spoken_notice.h"
#include "ui/history/time_view.h"
#include "ui/kept_games/kept_games_window.h"
#include "ui/look.h"
#include "ui/replay_progress.h"
#include "ui/screen_reader.h"

namespace corvalund::ui::history {

namespace {

// The ranges of the range box, in its order.
const std::array<std::pair<const char*, Range>, 3> kRanges = {{
    {"The whole game", Range::WholeGame},
    {"The last day", Range::LastDay},
    {"The last hour", Range::LastHour},
}};

const QString kTitle = QStringLiteral("Corvalund History");

// The window takes the room a screen has up to this, and a share of a larger one.
constexpr int kRoomyWidth = 1400;
constexpr int kRoomyHeight = 1000;
constexpr double kShareOfLarge = 0.85;
// What a window manager's frame takes around the window, about.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 32;

const QColor kGround(53, 53, 53);
const QColor kHeading(255, 128, 0);

}  // namespace

QString gameName(const chronicle::History& history) {
    for (const RealmEvent& event : history.events()) {
        if (event.kind == EventKind::Start) {
            // The player's own words, shown without controls and unable to reorder the title.
            return qstr(displayed(event.ruler)) + QStringLiteral(" of ") +
                   qstr(displayed(event.realm));
        }
    }
    return {};
}

HistoryWindow::HistoryWindow(chronicle::History& history, const QString& title, QWidget* parent,
                             std::unique_ptr<chronicle::History> compared)
    : QWidget(parent, Qt::Window),
      history_(history),
      compared_(std::move(compared)),
      untitled_(title) {
    // Opened alone (--history), the window is the program: the game's screen reader fixes too.
    setUpScreenReaders();
    if (const QString icon = QStringLiteral(":/assets/icon.svg"); QFile::exists(icon)) {
        setWindowIcon(QIcon(icon));
    }
    view_ = new TimeView(this);
    notice_ = new SpokenNotice(*this);
    nameWindow();
    makeTopBar();
    makeTabs();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topBar_);
    layout->addWidget(tabs_, 1);
    makeKeys();
    makeAskers();
    followHistory();
    fitScreen();
}

HistoryWindow::~HistoryWindow() {
    // The callback captures this window, so a history that lives on must not keep it. When the
    // window owns the history, owned_ is destroyed with the members, before the QWidget base
    // deletes the child widgets; that is why the tabs are deleted explicitly here and not left to
    // it.
    history_.onSample = nullptr;
    // The widgets read the histories: they go while they are still there.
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

// The title names the game, and the game compared with it.
void HistoryWindow::nameWindow() {
    const QString name = gameName(history_);
    QString title = name.isEmpty() ? untitled_ : kTitle + QStringLiteral(": ") + name;
    if (compared_) {
        title += QStringLiteral(", compared with ") + gameName(*compared_);
    }
    if (title != windowTitle()) {
        setWindowTitle(title);
        setAccessibleName(title);
    }
}

void HistoryWindow::makeTopBar() {
    topBar_ = new QWidget;
    auto* flow = new FlowLayout(topBar_);
    auto* rangeLabel = new QLabel(QStringLiteral("Time &range:"));
    range_ = new QComboBox;
    for (const auto& [name, range] : kRanges) {
        range_->addItem(QString::fromLatin1(name));
    }
    rangeLabel->setBuddy(range_);
    auto* compare = new QPushButton(QStringLiteral("Compare &with…"));
    compare->setAccessibleDescription(
        QStringLiteral("Draws a kept game beside this one, on the same game time"));
    auto* savePng = new QPushButton(QStringLiteral("Save chart as &PNG…"));
    auto* saveCsv = new QPushButton(QStringLiteral("Save history as C&SV…"));
    flow->addWidget(rangeLabel);
    flow->addWidget(range_);
    flow->addStretch();
    flow->addWidget(compare);
    flow->addWidget(savePng);
    flow->addWidget(saveCsv);

    connect(range_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && static_cast<std::size_t>(i) < kRanges.size()) {
            view_->pick(kRanges[static_cast<std::size_t>(i)].second);
        }
    });
    connect(compare, &QPushButton::clicked, this, [this] {
        const QString path = askJournal ? askJournal() : QString();
        if (!path.isEmpty()) {
            compareWithJournal(path);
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
}

void HistoryWindow::makeTabs() {
    tabs_ = new QTabWidget;
    makeChartPage();
    makeTable();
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
        } else if (!charts().empty()) {
            charts().front()->setFocus(Qt::ShortcutFocusReason);
        }
    });
}

void HistoryWindow::makeChartPage() {
    std::vector<Drawn> games{{&history_, gameName(history_)}};
    if (compared_) {
        games.push_back({compared_.get(), gameName(*compared_)});
    }
    auto* page = new ChartPage(games, *view_);
    if (chartPage_ == nullptr) {
        tabs_->insertTab(0, page, QStringLiteral("C&hart"));
    } else {
        const bool shown = tabs_->currentIndex() == 0;
        const QSignalBlocker quiet(tabs_);
        tabs_->removeTab(0);
        delete chartPage_;
        tabs_->insertTab(0, page, QStringLiteral("C&hart"));
        if (shown) {
            tabs_->setCurrentIndex(0);
        }
    }
    chartPage_ = page;
}

void HistoryWindow::makeTable() {
    table_ = new QTableView;
    model_ = new SampleTable(history_, table_);
    if (compared_) {
        // Before the view: a table reset once shown sizes every column to its contents again.
        model_->compareWith(*compared_, gameName(*compared_));
    }
    table_->setModel(new HeadedCells(*model_, *table_));
    tellCurrentOnFocus(*table_);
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
}

void HistoryWindow::makeKeys() {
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
}

void HistoryWindow::makeAskers() {
    askFile = [this](const QString& caption, const QString& name, const QString& filter) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, caption, folder + QLatin1Char('/') + name,
                                            filter);
    };
    // A kept game, picked from the list of them with their rulers; with none kept, any journal.
    askJournal = [this] {
        const QString folder = journal::keptGamesFolder();
        if (journal::keptGames(folder).empty()) {
            return QFileDialog::getOpenFileName(
                this, QStringLiteral("Compare with a game"), folder,
                QStringLiteral("Journals (*.cvj *.cvs);;All files (*)"));
        }
        QString path;
        kept_games::KeptGamesWindow picker(folder, this);
        picker.pickToCompare([&path](const QString& picked) { path = picked; });
        picker.exec();
        return path;
    };
}

void HistoryWindow::followHistory() {
    // A zoom, a pan or a range picked redraws every chart and says the span now shown.
    connect(view_, &TimeView::changed, this, [this] {
        chartPage_->refresh();
        sayTheSpan();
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
        extendView();
        view_->pick(Range::WholeGame);
    }
    chartPage_->refresh();
}

void HistoryWindow::fitScreen() {
    // At most the room the screen has, and laid out for it: the charts scroll, and fewer stand
    // side by side, where it is small.
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        resize(960, 760);
        return;
    }
    const QRect room = screen->availableGeometry();
    const auto share = [](int size, int roomy) {
        return size <= roomy ? size : std::max(roomy, static_cast<int>(size * kShareOfLarge));
    };
    const QSize size(share(room.width(), kRoomyWidth) - kFrameWidth,
                     share(room.height(), kRoomyHeight) - kFrameHeight);
    resize(size.expandedTo(minimumSizeHint()).boundedTo(room.size()));
    move(room.topLeft() + QPoint((room.width() - width()) / 2, (room.height() - height()) / 2));
}

void HistoryWindow::extendView() {
    std::int64_t last =
        history_.sampleCount() > 0 ? history_.sampleMs(history_.sampleCount() - 1) : 0;
    if (compared_ && compared_->sampleCount() > 0) {
        last = std::max(last, compared_->sampleMs(compared_->sampleCount() - 1));
    }
    view_->extendTo(last);
}

void HistoryWindow::sayTheSpan() {
    const Span span = view_->span();
    notice_->say(QStringLiteral("Showing ") + qstr(clockText(span.from)) + QStringLiteral(" to ") +
                 qstr(clockText(span.to)) + QStringLiteral(", ") +
                 qstr(spokenSpan(span.to - span.from)));
}

const std::vector<FigureChart*>& HistoryWindow::charts() const {
    return chartPage_->charts();
}

QCheckBox* HistoryWindow::legendEntry(std::size_t chart, std::size_t series) const {
    return chartPage_->legendEntry(chart, series);
}

QLabel* HistoryWindow::readout() const {
    return chartPage_->readout();
}

void HistoryWindow::takeNewSamples() {
    model_->takeNewSamples();
    nameWindow();
    {
        const QSignalBlocker quiet(view_);
        extendView();
    }
    chartPage_->refresh();
}

void HistoryWindow::compareWith(std::unique_ptr<chronicle::History> other) {
    compared_ = std::move(other);
    model_->compareWith(*compared_, gameName(*compared_));
    makeChartPage();
    nameWindow();
    {
        const QSignalBlocker quiet(view_);
        extendView();
        view_->reset();
    }
    chartPage_->refresh();
}

bool HistoryWindow::compareWithJournal(const QString& path) {
    std::string error;
    ReplayProgress shown(QStringLiteral("Reading the history of the game compared..."), {}, this);
    std::unique_ptr<chronicle::History> other = journal::historyOf(
        path, error, [&shown](std::size_t played, std::size_t of) { return shown.at(played, of); });
    if (!other && error.empty()) {
        return false;  // given up from the progress dialog
    }
    if (!other) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        qstr(displayed(stdstr(path))) + QStringLiteral(" cannot be compared: ") +
                            qstr(displayed(error)),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    compareWith(std::move(other));
    return true;
}

void HistoryWindow::ask(const QString& caption, const QString& name, const QString& filter,
                        bool (HistoryWindow::*save)(const QString&)) {
    // An empty path means that the player cancelled or that no asker is set, and nothing is saved.
    // The result of the save is not needed here, because a failed save has already shown its
    // message.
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

// The charts under a line that says whose game they draw, the span and the day.
QPixmap titled(const QPixmap& charts, const QString& line) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setBold(true);
    const int band = QFontMetrics(font).height() + 12;
    QPixmap picture(charts.width(), charts.height() + band);
    picture.fill(kGround);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(kHeading);
    painter.drawText(QRect(8, 0, charts.width() - 16, band), Qt::AlignLeft | Qt::AlignVCenter,
                     line);
    painter.drawPixmap(0, band, charts);
    return picture;
}

}  // namespace

bool HistoryWindow::saveChart(const QString& path) {
    const Span span = view_->span();
    QString whose = gameName(history_);
    if (whose.isEmpty()) {
        whose = kTitle;
    }
    if (compared_) {
        whose += QStringLiteral(" compared with ") + gameName(*compared_);
    }
    const QString line = whose + QStringLiteral(", ") + qstr(clockText(span.from)) +
                         QStringLiteral(" to ") + qstr(clockText(span.to)) +
                         QStringLiteral(", saved ") +
                         QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QPixmap picture = titled(chartPage_->picture(), line);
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
    // Plain text keeps a path that contains markup characters from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Always false, so that the save functions can return this call's result as their own.
    return false;
}

}  // namespace corvalund::ui::history
