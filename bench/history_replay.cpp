// The history of a game built from its journal, against replaying the same journal with no
// history: both headless, on the virtual clock, read from the file as `corvalund --history`
// reads it. The runs take turns, so that a machine's changing speed meets both alike.
//
//   bench_history_replay JOURNAL [RUNS]
//
// Prints "run <replay s> <history s>" a run, then "samples <n>", "events <n>" and
// "bytes <n>" (the history in memory). Fails when the history is above 4 MiB.
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "chronicle/history.h"
#include "journal/history_of.h"

namespace {

constexpr std::size_t kMostBytes = 4U << 20U;

double seconds(const std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_history_replay JOURNAL [RUNS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    std::unique_ptr<corvalund::chronicle::History> history;
    for (int run = 0; run < runs; ++run) {
        std::string error;
        const auto t0 = std::chrono::steady_clock::now();
        if (!corvalund::journal::replayUnseen(path, error, {}, {})) {
            std::fprintf(stderr, "bench_history_replay: %s\n", error.c_str());
            return 2;
        }
        const double replay = seconds(t0);
        const auto t1 = std::chrono::steady_clock::now();
        history = corvalund::journal::historyOf(path, error);
        const double built = seconds(t1);
        if (!history) {
            std::fprintf(stderr, "bench_history_replay: %s\n", error.c_str());
            return 2;
        }
        std::printf("run %.6f %.6f\n", replay, built);
    }
    if (!history) {
        return 2;
    }
    const std::size_t bytes = history->memoryBytes();
    std::printf("samples %zu\nevents %zu\nbytes %zu\n", history->sampleCount(),
                history->events().size(), bytes);
    if (bytes > kMostBytes) {
        std::fprintf(stderr, "bench_history_replay: the history holds %zu bytes, above 4 MiB\n",
                     bytes);
        return 1;
    }
    return 0;
}
