// What the list of kept games shows of one: its figures as its journal leaves them. The journal
// is only read, never taken: a game another copy plays is shown as its file stands.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace corvalund::journal {

struct KeptSummary {
    enum class State : std::uint8_t { Running, Over, NotStarted, Damaged, InUse };
    State state = State::Damaged;
    // As the game shows them; empty when the game never started or its journal is damaged.
    std::string ruler;
    std::string realm;
    std::string difficulty;
    std::string timeLeft;
    std::string gold;
    std::string why;  // Damaged, InUse: as a resume would refuse it
    // "from NAME at Day 0, 00:01:40" for a game taken up from a moment of another; else empty.
    std::string from;
};

// "running", "over", "not started", "damaged", "in use".
std::string_view stateName(KeptSummary::State state);

// Replays the journal at path on a virtual clock of its own, as a resume replays it. Safe to
// call on any thread: each call has a game of its own.
KeptSummary summarizeKept(const QString& path);

}  // namespace corvalund::journal
