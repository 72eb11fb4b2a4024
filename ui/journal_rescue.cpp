/*
 * Keeps asking the player until the recorder's journal is written whole, saved into another file
 * or given up. Each turn of the loop in run() shows the box while a timer retries the recorder
 * behind it, then acts on whatever closed the box. A choice that fails brings the box back with a
 * new note.
 */
#include "ui/journal_rescue.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "journal/recorder.h"

namespace corvalund::ui {

namespace {

constexpr int kTryAgainMs = 1000;

// One unwritten line reads "lacks the last line of this game", three read "lacks the last 3 lines
// of this game". The texts go in through a single arg() call, so a %1 within the file's name is
// not taken for a placeholder.
QString lacking(const journal::Recorder& recorder) {
    const std::size_t lines = recorder.unwrittenLines();
    return QStringLiteral("The journal %1 lacks the last %2 of this game: %3.")
        .arg(recorder.fileName(),
             lines == 1 ? QStringLiteral("line") : QStringLiteral("%1 lines").arg(lines),
             QString::fromStdString(recorder.whyUnwritten()));
}

}  // namespace

JournalRescue::JournalRescue(journal::Recorder& recorder) : recorder_(recorder) {
    askFile = [](const QString& suggested) {
        return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save the journal"), suggested,
                                            QStringLiteral("Corvalund journals (*.cvs)"));
    };
}

JournalRescue::Outcome JournalRescue::run() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Corvalund"), QString());
    // The file's name is the player's own text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QStringLiteral("&Save Elsewhere…"), QMessageBox::ActionRole);
    QPushButton* wait = box.addButton(QStringLiteral("&Wait for Room"), QMessageBox::AcceptRole);
    QPushButton* giveUp = box.addButton(QStringLiteral("&Give Up"), QMessageBox::DestructiveRole);
    box.setDefaultButton(save);
    // Escape, or closing the box, loses nothing: it waits.
    box.setEscapeButton(wait);

    bool written = false;
    QTimer retry;
    retry.setInterval(kTryAgainMs);
    // Fires inside box.exec(), whose event loop delivers the timeouts; done() makes exec() return
    // without a button pressed, which is why written is looked at before the buttons.
    QObject::connect(&retry, &QTimer::timeout, &box, [&] {
        if (recorder_.tryAgain()) {
            written = true;
            box.done(0);
        }
    });
    QString note = QStringLiteral(
        "Save the whole journal into another file, or make room and wait: it is written as soon "
        "as it can be. Giving up keeps what the journal holds and loses the rest.");
    for (;;) {
        box.setText(lacking(recorder_));
        box.setInformativeText(note);
        retry.start();
        box.exec();
        // No retry may fire while the file dialog below runs an event loop of its own.
        retry.stop();
        if (written) {
            return Outcome::Written;
        }
        if (box.clickedButton() == giveUp) {
            return Outcome::GivenUp;
        }
        if (box.clickedButton() == save) {
            const QString suggested =
                QDir::home().filePath(QFileInfo(recorder_.fileName()).fileName());
            // An unset askFile counts as a cancelled dialog: the empty path shows the box again
            // with its note unchanged.
            const QString path = askFile ? askFile(suggested) : QString();
            if (path.isEmpty()) {
                continue;
            }
            std::string error;
            if (recorder_.saveAs(path, error)) {
                return Outcome::SavedElsewhere;
            }
            note = QStringLiteral(
                       "The journal could not be saved into %1: %2. Choose another "
                       "file, or make room and wait.")
                       .arg(path, QString::fromStdString(error));
            continue;
        }
        // Wait and Escape both come here, and the journal is tried at once rather than at the next
        // timeout.
        if (recorder_.tryAgain()) {
            return Outcome::Written;
        }
        note = QStringLiteral(
            "There is no room yet. Save the whole journal into another file, or make room and "
            "wait: it is written as soon as it can be.");
    }
}

}  // namespace corvalund::ui
