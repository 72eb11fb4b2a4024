// A watched game's jumps: the longest game watched offscreen, then taken to 20 moments spread
// over it, backwards and forwards in turn, each jump timed to its painted window; then the
// whole game watched as fast as it goes, beside the core's replay of the same journal.
// Prints "jump MS" lines, "fastest MS" and "replay MS".
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "journal/history_of.h"
#include "journal/watch.h"
#include "ui/mirror.h"
#include "ui/session.h"
#include "ui/watch/transport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_watch_jumps JOURNAL\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    corvalund::ui::SessionOptions options;
    options.watch = path;
    options.at = QStringLiteral("0");
    auto session = corvalund::ui::Session::open(options, corvalund::Settings{}, std::cerr);
    if (!session) {
        return 2;
    }
    session->begin();
    corvalund::journal::Watch& watch = *session->watched();
    corvalund::ui::watch::Transport& transport = *session->transport();
    transport.jumpTo(watch.clockOf(60'000));
    QApplication::processEvents();
    const std::int64_t end = watch.endMs();
    // 0, 19, 1, 18, ...: every jump goes far, backwards and forwards in turn.
    for (int i = 0; i < 20; ++i) {
        const int k = i % 2 == 0 ? i / 2 : 19 - i / 2;
        QElapsedTimer took;
        took.start();
        transport.jumpTo(end * (2 * k + 1) / 40);
        QWidget* shown = transport.bar()->window();
        shown->repaint();
        QApplication::processEvents();
        std::printf("jump %.3f\n", static_cast<double>(took.nsecsElapsed()) / 1e6);
    }
    transport.jumpTo(0);
    QElapsedTimer fastest;
    fastest.start();
    std::int64_t step = 3'600'000;
    while (watch.now() < end) {
        QElapsedTimer took;
        took.start();
        // As the bar plays it: the widgets show each step's changes once.
        session->mirror().hold();
        watch.goTo(std::min(watch.now() + step, end));
        session->mirror().release();
        QApplication::processEvents();
        step = took.elapsed() < 30 ? step * 2 : std::max<std::int64_t>(step / 2, 1000);
    }
    std::printf("fastest %.3f\n", static_cast<double>(fastest.nsecsElapsed()) / 1e6);
    std::printf("checkpoints %zu bytes %zu\n", watch.checkpointCount(), watch.checkpointBytes());
    QElapsedTimer replay;
    replay.start();
    std::string error;
    if (!corvalund::journal::replayUnseen(path, error, {}, {})) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::printf("replay %.3f\n", static_cast<double>(replay.nsecsElapsed()) / 1e6);
    return 0;
}
