// A whole game on a virtual clock, for tests of the core.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/platform.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"

namespace corvalund::testing {

class TestPlatform final : public Platform {
public:
    void messageBox(const std::string& text) override {
        messages.push_back(text);
        // What an accessibility tool could do while a window's box is open.
        if (whileOpen) {
            whileOpen();
        }
    }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::string timeOfDay() override { return time; }
    std::uint64_t randomSeed() override { return ++seeds; }

    std::vector<std::string> messages;
    std::vector<std::string> opened;
    std::string time = "12:00:00";
    std::uint64_t seeds = 0;
    std::function<void()> whileOpen;
};

struct GameFixture {
    explicit GameFixture(Settings settings = {}) : game(clock, platform, std::move(settings)) {
        game.start();
    }
    // Fills in the setup screen with the defaults and presses Start: a game of one day with
    // 5000 gold and mana on Easy. Pick other lists on frmGamestart before calling it.
    void startGame(const std::string& ruler = "Ann", const std::string& realm = "Vale") {
        game.element("frmGamestart", "txtRuler").setText(ruler);
        game.element("frmGamestart", "txtRealm").setText(realm);
        game.element("frmGamestart", "cmdStart").click();
    }
    // Lets whole seconds of game time pass.
    void wait(int seconds) { clock.advance(seconds * 1000LL); }
    // Types ASCII text into a box key by key, as a player does.
    static void type(TextBox& box, std::string_view text) {
        for (const char ch : text) {
            box.typeChar(static_cast<unsigned char>(ch));
        }
    }

    VirtualClock clock;
    TestPlatform platform;
    Corvalund game;
};

}  // namespace corvalund::testing
