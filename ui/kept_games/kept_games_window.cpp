#include "ui/kept_games/kept_games_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <string>

#include "chronicle/history.h"
#include "foundation/outside_text.h"
#include "journal/history_of.h"
#include "ui/headed_cells.h"
#include "ui/history/history_window.h"
#include "ui/replay_progress.h"
#include "ui/screen_reader.h"
#include "ui/watch/watch_from_here.h"

namespace corvalund::ui::kept_games {

namespace {

// Both roles are stored on column 0. The state is the summary's enum value as an int, or -1 while
// the journal is unread.
constexpr int kPathRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;
constexpr int kFiguresEveryMs = 150;

// Outside text (the player's names, a file's) as a window shows it.
QString text(const std::string& s) {
    return QString::fromStdString(displayed(s));
}

QString when(const QDateTime& at) {
    return QLocale().toString(at, QLocale::ShortFormat);
}

}  // namespace

KeptGamesWindow::KeptGamesWindow(QString folder, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)) {
    // Opened alone (--games), the window is the program: the game's screen reader fixes too.
    setUpScreenReaders();
    setWindowTitle(QStringLiteral("Kept Games"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* where = new QLabel(QStringLiteral("Kept in ") + QDir::toNativeSeparators(folder_), this);
    where->setTextFormat(Qt::PlainText);
    // Reached by Tab and read as text, as the mouse player reads it; a click does not take it.
    where->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    where->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(where);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels(
        {QStringLiteral("Ruler"), QStringLiteral("Realm"), QStringLiteral("Difficulty"),
         QStringLiteral("Time left"), QStringLiteral("Gold"), QStringLiteral("Started"),
         QStringLiteral("Last played"), QStringLiteral("State"), QStringLiteral("Origin")});
    list_->setAccessibleName(QStringLiteral("Kept games"));
    tellCurrentOnFocus(*list_);
    // Sized to the texts as rows fill, one row at a time: a header that sized itself to its
    // contents measured every row at every change, and a thousand games took a minute.
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    where->setBuddy(list_);
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(this);
    resume_ = buttons->addButton(QStringLiteral("&Resume"), QDialogButtonBox::AcceptRole);
    history_ = buttons->addButton(QStringLiteral("&History"), QDialogButtonBox::ActionRole);
    watch_ = buttons->addButton(QStringLiteral("&Watch"), QDialogButtonBox::ActionRole);
    watch_->setToolTip(QStringLiteral("Watch the game from any moment, without changing it"));
    remove_ = buttons->addButton(QStringLiteral("Re&move"), QDialogButtonBox::ActionRole);
    compare_ = buttons->addButton(QStringLiteral("&Compare"), QDialogButtonBox::AcceptRole);
    compare_->hide();
    QPushButton* open =
        buttons->addButton(QStringLiteral("&Open Folder"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    resize(900, 420);

    connect(resume_, &QPushButton::clicked, this, &KeptGamesWindow::resumeChosen);
    connect(history_, &QPushButton::clicked, this, &KeptGamesWindow::showHistoryOfChosen);
    connect(watch_, &QPushButton::clicked, this, &KeptGamesWindow::watchChosen);
    connect(remove_, &QPushButton::clicked, this, &KeptGamesWindow::removeChosen);
    connect(compare_, &QPushButton::clicked, this, &KeptGamesWindow::compareChosen);
    connect(open, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder_)); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Escape closes it as a dialog; Ctrl+W as the desktop's other windows.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &QDialog::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &KeptGamesWindow::choose);
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (picked_) {
            compareChosen();
        } else {
            resumeChosen();
        }
    });
    // The figures come in bunches, a few times a second, so that the list stays quick to use.
    shownLater_.setSingleShot(true);
    shownLater_.setInterval(kFiguresEveryMs);
    connect(&shownLater_, &QTimer::timeout, this, &KeptGamesWindow::showReadyFigures);
    connect(&figures_, &QFutureWatcher<journal::KeptSummary>::resultReadyAt, this,
            [this](int index) {
                ready_.push_back(index);
                if (!shownLater_.isActive()) {
                    shownLater_.start();
                }
            });

    confirm = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kept Games"), question,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    fill();
}

KeptGamesWindow::~KeptGamesWindow() {
    // Calls that still begin after this see the flag and return an empty summary at once. A
    // journal already being read is finished first, and the destructor waits for it.
    stopping_->store(true);
    figures_.cancel();
    figures_.waitForFinished();
}

void KeptGamesWindow::fill() {
    games_ = journal::keptGames(folder_);
    // The game played last first.
    std::stable_sort(games_.begin(), games_.end(),
                     [](const journal::KeptFile& a, const journal::KeptFile& b) {
                         return a.lastPlayed > b.lastPlayed;
                     });
    for (const journal::KeptFile& game : games_) {
        auto* row = new HeadedRow(list_);
        row->setText(Started, when(game.started));
        row->setText(LastPlayed, when(game.lastPlayed));
        row->setText(State, QStringLiteral("reading..."));
        row->setData(0, kPathRole, game.path);
        row->setData(0, kStateRole, -1);
        rows_.push_back(row);
    }
    for (int c = 0; c <= Origin; ++c) {
        list_->resizeColumnToContents(c);
    }
    if (!rows_.empty()) {
        list_->setCurrentItem(rows_.front());
    }
    choose();
}

void KeptGamesWindow::widenFor(const QTreeWidgetItem& row) {
    const QFontMetrics metrics(list_->font());
    // The item delegate's margin on either side of a cell's text.
    const int margin =
        2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
    QHeaderView& header = *list_->header();
    for (int c = 0; c <= Origin; ++c) {
        const int wanted = metrics.horizontalAdvance(row.text(c)) + margin;
        if (wanted > header.sectionSize(c)) {
            header.resizeSection(c, wanted);
        }
    }
}

void KeptGamesWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The replays begin once the list has been drawn: it shows first, and is not kept waiting.
    if (!begun_) {
        // The zero timeout runs after this paint has returned. Several paints may queue several
        // calls before the first one runs; begun_ turns the later ones away.
        QTimer::singleShot(0, this, &KeptGamesWindow::startFigures);
    }
}

