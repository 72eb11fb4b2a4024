// A game in the real window, offscreen, recorded into a journal, on a clock that moves only when
// the test says: the game as the program sets it up for `corvalund --record`.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/corvalund.h"
#include "script/dump.h"
#include "ui/session.h"

namespace corvalund {

struct WindowGame {
    explicit WindowGame(const QString& journal) {
        ui::SessionOptions options;
        options.record = journal;
        // No site, so that the links open nothing here.
        session = ui::Session::open(options, Settings{std::nullopt, std::string("dragonet")},
                                    std::cerr, [this] { return real; });
        EXPECT_NE(session, nullptr);
        session->begin();
    }
    void letTimePass(std::int64_t ms) {
        real += ms;
        session->clock().catchUp();
    }
    [[nodiscard]] Corvalund& game() const { return session->game(); }
    [[nodiscard]] std::string dump() const {
        std::string out;
        script::dumpGame(game(), out);
        return out;
    }

    std::int64_t real = 5'000'000;
    std::unique_ptr<ui::Session> session;
};

}  // namespace corvalund
