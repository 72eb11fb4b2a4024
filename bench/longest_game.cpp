// The longest game, headless: 950399 game seconds on the virtual clock with the clock, the
// income cycle and a workplace construction running all the time. Prints game seconds per wall
// second for the game, and for the floor: the same virtual clock driving seven one-second
// timers whose handlers do nothing, which is what the event machinery alone costs.
//
//   bench_longest_game [runs]     one line per run: "game <gs/s> floor <gs/s>"
//   bench_longest_game 1 game|floor
//                                 that one only, once: for counting its instructions with
//                                 valgrind --tool=callgrind --toggle-collect='*gameRate*'
//                                 (or '*floorRate*'), which leaves out the start
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A screen of seven one-second timers that do nothing.
class IdleScreen final : public corvalund::Screen {
public:
    explicit IdleScreen(corvalund::Game& game)
        : Screen(game, "frmIdle", corvalund::ScreenKind::Setup, "Idle", 4680, 5055) {
        for (int i = 0; i < 7; ++i) {
            addTimer("Timer" + std::to_string(i + 1), true, 1000).onTimer = [] {};
        }
    }
};

double floorRate(std::int64_t gameSeconds) {
    corvalund::VirtualClock clock;
    corvalund::bench::QuietPlatform platform;
    corvalund::Game game(clock, platform, {});
    game.addScreen("frmIdle", corvalund::ScreenKind::Setup,
                   [](corvalund::Game& g) { return std::make_unique<IdleScreen>(g); });
    game.start(0);
    const auto t0 = Clock::now();
    for (std::int64_t left = gameSeconds; left > 0; left -= 121) {
        clock.advance((left < 121 ? left : 121) * 1000);
    }
    return static_cast<double>(gameSeconds) / seconds(Clock::now() - t0);
}

double gameRate(std::int64_t gameSeconds) {
    corvalund::bench::BenchGame g;
    if (!g.startGame()) {
        std::fprintf(stderr, "bench_longest_game: the game does not start\n");
        std::exit(2);
    }
    const auto t0 = Clock::now();
    const std::int64_t built = g.playWithConstruction(gameSeconds);
    const double rate = static_cast<double>(gameSeconds) / seconds(Clock::now() - t0);
    if (built < gameSeconds / 121 - 1) {
        std::fprintf(stderr, "bench_longest_game: only %lld constructions completed\n",
                     static_cast<long long>(built));
        std::exit(2);
    }
    return rate;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::int64_t length = corvalund::bench::BenchGame::kLongestGame;
    if (argc > 2) {
        const bool game = std::strcmp(argv[2], "game") == 0;
        if (!game && std::strcmp(argv[2], "floor") != 0) {
            std::fprintf(stderr, "bench_longest_game: game or floor, not %s\n", argv[2]);
            return 2;
        }
        std::printf("%s %.0f\n", argv[2], game ? gameRate(length) : floorRate(length));
        return 0;
    }
    for (int i = 0; i < runs; ++i) {
        const double game = gameRate(length);
        const double floor = floorRate(length);
        std::printf("game %.0f floor %.0f\n", game, floor);
        std::fflush(stdout);
    }
    return 0;
}