void KeptGamesWindow::startFigures() {
    if (begun_) {
        return;
    }
    begun_ = true;
    QStringList paths;
    for (const journal::KeptFile& game : games_) {
        paths << game.path;
    }
    // A window closed early leaves the journals not yet begun unread.
    // On threads of the window's own: Qt's painting shares out its work on the application's
    // pool, and with every thread of it replaying, the list drew nothing for seconds.
    figures_.setFuture(
        QtConcurrent::mapped(&replays_, paths, [stopping = stopping_](const QString& path) {
            return stopping->load() ? journal::KeptSummary{} : journal::summarizeKept(path);
        }));
}

void KeptGamesWindow::showReadyFigures() {
    for (const int index : ready_) {
        figuresReady(index);
    }
    ready_.clear();
}

void KeptGamesWindow::figuresReady(int index) {
    const journal::KeptSummary summary = figures_.resultAt(index);
    QTreeWidgetItem* row = rows_[static_cast<std::size_t>(index)];
    // The player's names as plain text: an item view never reads them as markup.
    row->setText(Ruler, text(summary.ruler));
    row->setText(Realm, text(summary.realm));
    row->setText(Difficulty, text(summary.difficulty));
    row->setText(TimeLeft, text(summary.timeLeft));
    row->setText(Gold, text(summary.gold));
    row->setText(State, text(std::string(journal::stateName(summary.state))));
    row->setText(Origin, text(summary.from));
    row->setData(0, kStateRole, static_cast<int>(summary.state));
    widenFor(*row);
    if (!summary.why.empty()) {
        row->setToolTip(State, Qt::convertFromPlainText(text(summary.why)));
    }
    choose();
}

QString KeptGamesWindow::pathOf(const QTreeWidgetItem& row) const {
    return row.data(0, kPathRole).toString();
}

QTreeWidgetItem* KeptGamesWindow::chosen() const {
    return list_->currentItem();
}

journal::KeptSummary::State KeptGamesWindow::stateOf(const QTreeWidgetItem& row) const {
    const int state = row.data(0, kStateRole).toInt();
    // An unread row is given as Damaged, so choose checks the stored number to tell the two apart.
    return state < 0 ? journal::KeptSummary::State::Damaged
                     : static_cast<journal::KeptSummary::State>(state);
}

bool KeptGamesWindow::hasFigures(const QTreeWidgetItem& row) {
    return row.data(0, kStateRole).toInt() >= 0;
}

