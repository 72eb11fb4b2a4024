// The soak: whole games of the longest length (10 days 23:59:59) played by a random player,
// bursts of actions between long waits, with the realm's rules checked after every action and
// every wait. Each game has a fixed seed, so a failure replays exactly: the program prints the
// game's actions as a script for corvalund-script.
//
//   soak [--games N] [--first-seed S] [--quiet]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/numtext.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/reliability/player.h"
#include "tests/reliability/realm_checks.h"

namespace {

using namespace corvalund;

// Day 10, 23:59:59 in seconds: 10 * 86400 + 23 * 3600 + 59 * 60 + 59 = 864000 + 86399. It has to
// agree with the list positions chosen in start().
constexpr std::int64_t kLongestGameSeconds = 950399;

// gameSeconds is filled in only when a game runs to its end; a broken rule returns early and
// leaves it at 0. It counts clock time, including the days played on after the end.
struct Outcome {
    bool held = true;
    std::size_t actions = 0;
    std::int64_t gameSeconds = 0;
};

// One game from one seed, which feeds both the random choices and the desktop. Call play() once,
// then printScript() if a rule broke: lines_ then holds the actions up to the failure.
class SoakGame {
public:
    explicit SoakGame(std::uint64_t seed)
        : seed_(seed),
          random_(seed),
          desktop_(clock_, seed),
          game_(clock_, desktop_, reliability::playSettings()) {
        game_.start();
    }

    Outcome play() {
        Outcome outcome;
        start();
        reliability::Player player(game_, clock_, [this](std::uint32_t n) { return pick(n); });
        player.mayEnd = false;
        // Play on for a while after the end, when nothing may change any more.
        const std::int64_t until = (kLongestGameSeconds + 2 * 86400) * 1000;
        // The clock counts milliseconds. The limit is tested only between rounds, so the last wait
        // may overshoot it, by up to 75599 seconds (3600 + 71999).
        while (clock_.now() < until) {
            const std::uint32_t burst = 1 + pick(12);
            for (std::uint32_t i = 0; i < burst; ++i) {
                const auto done = player.act();
                // Recorded before the check, so that the action which broke a rule is the last
                // line of the printed script.
                played(done.line);
                ++outcome.actions;
                if (!holds(done.navigation)) {
                    outcome.held = false;
                    return outcome;
                }
            }
            // Long waits: from a minute to two hours, now and then most of a day.
            const std::int64_t seconds = pick(10) == 0 ? 3600 + pick(72000) : 60 + pick(7200);
            // Waits are whole seconds, so the script's "wait" line states exactly how far the
            // clock moved.
            clock_.advance(seconds * 1000);
            played("wait " + std::to_string(seconds));
            if (!holds(false)) {
                outcome.held = false;
                return outcome;
            }
        }
        outcome.held = frozenAfterTheEnd();
        outcome.gameSeconds = clock_.now() / 1000;
        return outcome;
    }

