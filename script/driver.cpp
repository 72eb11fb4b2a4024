/*
 * Plays a whole game from a script without a window. Driver stands between the two sides: to the
 * LinePlayer it is the stage that makes the game and owns the clock, to the game it is the
 * platform and the view, passing message boxes, links and the end back to the player. The run
 * overloads lead to the one that plays the script and words its errors. The function until plays a
 * journal with its output discarded, notes after each line how clock time and game time
 * correspond, and then cuts the journal's text at the wanted moment.
 */
#include "script/driver.h"

#include <chrono>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "chronicle/history.h"
#include "foundation/game.h"
#include "foundation/outside_text.h"
#include "foundation/platform.h"
#include "foundation/seeding.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "script/line_player.h"
#include "script/moment.h"
#include "script/script_text.h"

namespace corvalund::script {

namespace {

// The run: a game of its own on a virtual clock, made when the script's head has been read.
class Driver final : public Stage, public Platform, public GameView {
public:
    Driver(std::ostream& out, const Options& options, Settings settings, const GameMaker& maker)
        : options_(options), settings_(std::move(settings)), maker_(maker), player_(*this, out) {}
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // The members are destroyed after this body, so the game is first told to stop reporting to a
    // Driver that is going away.
    ~Driver() override {
        if (game_) {
            game_->setView(nullptr);
        }
    }

    LinePlayer& player() { return player_; }

    // Stage
    Game& game() override {
        // The game is made on first use, so that the head lines can still change the settings and
        // the seed. It is stored before it starts because a message box during the start calls
        // game() again, which must find this game and not make a second one.
        if (!game_) {
            game_ = maker_.make(clock_, *this, settings_);
            // Listening before the program starts, it has the whole game.
            history_ = std::make_unique<chronicle::History>(*game_, clock_);
            game_->setView(this);
            game_->start(maker_.firstScreen);
        }
        return *game_;
    }
    [[nodiscard]] bool gameMade() const override { return game_ != nullptr; }
    VirtualClock& clock() override { return clock_; }
    void seed(std::uint64_t seed) override { options_.seed = seed; }
    // The game receives a copy of the settings when it is made, so this has an effect only before
    // then; LinePlayer::head refuses the command later.
    void cheats(bool on) override {
        settings_.cheatPassword =
            on ? std::optional<std::string>(std::string(kStandInPassword)) : std::nullopt;
    }
    // Stores the time of day as it would have been at virtual time 0, which may be negative.
    // Setting 30 seconds past midnight at 90000 ms stores -60, and timeOfDay then adds the 90
    // seconds back.
    void timeOfDayNow(int seconds) override {
        options_.timeOfDay = static_cast<int>(seconds - clock_.now() / 1000);
    }

    const chronicle::History* history() override { return history_.get(); }

    // Platform
    void messageBox(const std::string& text) override { player_.messageBox(text); }
    void openUrl(const std::string& url) override { player_.openUrl(url); }
    std::string timeOfDay() override {
        return formatTimeOfDay(options_.timeOfDay + clock_.now() / 1000);
    }
    std::uint64_t randomSeed() override {
        if (!options_.seed) {
            return static_cast<std::uint64_t>(
                std::chrono::high_resolution_clock::now().time_since_epoch().count());
        }
        // The running count tells apart draws made at the same virtual time.
        return drawnSeed(*options_.seed, clock_.now(), seedsDrawn_++);
    }

