// A whole game on the virtual clock for the benchmarks, started the way a player starts it:
// names typed on the setup screen, the play time picked, Start pressed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/element.h"
#include "foundation/platform.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"

namespace corvalund::bench {

// The desktop a benchmark needs: message boxes are answered at once and counted.
class QuietPlatform final : public Platform {
public:
    void messageBox(const std::string& /*text*/) override { ++messages; }
    void openUrl(const std::string& /*url*/) override {}
    std::string timeOfDay() override { return "12:00:00"; }
    std::uint64_t randomSeed() override { return ++seeds; }

    std::uint64_t messages = 0;
    std::uint64_t seeds = 0;
};

// The password the benchmarks give the cheat page.
inline constexpr const char* kCheatPassword = "benchmrk";

struct BenchGame {
    explicit BenchGame(Settings settings = {}) : game(clock, platform, std::move(settings)) {
        game.start();
    }

    // The element by address, or nullptr while its screen does not have it (yet).
    Element* find(std::string_view screen, std::string_view name) {
        if (game.screenId(screen) < 0) {
            return nullptr;
        }
        return game.ref(screen).find(name);
    }

    // Typed character by character, as a player types: KeyPress, the character, KeyUp.
    bool type(std::string_view screen, std::string_view name, std::string_view text) {
        auto* box = dynamic_cast<TextBox*>(find(screen, name));
        if (box == nullptr) {
            return false;
        }
        for (const char ch : text) {
            box->typeChar(static_cast<unsigned char>(ch));
        }
        return true;
    }
    bool click(std::string_view screen, std::string_view name) {
        Element* e = find(screen, name);
        if (e == nullptr) {
            return false;
        }
        e->click();
        return true;
    }
    bool select(std::string_view screen, std::string_view name, std::string_view item) {
        auto* list = dynamic_cast<ListControl*>(find(screen, name));
        return list != nullptr && list->select(item);
    }

    // The longest game the setup screen offers: 10 days 23:59:59, that is 950399 seconds.
    static constexpr std::int64_t kLongestGame = 950399;

    // Names typed, the play time picked (the longest by default), Start pressed. Returns
    // whether the game runs: the main window is up and its clock is on.
    bool startGame(bool longest = true) {
        type("frmGamestart", "txtRuler", "Ann");
        type("frmGamestart", "txtRealm", "Vale");
        if (longest) {
            select("frmGamestart", "cmdDay", "10");
            select("frmGamestart", "cmdHour", "23");
            select("frmGamestart", "cmdMin", "59");
            select("frmGamestart", "cmdSec", "59");
        }
        click("frmGamestart", "cmdStart");
        Screen* main = game.loaded(kMain1);
        auto* clockTimer =
            main != nullptr ? dynamic_cast<TickTimer*>(main->find("Timer1")) : nullptr;
        return clockTimer != nullptr && clockTimer->running();
    }

    // Lets whole seconds of game time pass.
    void wait(std::int64_t seconds) { clock.advance(seconds * 1000); }

    // Plays `seconds` of game time from the overview with the clock, the income cycle and a
    // workplace construction running all the time: Build is clicked again each time the
    // workplaces panel is back, 121 seconds after the last click. Returns the constructions
    // completed.
    std::int64_t playWithConstruction(std::int64_t seconds) {
        click("frmMain1", "lblBuildings");
        Element* work = find("frmBuildingsc", "frmWork");
        Element* build = find("frmBuildingsc", "cmdWorkbuild");
        if (work == nullptr || build == nullptr) {
            wait(seconds);
            return 0;
        }
        std::int64_t completed = -1;
        std::int64_t left = seconds;
        while (left > 0) {
            if (work->visible()) {
                build->click();
                ++completed;
            }
            const std::int64_t step = left < 121 ? left : 121;
            wait(step);
            left -= step;
        }
        return completed;
    }

    VirtualClock clock;
    QuietPlatform platform;
    Corvalund game;
};

}  // namespace corvalund::bench
