// Start-up of the game's window up to the first paint of its setup screen, on the same
// libraries the game links and set up the way the program sets itself up: the font, the game on
// the event loop's timers, the Qt mirror. Prints "painted" after that first paint and exits.
// It stands in for the program on the offscreen platform, where there is no window to wait
// for, until the program itself can exit after its first paint.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "game/corvalund.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/qt_scheduler.h"

namespace {

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    corvalund::ui::QtScheduler scheduler;
    corvalund::ui::QtPlatform platform;
    corvalund::Corvalund game(scheduler, platform, {});
    corvalund::ui::Mirror mirror(game);
    game.start();
    corvalund::Screen* first = game.loaded(corvalund::kGamestart);
    QWidget* setup = first != nullptr ? mirror.window(*first) : nullptr;
    if (setup == nullptr) {
        std::fprintf(stderr, "bench_startup_probe: no setup window\n");
        return 2;
    }
    FirstPaint firstPaint;
    setup->installEventFilter(&firstPaint);
    return QApplication::exec();
}
