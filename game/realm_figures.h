// The realm's figures, read in one place: what the top bar, the overview and the panes hold,
// as numbers, with the counts of each kind of building and unit. The history samples it, the
// screen reader says it, the list of kept games shows it; nobody else reads a figure back from
// a screen's fields. Reading never loads a screen: a figure of a screen not loaded reads 0.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalund {

class Corvalund;

// The kinds counted by kind, in this order: the twelve workplaces, the seven unit buildings
// (1 once built), the thirty units.
inline constexpr std::size_t kWorkplaceKinds = 12;
inline constexpr std::size_t kUnitBuildingKinds = 7;
inline constexpr std::size_t kUnitKinds = 30;
inline constexpr std::size_t kOwnedKinds = kWorkplaceKinds + kUnitBuildingKinds + kUnitKinds;

// The name of a counted kind, as the game shows it: "Farm", "Traning Center", "Scout".
std::string_view ownedKindName(std::size_t kind);

struct RealmFigures {
    // Whether the main window is loaded: before Start and after Quit there is no top bar.
    bool mainWindow = false;
    // The top bar.
    double gold = 0;
    double mana = 0;
    double rating = 0;
    double jobless = 0;
    double timeLeft = 0;  // seconds of play left
    // The overview.
    double people = 0;
    double employed = 0;
    double jobs = 0;
    double military = 0;
    double miners = 0;
    double gatherers = 0;
    double otherJobs = 0;         // the misc jobs: surveyors, workplaces, unit buildings
    double unemploymentRate = 0;  // the whole percent
    // The panes.
    double homes = 0;
    double costPerHome = 0;
    double workplaces = 0;  // of every kind
    double surveyors = 0;
    double manaStrength = 0;      // the research points of the line
    double miningEfficiency = 0;  // the research points of the line
    // Sent so far.
    double letters = 0;
    double parcels = 0;
    std::array<double, kOwnedKinds> owned{};
};

[[nodiscard]] RealmFigures readFigures(Corvalund& game);

// Who plays and how the game stands, as the game shows it.
struct RealmNames {
    std::string ruler;
    std::string realm;
    std::string difficulty;
    std::string remaining;  // "0d 23h 59m 58s remaining.", "Game Over."
};
[[nodiscard]] RealmNames readNames(Corvalund& game);

// A job counting down: "Surveyor training" with its seconds left.
struct RunningJob {
    std::string job;
    double secondsLeft = 0;
};
// The jobs counting down now, in the order of the panes.
[[nodiscard]] std::vector<RunningJob> runningJobs(Corvalund& game);

}  // namespace corvalund
