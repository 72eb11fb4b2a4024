#include "journal/history_of.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "chronicle/history.h"
#include "foundation/platform.h"
#include "foundation/seeding.h"
#include "foundation/settings.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/resume.h"
#include "script/line_player.h"
#include "script/script_text.h"

namespace corvalund::journal {

namespace {

constexpr int kDay = 86400;

// The desktop of a replay nobody watches: the journal answers its boxes and opens no link; the
// seeds and the time of day are drawn as the window draws them, so that the replay is the game.
class Unseen final : public Platform {
public:
    Unseen(const VirtualClock& clock, std::uint64_t seed) : clock_(clock), seed_(seed) {}

    void messageBox(const std::string& /*text*/) override {}
    void openUrl(const std::string& /*url*/) override {}
    std::string timeOfDay() override {
        return script::formatTimeOfDay(startSeconds_ + clock_.now() / 1000);
    }
    std::uint64_t randomSeed() override { return drawnSeed(seed_, clock_.now(), drawn_++); }

    void setTimeOfDayNow(int seconds) {
        const auto elapsed = static_cast<int>(clock_.now() / 1000 % kDay);
        startSeconds_ = ((seconds - elapsed) % kDay + kDay) % kDay;
    }

private:
    const VirtualClock& clock_;
    std::uint64_t seed_;
    std::uint64_t drawn_ = 0;
    int startSeconds_ = 0;
};

}  // namespace

bool replayUnseen(const QString& path, std::string& error,
                  const std::function<void(Game&, VirtualClock&)>& made,
                  const std::function<void()>& done, const ReplayTold& progress) {
    std::optional<OpenJournal> journal = openToView(path, error);
    if (!journal) {
        return false;
    }
    Settings settings;
    // As a resume does: the journal says whether cheats were on, the password is a stand-in.
    if (journal->head.cheats) {
        settings.cheatPassword = std::string(script::kStandInPassword);
    }
    VirtualClock clock;
    Unseen desktop(clock, journal->head.seed);
    PlatformTap tap(desktop);
    Corvalund game(clock, tap, std::move(settings));
    if (made) {
        made(game, clock);
    }
    Target target{game, clock, tap, [&game] { game.start(); },
                  [&desktop](int seconds) { desktop.setTimeOfDayNow(seconds); }};
    const Replayed replayed = replay(journal->text, target, {}, progress);
    if (replayed.stopped) {
        error.clear();
        return false;
    }
    if (!replayed.ok) {
        error = atLine(path, replayed.line, replayed.error);
        return false;
    }
    if (done) {
        done();
    }
    return true;
}

std::unique_ptr<chronicle::History> historyOf(const QString& path, std::string& error,
                                              const ReplayTold& progress) {
    std::unique_ptr<chronicle::History> history;
    const bool replayed = replayUnseen(
        path, error,
        [&history](Game& game, VirtualClock& clock) {
            history = std::make_unique<chronicle::History>(game, clock);
        },
        // The game and its clock go next; the history keeps what it heard.
        [&history] { history->finish(); }, progress);
    return replayed ? std::move(history) : nullptr;
}

}  // namespace corvalund::journal
