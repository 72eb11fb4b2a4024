// The history of the game a journal holds, rebuilt with no window: what `corvalund --history
// FILE` shows. The journal is refused as a resume refuses it, then replayed on a virtual clock
// at full speed; no game is shown and nothing is written.
#pragma once

#include <QString>

#include <memory>
#include <string>

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::journal {

// The game's whole history, its events with it, finished or not; nothing, with error worded as
// a resume words it ("FILE line N: ..."), when the journal is refused.
std::unique_ptr<chronicle::History> historyOf(const QString& path, std::string& error);

}  // namespace corvalund::journal
