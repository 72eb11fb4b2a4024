#include "journal/history_of.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "chronicle/history.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/resume.h"
#include "journal/unseen.h"
#include "script/line_player.h"
#include "script/script_text.h"

namespace corvalund::journal {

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
    // The order of these locals matters: each is built on those above it, and they are destroyed
    // in reverse, the game before its tap, desktop and clock.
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
    // Tested before ok, so that giving up leaves error empty and the caller can tell it from a
    // refusal.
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
    // Held out here because it must outlive the game, which exists only inside replayUnseen.
    std::unique_ptr<chronicle::History> history;
    const bool replayed = replayUnseen(
        path, error,
        [&history](Game& game, VirtualClock& clock) {
            history = std::make_unique<chronicle::History>(game, clock);
        },
        // The game and its clock go next; the history keeps what it heard.
        [&history] { history->finish(); }, progress);
    // A history built from a replay that failed halfway is dropped, not returned.
    return replayed ? std::move(history) : nullptr;
}

}  // namespace corvalund::journal
