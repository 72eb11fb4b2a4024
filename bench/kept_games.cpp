// The Kept Games window over a folder of N copies of one journal, offscreen: the time from the
// window shown to the last row with its figures, and the longest the event loop went without
// turning while the figures came in (how long a key press or a screen reader's question could
// wait). The runs take turns over the counts, so that a machine's changing speed meets each
// alike.
//
//   bench_kept_games JOURNAL RUNS COUNT...
//
// Prints "run <count> <seconds to every figure> <longest wait of the event loop, s>" a run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "journal/kept_games.h"
#include "ui/kept_games/kept_games_window.h"

namespace {

using corvalund::ui::kept_games::KeptGamesWindow;

bool filled(const KeptGamesWindow& window) {
    const QTreeWidget& list = *window.list();
    const QString reading = QStringLiteral("reading...");
    for (int i = list.topLevelItemCount() - 1; i >= 0; --i) {
        if (list.topLevelItem(i)->text(KeptGamesWindow::State) == reading) {
            return false;
        }
    }
    return true;
}

struct Measured {
    double seconds = 0;
    double longestWait = 0;
};

Measured measure(const QString& folder) {
    KeptGamesWindow window(folder);
    QElapsedTimer since;
    since.start();
    window.show();
    Measured m;
    qint64 last = since.elapsed();
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
        const qint64 now = since.elapsed();
        m.longestWait = std::max(m.longestWait, static_cast<double>(now - last) / 1000.0);
        last = now;
        if (filled(window)) {
            m.seconds = static_cast<double>(now) / 1000.0;
            QCoreApplication::exit(0);
        }
    });
    beat.start();
    QApplication::exec();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_kept_games JOURNAL RUNS COUNT...\n");
        return 2;
    }
    const QString journal = QString::fromLocal8Bit(argv[1]);
    const int runs = std::atoi(argv[2]);
    QTemporaryDir dir;
    std::vector<std::pair<int, QString>> folders;
    for (int a = 3; a < argc; ++a) {
        const int count = std::atoi(argv[a]);
        const QString folder = dir.filePath(QString::number(count));
        QDir().mkpath(folder);
        const QDateTime first =
            QDateTime::fromString(QStringLiteral("2026-01-01T00:00:00"), Qt::ISODate);
        for (int g = 0; g < count; ++g) {
            if (!QFile::copy(journal,
                             corvalund::journal::keptGameName(folder, first.addSecs(g), 1))) {
                std::fprintf(stderr, "bench_kept_games: cannot copy %s\n", argv[1]);
                return 2;
            }
        }
        folders.emplace_back(count, folder);
    }
    for (int run = 0; run < runs; ++run) {
        for (const auto& [count, folder] : folders) {
            const Measured m = measure(folder);
            std::printf("run %d %.4f %.4f\n", count, m.seconds, m.longestWait);
            std::fflush(stdout);
        }
    }
    return 0;
}