    // GameView
    void screenLoaded(Screen& /*screen*/) override {}
    void screenUnloaded(Screen& /*screen*/) override {}
    void ended() override { player_.ended(); }

private:
    Options options_;
    Settings settings_;
    const GameMaker& maker_;
    VirtualClock clock_;
    LinePlayer player_;
    // Declared after the clock and the player, so it is destroyed before them; it was handed the
    // clock and reports through the player.
    std::unique_ptr<Game> game_;
    std::unique_ptr<chronicle::History> history_;  // goes before the game it listens to
    std::uint64_t seedsDrawn_ = 0;
};

// What a replay prints is nobody's to read.
class Discard final : public std::streambuf {
protected:
    // Both functions report success. A refused character would set the stream's error state, and
    // LinePlayer::outputLost would then stop the replay.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*s*/, std::streamsize n) override { return n; }
};

}  // namespace

int until(std::istream& journal, std::string_view moment, std::ostream& out, std::ostream& err,
          Settings settings) {
    const std::optional<Moment> wanted = parseMoment(moment);
    if (!wanted) {
        err << "error: --until takes a time of play: seconds (3600), a duration (90m), days and "
               "a time (1d 04:00) or end\n";
        return kScriptError;
    }
    const std::string text{std::istreambuf_iterator<char>(journal),
                           std::istreambuf_iterator<char>()};
    if (!text.starts_with("journal ")) {
        err << "error line 1: --until plays a journal (its first line is `journal 1`)\n";
        return kScriptError;
    }
    Discard discard;
    std::ostream quiet(&discard);
    const GameMaker maker = corvalundMaker();
    Driver driver(quiet, Options{}, std::move(settings), maker);
    GameClock clock;
    driver.player().afterLine = [&driver, &clock] {
        // Asking the driver for the game would make it, and the seed or cheats lines still to come
        // in the journal's head would then be refused.
        if (!driver.gameMade()) {
            return;
        }
        const Game& game = driver.game();
        if (game.events().started() && !clock.startMs()) {
            clock.started(game.events().startedAt());
        }
        clock.add(driver.clock().now(), game.events().gameMs());
    };
    std::stringbuf in(text, std::ios::in);
    const int status = driver.player().play(in);
    // Only a script error stops here. A journal with a failed expect is still cut, since it was
    // played to its end.
    if (status == kScriptError) {
        const std::size_t line = driver.player().errorLine();
        err << "error" << (line == 0 ? std::string() : " line " + std::to_string(line)) << ": "
            << withoutControls(driver.player().error()) << std::endl;
        return status;
    }
    if (driver.player().endedLine() != 0) {
        err << "error line " << driver.player().endedLine()
            << ": the program had ended there; there is nothing to take up\n";
        return kScriptError;
    }
    const JournalTimes times(text);
    const std::int64_t at = wanted->end ? times.endMs() : clock.clockOf(wanted->gameMs);
    // The text is complete before any of it is written, and the flush brings a failed write to
    // light before the stream is tested.
    std::string cut;
    times.text({}, times.cutAt(at), cut);
    out << cut << std::flush;
    if (!out) {
        err << "error: the journal cannot be written\n";
        return kScriptError;
    }
    return kAllHeld;
}

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings, const GameMaker& maker) {
    return run(script, out, err, options, std::move(settings), maker, {});
}

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings, const GameMaker& maker,
        const std::function<void(const Game&)>& finished) {
    std::streambuf* in = script.rdbuf();
    if (in == nullptr) {
        err << "error: no script to read\n";
        return kScriptError;
    }
    Driver driver(out, options, std::move(settings), maker);
    const int status = driver.player().play(*in);
    // The callback is also given the game of a run that stopped with an error, as long as one was
    // made. The reference is good only during the call, because the game goes with the driver.
    if (finished && driver.gameMade()) {
        finished(driver.game());
    }
    if (const std::size_t cut = driver.player().cutLine(); cut != 0) {
        err << "note line " << cut
            << ": the last line was cut off (the game stopped while writing it) and is left "
               "out\n";
    }
    if (status == kScriptError) {
        // What the script printed goes out ahead of the error that ended it.
        out.flush();
        const std::size_t line = driver.player().errorLine();
        err << "error" << (line == 0 ? std::string() : " line " + std::to_string(line)) << ": "
            << withoutControls(driver.player().error()) << std::endl;
    }
    return status;
}

GameMaker corvalundMaker() {
    return {[](Scheduler& scheduler, Platform& platform, Settings s) -> std::unique_ptr<Game> {
                return std::make_unique<Corvalund>(scheduler, platform, std::move(s));
            },
            kGamestart};
}

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings) {
    // Driver keeps only a reference to the maker. This temporary lasts until the whole call has
    // returned, which is long enough.
    return run(script, out, err, options, std::move(settings), corvalundMaker());
}

}  // namespace corvalund::script
