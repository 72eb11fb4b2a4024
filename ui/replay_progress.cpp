/*
 * Asks the stop callback on every call, but touches the dialog only once the elapsed time passes a
 * threshold that each redraw moves on.
 */
#include "ui/replay_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <utility>

namespace corvalund::ui {

namespace {

constexpr qint64 kShownAfterMs = 500;
constexpr qint64 kRedrawnEveryMs = 50;
constexpr std::size_t kSteps = 1000;

}  // namespace

ReplayProgress::ReplayProgress(QString label, std::function<bool()> stop, QWidget* parent)
    : label_(std::move(label)), stop_(std::move(stop)), parent_(parent), shownAt_(kShownAfterMs) {
    since_.start();
}

// Defined here because the unique_ptr needs the complete QProgressDialog to delete it.
ReplayProgress::~ReplayProgress() = default;

bool ReplayProgress::at(std::size_t played, std::size_t of) {
    if (stop_ && stop_()) {
        return false;
    }
    const qint64 now = since_.elapsed();
    // With no application object no widget can be made, so the replay runs on unseen.
    if (now < shownAt_ || QApplication::instance() == nullptr) {
        return true;
    }
    shownAt_ = now + kRedrawnEveryMs;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(parent_);
        dialog_->setWindowTitle(QStringLiteral("Corvalund"));
        dialog_->setLabelText(label_);
        dialog_->setRange(0, kSteps);
        // The wait is already over, so Qt's own delay is turned off.
        dialog_->setMinimumDuration(0);
        // Nothing else takes the player's input meanwhile: no second replay starts inside it.
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->show();
    }
    // Multiplied before dividing: 300 of 1200 gives 250, where 300 / 1200 would give 0. A total of
    // 0 divides by 1.
    dialog_->setValue(static_cast<int>(played * kSteps / std::max<std::size_t>(of, 1)));
    // The player's clicks too: Cancel is one.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace corvalund::ui
