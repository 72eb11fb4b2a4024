#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTime>

#include <chrono>

#include "foundation/seeding.h"
#include "script/script_text.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/real_time_clock.h"

namespace corvalund::ui {

namespace {
constexpr int kDay = 86400;
}  // namespace

QtPlatform::QtPlatform(RealTimeClock& clock)
    : clock_(clock),
      seed_(mixBits(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))),
      startSeconds_(QTime::currentTime().msecsSinceStartOfDay() / 1000) {}

void QtPlatform::messageBox(const std::string& text) {
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Corvalund"),
                                                QString::fromStdString(text), QMessageBox::Ok,
                                                QApplication::activeWindow());
    // The text may hold the player's own words: never markup.
    box->setTextFormat(Qt::PlainText);
    // Its OK is one of the game's buttons: flat, orange, a bold black caption, no icon; the box
    // is outlined like a frame, so that it stands out from the pane behind it.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->setIcon(QIcon());
    }
    box->setStyleSheet(
        QStringLiteral(
            "QMessageBox { border: 1px solid %3; }"
            "QPushButton { background-color: %1; color: #000000; border: none; font-weight: bold; "
            "min-width: 75px; min-height: 23px; }"
            "QPushButton:focus { border: 1px dotted #000000; }"
            "QPushButton:pressed { background-color: %2; }")
            .arg(cssColor(kOrange), qcolor(kOrange).darker(125).name(), cssColor(kOutline)));
    box->setWindowModality(Qt::ApplicationModal);
    // exec() runs a nested event loop, in which the game's timers go on ticking.
    clock_.keepTicking();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    box->exec();
    delete box.data();
    // A player of the keyboard goes on where they were, as the box leaves no control with the
    // focus; a mouse player's window stays as it always was.
    if (playingByKeys() && !focused.isNull() && focused->isVisible() && focused->isEnabled()) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
    }
    if (onAnswered) {
        onAnswered();
    }
}

bool QtPlatform::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void QtPlatform::openUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (isWebAddress(address)) {
        // The answer is ignored: nothing is shown if no browser opens.
        QDesktopServices::openUrl(address);
    }
}

std::string QtPlatform::timeOfDay() {
    // Written as the driver writes it: the main window asks every second, and a resumed game
    // asks for every second it replays.
    return script::formatTimeOfDay(startSeconds_ + clock_.now() / 1000);
}

void QtPlatform::setTimeOfDayNow(int seconds) {
    const auto elapsed = static_cast<int>(clock_.now() / 1000 % kDay);
    startSeconds_ = ((seconds - elapsed) % kDay + kDay) % kDay;
}

std::uint64_t QtPlatform::randomSeed() {
    return drawnSeed(seed_, clock_.now(), drawn_++);
}

}  // namespace corvalund::ui
