/*
 * Offers to watch a game from a table row or a chart point, and starts the program that does so. A
 * shortcut or a row menu gives a model index, which momentOf turns into a sample's time; a chart
 * gives its time directly. Both end in the same callback, which in the journal overload starts a
 * detached process. The menu helpers are event filters owned by the widgets they watch, and they
 * keep references, so the history passed in must outlive the table's use of it.
 */
#include "ui/watch/watch_from_here.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTableView>

#include <utility>

#include "chronicle/history.h"
#include "ui/history/figure_chart.h"
#include "ui/history/history_window.h"

namespace corvalund::ui::watch {

namespace {

// The moment of play of a row of the table: its sample's.
std::optional<std::int64_t> momentOf(const chronicle::History& history, const QModelIndex& row) {
    // With 5 samples, rows 0 to 4 pass and row 5 gives nothing. The sign is tested before the
    // cast, as a negative row would turn into a huge unsigned number.
    if (!row.isValid() || row.row() < 0 ||
        static_cast<std::size_t>(row.row()) >= history.sampleCount()) {
        return std::nullopt;
    }
    return history.sampleMs(static_cast<std::size_t>(row.row()));
}

// The context menu of the table: one entry, over the row it was asked for.
class RowMenu final : public QObject {
public:
    RowMenu(QTableView& table, QAction& action, std::function<void(const QModelIndex&)> run)
        : QObject(&table), table_(table), action_(action), run_(std::move(run)) {
        table.setContextMenuPolicy(Qt::CustomContextMenu);
        // The pointer's: at the row under it.
        connect(&table, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
            const QModelIndex row = table_.indexAt(at);
            if (row.isValid()) {
                // Ctrl+Shift+W acts on the current row, so it then means the row last clicked. An
                // invalid index is kept out because it would clear the current row.
                table_.setCurrentIndex(row);
            }
            open(row, table_.viewport()->mapToGlobal(at));
        });
        // The keyboard's (the menu key, Shift+F10) comes to the table itself: at its current
        // row.
        table.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the keyboard's request is taken here; the pointer's goes on to the signal connected
        // above. Returning true stops the custom menu policy from answering the same key with a
        // second menu.
        if (watched == &table_ && event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            const QModelIndex row = table_.currentIndex();
            open(row, table_.viewport()->mapToGlobal(table_.visualRect(row).center()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void open(const QModelIndex& row, QPoint at) {
        if (!row.isValid()) {
            return;
        }
        QMenu menu(&table_);
        QAction* chosen = menu.addAction(action_.text());
        chosen->setShortcut(action_.shortcut());
        if (menu.exec(at) == chosen) {
            run_(row);
        }
    }

    QTableView& table_;
    QAction& action_;
    std::function<void(const QModelIndex&)> run_;
};

// The charts' context menu: "Watch from here" at the moment under the pointer. Asked of the
// window, which a chart's unanswered context menu reaches, so that the charts the window draws
// anew (a game compared) have it too.
class ChartMenu final : public QObject {
public:
    ChartMenu(QWidget& window, std::function<void(std::int64_t)> watch)
        : QObject(&window), window_(window), watch_(std::move(watch)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::ContextMenu) {
            return false;
        }
        const auto* asked = static_cast<QContextMenuEvent*>(event);
        // childAt gives the innermost widget, which may lie inside a chart, so the loop climbs
        // until it meets a chart or runs out of parents.
        QWidget* under = window_.childAt(window_.mapFromGlobal(asked->globalPos()));
        while (under != nullptr && qobject_cast<history::FigureChart*>(under) == nullptr) {
            under = under->parentWidget();
        }
        const auto* chart = qobject_cast<history::FigureChart*>(under);
        const std::optional<std::int64_t> moment =
            chart != nullptr ? chart->pointerMs() : std::nullopt;
        if (!moment) {
            return false;
        }
        QMenu menu(&window_);
        QAction* chosen = menu.addAction(QStringLiteral("&Watch from here"));
        if (menu.exec(asked->globalPos()) == chosen) {
            watch_(*moment);
        }
        return true;
    }

private:
    QWidget& window_;
    std::function<void(std::int64_t)> watch_;
};

}  // namespace

QStringList watchArguments(const QString& journal, std::optional<std::int64_t> gameMs) {
    QStringList arguments{QStringLiteral("--watch"), journal};
    // The optional is tested, not its value: 0 still gives "--at 0ms", and 61500 gives "--at
    // 61500ms".
    if (gameMs) {
        // In ms, as the samples are: a moment between two seconds is not rounded off.
        arguments << QStringLiteral("--at") << QString::number(*gameMs) + QStringLiteral("ms");
    }
    return arguments;
}

bool openWatched(const QString& journal, std::optional<std::int64_t> gameMs, QString& error) {
    QProcess program;
    program.setProgram(QCoreApplication::applicationFilePath());
    program.setArguments(watchArguments(journal, gameMs));
    // Detached, so the new program outlives this local QProcess. The error is written only on
    // failure.
    if (!program.startDetached()) {
        error = QStringLiteral("Cannot start %1: %2").arg(program.program(), program.errorString());
        return false;
    }
    return true;
}

void offerWatchFromHere(history::HistoryWindow& window, const chronicle::History& history,
                        std::function<void(std::int64_t gameMs)> watch) {
    QTableView* table = window.table();
    if (table == nullptr) {
        return;
    }
    auto* action = new QAction(QStringLiteral("&Watch from here"), table);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    // The shortcut works only while the table itself has the focus, which needs the action added
    // to the table.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setToolTip(QStringLiteral("Watch the game from the moment of this row"));
    table->addAction(action);
    auto run = [&history, watch](const QModelIndex& row) {
        if (const auto ms = momentOf(history, row)) {
            watch(*ms);
        }
    };
    QObject::connect(action, &QAction::triggered, table,
                     [table, run] { run(table->currentIndex()); });
    // No delete is needed: each helper makes its widget its parent and goes with it.
    new RowMenu(*table, *action, run);
    new ChartMenu(window, watch);
}

void offerWatchFromHere(history::HistoryWindow& window, const chronicle::History& history,
                        const QString& journal) {
    QPointer<history::HistoryWindow> shown(&window);
    offerWatchFromHere(window, history, [shown, journal](std::int64_t gameMs) {
        QString error;
        // The window is tracked weakly, so a failure after it is gone shows no box.
        if (openWatched(journal, gameMs, error) || shown.isNull()) {
            return;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Corvalund History"), error,
                        QMessageBox::Ok, shown);
        // The error holds a file path, which Qt could otherwise take for rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

}  // namespace corvalund::ui::watch
