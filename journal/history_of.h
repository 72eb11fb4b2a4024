// The history of the game a journal holds, rebuilt with no window: what `corvalund --history
// FILE` shows. The journal is refused as a resume refuses it (but for writing and the lock: it is
// only read, so a game another copy is playing can be looked at), then replayed on a virtual
// clock at full speed; no game is shown and nothing is written.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "journal/resume.h"

namespace corvalund {
class Game;
class VirtualClock;
}  // namespace corvalund

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::journal {

// The journal at path replayed with no window, as above; false, with error, when it is refused,
// and false with error empty when progress (told as replay() tells it) gave it up. Before the
// replay begins, made is shown the game and its clock, and before they go, done.
bool replayUnseen(const QString& path, std::string& error,
                  const std::function<void(Game&, VirtualClock&)>& made,
                  const std::function<void()>& done, const ReplayTold& progress = {});

// The game's whole history, its events with it, finished or not; nothing, with error worded as
// a resume words it ("FILE line N: ..."), when the journal is refused (or empty, when progress
// gave the replay up).
std::unique_ptr<chronicle::History> historyOf(const QString& path, std::string& error,
                                              const ReplayTold& progress = {});

}  // namespace corvalund::journal
