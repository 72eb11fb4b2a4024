/*
 * Builds one entry of the kept games list by replaying the journal and reading the figures off the
 * game it leaves. The state starts as Damaged and changes only once a replay succeeds; the lock is
 * looked at last and may override it.
 */
#include "journal/kept_summary.h"

#include <QFile>

#include <utility>

#include "foundation/numtext.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "game/realm_figures.h"
#include "journal/history_of.h"
#include "journal/journal_lock.h"
#include "journal/kept_games.h"

namespace corvalund::journal {

std::string_view stateName(KeptSummary::State state) {
    switch (state) {
        case KeptSummary::State::Running:
            return "running";
        case KeptSummary::State::Over:
            return "over";
        case KeptSummary::State::NotStarted:
            return "not started";
        case KeptSummary::State::Damaged:
            return "damaged";
        case KeptSummary::State::InUse:
            return "in use";
    }
    return "damaged";
}

KeptSummary summarizeKept(const QString& path) {
    KeptSummary summary;
    // Set by the first callback and read by the second, which therefore relies on the first having
    // run.
    Game* played = nullptr;
    const bool replayed = replayUnseen(
        path, summary.why, [&played](Game& game, VirtualClock& /*clock*/) { played = &game; },
        [&played, &summary] {
            auto& game = static_cast<Corvalund&>(*played);
            if (!game.events().started()) {
                summary.state = KeptSummary::State::NotStarted;
                // Leaves the callback only: the note and the lock are still looked at below.
                return;
            }
            summary.state = game.over() ? KeptSummary::State::Over : KeptSummary::State::Running;
            RealmNames names = readNames(game);
            summary.ruler = std::move(names.ruler);
            summary.realm = std::move(names.realm);
            summary.difficulty = std::move(names.difficulty);
            summary.timeLeft = std::move(names.remaining);
            summary.gold = NumText(readFigures(game).gold);
        });
    // The state is still Damaged here, and why was handed to replayUnseen for the reason.
    if (!replayed) {
        return summary;
    }
    // Its note is read from the file as it stands; the replay has already read it once.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        summary.from = madeFrom(file.readAll().toStdString());
    }
    // Replaces the state but not the figures, so a game in use still shows its ruler, realm and
    // gold.
    if (std::string why = whyInUse(path); !why.empty()) {
        summary.state = KeptSummary::State::InUse;
        summary.why = std::move(why);
    }
    return summary;
}

}  // namespace corvalund::journal