void KeptGamesWindow::choose() {
    const QTreeWidgetItem* row = chosen();
    const bool known = row != nullptr && hasFigures(*row);
    const auto state = row != nullptr ? stateOf(*row) : journal::KeptSummary::State::Damaged;
    using S = journal::KeptSummary::State;
    resume_->setEnabled(known && (state == S::Running || state == S::Over));
    history_->setEnabled(known && state != S::Damaged && state != S::NotStarted);
    // Only read: a game another copy plays is watched as its journal stands.
    watch_->setEnabled(known && state != S::Damaged && state != S::NotStarted);
    remove_->setEnabled(row != nullptr && (!known || state != S::InUse));
    compare_->setEnabled(history_->isEnabled());
}

void KeptGamesWindow::pickToCompare(std::function<void(const QString& path)> picked) {
    picked_ = std::move(picked);
    setWindowTitle(QStringLiteral("Compare with a kept game"));
    resume_->hide();
    history_->hide();
    watch_->hide();
    remove_->hide();
    compare_->show();
    choose();
}

void KeptGamesWindow::compareChosen() {
    const QTreeWidgetItem* row = chosen();
    if (row == nullptr || !compare_->isEnabled() || !picked_) {
        return;
    }
    const QString path = pathOf(*row);
    accept();
    picked_(path);
}

void KeptGamesWindow::resumeChosen() {
    const QTreeWidgetItem* row = chosen();
    // Activating a row in the list also comes here, without going through the button, so the
    // button's state is checked again.
    if (row == nullptr || !resume_->isEnabled()) {
        return;
    }
    const QString path = pathOf(*row);
    accept();
    if (onResume) {
        onResume(path);
    }
}

void KeptGamesWindow::showHistoryOfChosen() {
    const QTreeWidgetItem* row = chosen();
    if (row == nullptr) {
        return;
    }
    std::string error;
    ReplayProgress shown(QStringLiteral("Reading the history of the game..."), {}, this);
    auto history = journal::historyOf(
        pathOf(*row), error,
        [&shown](std::size_t played, std::size_t of) { return shown.at(played, of); });
    if (!history && error.empty()) {
        return;  // given up from the progress dialog
    }
    if (!history) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kept Games"), text(error),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    const chronicle::History& read = *history;
    // A window of this one: a window beside it would be shut off by this one's modality, its
    // keys going here (Escape there closed this window and ended the program).
    history::HistoryWindow* window = history::HistoryWindow::open(
        std::move(history), row->text(Ruler) + QStringLiteral(" of ") + row->text(Realm), this);
    watch::offerWatchFromHere(*window, read, pathOf(*row));
}

void KeptGamesWindow::watchChosen() {
    const QTreeWidgetItem* row = chosen();
    if (row == nullptr || !watch_->isEnabled()) {
        return;
    }
    const QString path = pathOf(*row);
    if (onWatch) {
        accept();
        onWatch(path);
        return;
    }
    QString error;
    if (!watch::openWatched(path, std::nullopt, error)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kept Games"), error, QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void KeptGamesWindow::removeChosen() {
    QTreeWidgetItem* row = chosen();
    if (row == nullptr || !remove_->isEnabled()) {
        return;
    }
    const QString path = pathOf(*row);
    // The ruler is empty until the journal has been read; the question then names the file
    // instead.
    const QString who = row->text(Ruler).isEmpty()
                            ? QFileInfo(path).fileName()
                            : row->text(Ruler) + QStringLiteral(" of ") + row->text(Realm);
    if (!confirm(QStringLiteral("Move the kept game of ") + who + QStringLiteral(", started ") +
                 row->text(Started) + QStringLiteral(", to the trash?"))) {
        return;
    }
    // The row is touched only after the move succeeds; on failure the game stays listed with its
    // path.
    if (!QFile::moveToTrash(path)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kept Games"),
                        QStringLiteral("Cannot move ") + QDir::toNativeSeparators(path) +
                            QStringLiteral(" to the trash."),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // The lock file beside the journal is deleted outright, not moved to the trash, and only once
    // the journal has gone.
    QFile::remove(path + QStringLiteral(".lock"));
    // The row stays in rows_ (a replay may still report to it), hidden from the list.
    row->setHidden(true);
    row->setData(0, kPathRole, QString());
    // With no current row chosen returns null, so choose turns the buttons off until another row
    // is picked.
    list_->setCurrentItem(nullptr);
    choose();
}

}  // namespace corvalund::ui::kept_games
