// Resident memory over a whole game, in a process of its own: after Start, and after eleven
// game days (950400 seconds) on the virtual clock with the clock, the income cycle and a
// workplace construction running all the time. No mail is sent, so the mail logs stay empty.
//
// Prints "start_kib <n>", "end_kib <n>" and "peak_kib <n>" (VmRSS, VmRSS, VmHWM).
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_game.h"

namespace {

long statusKib(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) {
        return -1;
    }
    char line[256];
    long value = -1;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            value = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

}  // namespace

int main() {
    corvalund::bench::BenchGame g;
    if (!g.startGame()) {
        std::fprintf(stderr, "bench_memory_game: the game does not start\n");
        return 2;
    }
    const long start = statusKib("VmRSS");
    g.playWithConstruction(950400);
    const long end = statusKib("VmRSS");
    std::printf("start_kib %ld\nend_kib %ld\npeak_kib %ld\n", start, end, statusKib("VmHWM"));
    return 0;
}
