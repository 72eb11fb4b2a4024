/*
 * Replays a journal's text into a game and routes the platform's boxes and links meanwhile.
 * replay() lends the game a view and the platform a line player, both living on its own stack,
 * runs the text, then puts the former view back and clears the player. Until then PlatformTap
 * hands boxes and links to the player; afterwards they reach the desktop.
 */
#include "journal/resume.h"

#include <ostream>
#include <sstream>
#include <streambuf>

#include "foundation/game.h"
#include "foundation/virtual_clock.h"
#include "journal/recorder.h"
#include "script/driver.h"
#include "script/line_player.h"

namespace corvalund::journal {

namespace {

// What a replay prints is nobody's to read.
class Discard final : public std::streambuf {
protected:
    // Returning anything but eof tells the stream the character was taken, so it never enters a
    // failed state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*s*/, std::streamsize n) override { return n; }
};

class ReplayStage final : public script::Stage {
public:
    explicit ReplayStage(Target& target) : target_(target) {}

    // Starts the game on the first call only. The flag is set before start() runs, so a call
    // arriving from within it does not start the game twice.
    Game& game() override {
        if (!made_) {
            made_ = true;
            target_.start();
        }
        return target_.game;
    }
    [[nodiscard]] bool gameMade() const override { return made_; }
    VirtualClock& clock() override { return target_.clock; }
    // The game was made with the head's seed and cheats before the replay began.
    void seed(std::uint64_t /*seed*/) override {}
    void cheats(bool /*on*/) override {}
    void timeOfDayNow(int seconds) override { target_.setTimeOfDayNow(seconds); }

private:
    Target& target_;
    bool made_ = false;
};

}  // namespace

void PlatformTap::messageBox(const std::string& text) {
    if (player_ != nullptr) {
        player_->messageBox(text);
        return;
    }
    // Must come before the box opens: the time up to it is then already in the journal while the
    // box waits for its answer.
    if (recorder_ != nullptr) {
        recorder_->progress();
    }
    desktop_.messageBox(text);
}

void PlatformTap::openUrl(const std::string& url) {
    if (player_ != nullptr) {
        player_->openUrl(url);
        return;
    }
    desktop_.openUrl(url);
}

Replayed replay(const std::string& text, Target& target, const std::function<void()>& atEnd,
                const ReplayTold& progress) {
    Discard discard;
    std::ostream out(&discard);
    ReplayStage stage(target);
    script::LinePlayer player(stage, out);
    player.atEnd = atEnd;
    // Passes on the end of the game, the one view event the player needs; screens coming and going
    // are ignored.
    struct Ended final : GameView {
        explicit Ended(script::LinePlayer& p) : player(p) {}
        void screenLoaded(Screen& /*screen*/) override {}
        void screenUnloaded(Screen& /*screen*/) override {}
        void ended() override { player.ended(); }
        script::LinePlayer& player;
    } view(player);
    GameView* before = target.game.view();
    target.game.setView(&view);
    target.platform.replayInto(&player);
    std::stringbuf in(text, std::ios::in);
    bool stopped = false;
    if (progress) {
        // Every line: one wait may hold days of play, and a replay is given up between lines.
        player.afterLine = [&in, &text, &progress, &player, &stopped] {
            // The read position of the buffer is the number of bytes played so far.
            const auto played =
                static_cast<std::size_t>(in.pubseekoff(0, std::ios::cur, std::ios::in));
            // Once progress has returned false it is not asked again, should another line still
            // finish.
            if (!stopped && !progress(played, text.size())) {
                stopped = true;
                player.stop("the replay was stopped");
            }
        };
    }
    const int status = player.play(in);
    // Both pointers lead to locals of this function and would dangle after the return.
    target.platform.replayInto(nullptr);
    target.game.setView(before);
    Replayed result;
    // Tested before the status, so that a replay given up on request is reported as stopped, not
    // as a refused line.
    if (stopped) {
        result.stopped = true;
        result.line = player.errorLine();
        result.error = player.error();
    } else if (status == script::kScriptError) {
        result.line = player.errorLine();
        result.error = player.error();
    } else if (target.game.ended()) {
        result.line = player.endedLine();
        result.error = "the program had ended there; there is nothing to take up";
    } else {
        result.ok = true;
    }
    return result;
}

}  // namespace corvalund::journal
