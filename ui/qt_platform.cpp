#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTime>

#include <chrono>

#include "ui/look.h"

namespace corvalund::ui {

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
    box->exec();
    delete box.data();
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
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

std::uint64_t QtPlatform::randomSeed() {
    // The clock mixed with a counter, so that two seeds taken in one tick still differ.
    auto z = static_cast<std::uint64_t>(
                 std::chrono::high_resolution_clock::now().time_since_epoch().count()) +
             (++seeds_) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

}  // namespace corvalund::ui
