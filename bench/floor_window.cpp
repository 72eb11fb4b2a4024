// The floor of the window's figures: the least a Qt Widgets program does to show a window of
// the game's main window's size (780 x 541 pixels, a multi-document area), and to keep one
// label up to date from a timer.
//
//   bench_floor_window               shows the window, prints "painted" after its first paint
//                                    and exits
//   bench_floor_window --hz N        shows the window and rewrites a label N times a second
//                                    until it is ended
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the program on the first paint of the watched widget, once that paint is done.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int hz = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hz") == 0 && i + 1 < argc) {
            hz = std::atoi(argv[++i]);
        }
    }
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Corvalund floor");
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* label = new QLabel("Time Remaining");
    label->setMinimumSize(200, 20);
    QMdiSubWindow* pane = area->addSubWindow(label, Qt::FramelessWindowHint);
    pane->move(0, 0);
    window.resize(780, 541);

    FirstPaint firstPaint;
    QTimer timer;
    if (hz > 0) {
        int n = 0;
        QObject::connect(&timer, &QTimer::timeout, label, [label, &n] {
            label->setText(QString::number(++n) + " " + QTime::currentTime().toString("HH:mm:ss"));
        });
        timer.start(1000 / hz);
    } else {
        label->installEventFilter(&firstPaint);
    }
    window.show();
    return QApplication::exec();
}
