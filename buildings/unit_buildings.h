// The seven one-off unit buildings, in the order of the buildings pane: the name shown, the
// button that buys it (and, once "Done" and disabled, records that it stands), what it says,
// the misc jobs it adds and the units it provides.
#pragma once

#include <array>
#include <cstddef>

#include "military/unit_catalogue.h"

namespace corvalund {

struct UnitBuildingInfo {
    const char* shown;
    const char* button;
    const char* description;
    int miscJobs;
    UnitBuilding building;
};

inline constexpr std::array<UnitBuildingInfo, 7> kUnitBuildings{{
    {"Traning Center", "cmdTC", "This is where the units train. (Required for all units)", 15,
     UnitBuilding::TrainingCenter},
    {"Sword Shop", "cmdSS", "Swords are made here for Knights. (Required to train Knight units.)",
     10, UnitBuilding::SwordShop},
    {"Axe Shop", "cmdAS", "Axes are made here for Barbarians. (Required to train Barbarian units.)",
     10, UnitBuilding::AxeShop},
    {"Bow Stringer", "cmdBS", "Bows and arrows are made here. (Required to train Archers.)", 10,
     UnitBuilding::BowStringer},
    {"Crossbow Builder", "cmdCB", "Crossbows are constructed here. (Required for Paladins.)", 10,
     UnitBuilding::CrossbowBuilder},
    {"Mage Library", "cmdML",
     "Magic books are stored here for reading. (Required for Mages and Wizards.)", 10,
     UnitBuilding::MageLibrary},
    {"Summon Room", "cmdSR", " A room for summoning creatures. (Required for all summoned units.)",
     10, UnitBuilding::SummonRoom},
}};

// The table runs in the order of the enum, so a building's row is found by its value.
static_assert([] {
    for (std::size_t i = 0; i < kUnitBuildings.size(); ++i) {
        if (static_cast<std::size_t>(kUnitBuildings[i].building) != i) {
            return false;
        }
    }
    return true;
}());

constexpr double kUnitBuildingCost = 20000;

// Trained units need the Training Center as well as their weapon building; summoned units
// need the Summon Room alone.
constexpr bool needsTrainingCenter(UnitBuilding b) {
    return b != UnitBuilding::TrainingCenter && b != UnitBuilding::SummonRoom;
}

}  // namespace corvalund
