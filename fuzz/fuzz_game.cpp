// Whole games from bytes: each byte or two picks a player's action among what is reachable on
// the screens at that moment, and after each action the realm's rules are checked. A broken
// rule prints the actions as a script to replay with corvalund-script, then aborts. Set
// FUZZ_GAME_PRINT=1 to see the actions of an input as they are played (for a crash).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tests/reliability/player.h"
#include "tests/reliability/realm_checks.h"

namespace {

using namespace corvalund;

// Choices from the input, little by little; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool empty() const { return pos_ >= size_; }
    std::uint32_t pick(std::uint32_t n) {
        std::uint32_t v = next();
        if (n > 256) {
            v = v << 8 | next();
        }
        return v % n;
    }

private:
    std::uint32_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Two hours of game time per input keeps each run short; the soak plays whole games.
constexpr std::int64_t kWaitBudgetMs = 2 * 3600 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool printing = std::getenv("FUZZ_GAME_PRINT") != nullptr;
    Bytes in(data, size);
    VirtualClock clock;
    reliability::ScriptedDesktop desktop(clock, 1);
    Corvalund game(clock, desktop, reliability::playSettings());
    game.start();
    std::vector<std::string> played;
    auto play = [&](std::string line) {
        if (printing) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        played.push_back(std::move(line));
    };

    // Half the inputs fill in the setup screen from their first bytes and start at once; the
    // others leave the setup screen to the player like any other.
    if (in.pick(2) == 0) {
        auto& start = game.ref(kGamestart);
        const char* lists[] = {"cmdDay",  "cmdHour", "cmdMin", "cmdSec",
                               "cmbGold", "cmbMana", "cmbDiff"};
        for (const char* name : lists) {
            auto& list = static_cast<ListControl&>(*start.find(name));
            const std::string item = list.item(static_cast<int>(in.pick(list.listCount())));
            list.select(item);
            play("select frmGamestart." + std::string(name) + " " + item);
        }
        for (const char* name : {"txtRuler", "txtRealm"}) {
            auto& box = static_cast<TextBox&>(*start.find(name));
            for (char c : std::string("Ann")) {
                box.typeChar(static_cast<char32_t>(c));
            }
            play("type frmGamestart." + std::string(name) + " Ann");
        }
        start.find("cmdStart")->click();
        play("click frmGamestart.cmdStart");
    }

    reliability::Player player(game, clock, [&in](std::uint32_t n) { return in.pick(n); });
    player.waitBudgetMs = kWaitBudgetMs;
    while (!in.empty() && !game.ended()) {
        const auto done = player.act();
        play(done.line);
        const std::string fault = reliability::checkRealm(game, done.navigation);
        if (!fault.empty()) {
            std::fprintf(stderr, "fuzz_game: %s\n# replay with corvalund-script --seed 1:\n",
                         fault.c_str());
            for (const std::string& line : played) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            std::abort();
        }
    }
    return 0;
}