    void printScript() const {
        std::fprintf(
            stderr,
            "# replay with: corvalund-script --seed %llu (settings of tests/scripts/config)\n",
            static_cast<unsigned long long>(seed_));
        for (const std::string& line : lines_) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

private:
    // Uniform over 0 to n - 1, both included; n must be at least 1, since 0 - 1 wraps to the
    // largest 32-bit value. Every draw comes from the one generator, so adding, removing or
    // reordering a call changes all later choices of the same seed.
    std::uint32_t pick(std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
    }

    void played(std::string line) { lines_.push_back(std::move(line)); }

    // The longest game, with the starting gold, mana and difficulty drawn from the seed.
    void start() {
        Screen& setup = game_.ref(kGamestart);
        // A negative index means a random entry. The cast is unchecked, so the name must be that
        // of a list. The script records the entry's text, not its position.
        auto choose = [&](const char* name, int index) {
            auto& list = static_cast<ListControl&>(*setup.find(name));
            if (index < 0) {
                index = static_cast<int>(pick(static_cast<std::uint32_t>(list.listCount())));
            }
            const std::string item = list.item(index);
            list.select(item);
            played("select frmGamestart." + std::string(name) + " " + item);
        };
        // These four positions set the length to 10 days 23:59:59; change them together with
        // kLongestGameSeconds.
        choose("cmdDay", 10);
        choose("cmdHour", 23);
        choose("cmdMin", 59);
        choose("cmdSec", 59);
        choose("cmbGold", -1);
        choose("cmbMana", -1);
        choose("cmbDiff", -1);
        for (const char* name : {"txtRuler", "txtRealm"}) {
            auto& box = static_cast<TextBox&>(*setup.find(name));
            for (const char c : std::string_view("Soak")) {
                box.typeChar(static_cast<char32_t>(c));
            }
            played("type frmGamestart." + std::string(name) + " Soak");
        }
        // Comes last, after every choice is made. playing() counts a game as started only when the
        // setup screen is no longer loaded, so setup is not used after this click.
        setup.find("cmdStart")->click();
        played("click frmGamestart.cmdStart");
    }

    // Waits pass false, because the rule of one visible pane applies only straight after a
    // navigation click.
    bool holds(bool navigation) {
        const std::string fault = reliability::checkRealm(game_, navigation);
        if (fault.empty()) {
            return true;
        }
        std::fprintf(stderr, "soak: game %llu at %lld s: %s\n",
                     static_cast<unsigned long long>(seed_),
                     static_cast<long long>(clock_.now() / 1000), fault.c_str());
        return false;
    }

    // Once the play time is over no income arrives and no order completes: after a second or
    // two (a clock cheat may let each timer tick once more), gold and mana stay as they are.
    bool frozenAfterTheEnd() {
        clock_.advance(2000);
        Screen* main = game_.loaded(kMain1);
        // With the main screen not loaded there are no figures to compare, so the game counts as
        // held.
        if (main == nullptr) {
            return true;
        }
        const std::string timeLeft = main->find("lblTimeleft")->text();
        if (readNumber(timeLeft) > 0) {
            std::fprintf(stderr, "soak: game %llu: %s seconds left after the whole game\n",
                         static_cast<unsigned long long>(seed_), timeLeft.c_str());
            return false;
        }
        // Copies, not references: text() gives access to the label's own string, and a reference
        // would follow any change and make the comparison below always pass.
        const std::string gold = main->find("lblGold")->text();
        const std::string mana = main->find("lblMana")->text();
        // 86,400,000 ms still fits an int; a wait of 25 days written this way would overflow.
        clock_.advance(86400 * 1000);
        played("wait 1d");
        if (main->find("lblGold")->text() != gold || main->find("lblMana")->text() != mana) {
            std::fprintf(stderr,
                         "soak: game %llu: after the end gold went %s -> %s, mana %s -> %s\n",
                         static_cast<unsigned long long>(seed_), gold.c_str(),
                         main->find("lblGold")->text().c_str(), mana.c_str(),
                         main->find("lblMana")->text().c_str());
            return false;
        }
        return holds(false);
    }

    // Members are built in this order whatever the initializer list says: clock_ must come before
    // desktop_, and both before game_, which is constructed from them.
    std::uint64_t seed_;
    std::mt19937_64 random_;
    VirtualClock clock_;
    reliability::ScriptedDesktop desktop_;
    Corvalund game_;
    std::vector<std::string> lines_;
};

}  // namespace

// Exits with 0 when every game held, 1 at the first broken rule and 2 for bad arguments.
int main(int argc, char* argv[]) {
    int games = 20;
    std::uint64_t firstSeed = 1;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last fails this test and falls through to the
        // usage message.
        if (arg == "--games" && i + 1 < argc) {
            games = std::atoi(argv[++i]);
        } else if (arg == "--first-seed" && i + 1 < argc) {
            firstSeed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "usage: soak [--games N] [--first-seed S] [--quiet]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so "--games abc" ends here too.
    if (games < 1) {
        std::fprintf(stderr, "soak: --games takes a positive number\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::size_t actions = 0;
    for (int g = 0; g < games; ++g) {
        // Seeds run consecutively: --first-seed 5 --games 3 plays 5, 6 and 7. One game can be
        // repeated alone with its own seed and --games 1.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(g);
        const auto t0 = std::chrono::steady_clock::now();
        // Built afresh each round, so no clock, realm or script carries over between seeds.
        SoakGame game(seed);
        const Outcome outcome = game.play();
        actions += outcome.actions;
        if (!outcome.held) {
            game.printScript();
            return 1;
        }
        if (!quiet) {
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::printf("game %llu: %zu actions, %lld game seconds, %.1f s\n",
                        static_cast<unsigned long long>(seed), outcome.actions,
                        static_cast<long long>(outcome.gameSeconds), s);
            // Output to a pipe or file is normally held back in a buffer; flushing shows each game
            // as it finishes.
            std::fflush(stdout);
        }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Printed even with --quiet, which silences only the line for each game.
    std::printf("soak: %d games of the longest length, %zu actions, every rule held, %.1f s\n",
                games, actions, s);
    return 0;
}
