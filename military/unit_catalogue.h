// The unit catalogue: the 30 kinds of unit, what they cost, what the realm owns at the start,
// and which building unlocks each order box.
#pragma once

#include <array>
#include <string_view>

namespace corvalund {

class Corvalund;

// The seven one-off buildings that unlock units, in the order of the buildings pane.
enum class UnitBuilding : int {
    TrainingCenter,
    SwordShop,
    AxeShop,
    BowStringer,
    CrossbowBuilder,
    MageLibrary,
    SummonRoom,
};

// Trainable units are paid in gold, summonable ones in mana.
enum class UnitKind : int { Trainable, Summonable };

struct Unit {
    std::string_view stem;  // the order box is "txt" + stem, the owned count "lbl" + stem
    std::string_view name;  // shown in the sheet's Unit column
    UnitKind kind;
    int cost;  // per unit, in gold or mana by kind; shown and charged alike
    int ownedAtStart;
    // A trainable unit needs this building and the Training Center; a summonable one only
    // the Summon Room.
    UnitBuilding building;
};

// In screen order: each sheet alphabetical by name, its left column group first.
inline constexpr std::array<Unit, 30> kUnits{{
    {"Blackpal", "Black Pally", UnitKind::Trainable, 64000, 0, UnitBuilding::CrossbowBuilder},
    {"Cavg", "Cave Guardian", UnitKind::Trainable, 46000, 0, UnitBuilding::AxeShop},
    {"Darkre", "Dark Relic", UnitKind::Trainable, 32000, 0, UnitBuilding::MageLibrary},
    {"Darksl", "Dark Slayer", UnitKind::Trainable, 54000, 0, UnitBuilding::SwordShop},
    {"Dragonkn", "Dragon Knight", UnitKind::Trainable, 8000, 1, UnitBuilding::SwordShop},
    {"Dwarfra", "Dwarf Rage", UnitKind::Trainable, 15000, 0, UnitBuilding::AxeShop},
    {"Dwarpal", "Dwarven Pally", UnitKind::Trainable, 39000, 0, UnitBuilding::CrossbowBuilder},
    {"Elivae", "Elivae", UnitKind::Trainable, 49000, 0, UnitBuilding::CrossbowBuilder},
    {"Forestclo", "Forest Clobbe", UnitKind::Trainable, 3500, 0, UnitBuilding::SwordShop},
    {"Freelan", "Freelancer", UnitKind::Trainable, 12000, 0, UnitBuilding::BowStringer},
    {"Grandma", "Grand Mage", UnitKind::Trainable, 16000, 0, UnitBuilding::MageLibrary},
    {"Greatwi", "Great Wizard", UnitKind::Trainable, 32000, 0, UnitBuilding::MageLibrary},
    {"Minoapa", "Mino-Apache", UnitKind::Trainable, 72000, 0, UnitBuilding::SwordShop},
    {"Minokn", "Mino-Knight", UnitKind::Trainable, 35000, 0, UnitBuilding::SwordShop},
    {"Minowar", "Mino-Warrior", UnitKind::Trainable, 1200, 0, UnitBuilding::AxeShop},
    {"Mountkl", "Mountain Klet", UnitKind::Trainable, 7800, 0, UnitBuilding::AxeShop},
    {"Olymp", "Olympiac", UnitKind::Trainable, 56000, 0, UnitBuilding::AxeShop},
    {"Orcarc", "Orc Archer", UnitKind::Trainable, 6000, 0, UnitBuilding::BowStringer},
    {"Orcearc", "Orc Elite Archer", UnitKind::Trainable, 26000, 0, UnitBuilding::BowStringer},
    {"Scout", "Scout", UnitKind::Trainable, 1100, 1, UnitBuilding::BowStringer},
    {"Starsli", "Star Slite", UnitKind::Trainable, 41000, 0, UnitBuilding::AxeShop},
    {"Swampbi", "Swamp Biya", UnitKind::Trainable, 5600, 0, UnitBuilding::SwordShop},
    {"Swilt", "Swilt", UnitKind::Trainable, 36000, 0, UnitBuilding::CrossbowBuilder},
    {"Youngapp", "Y. Apprentice", UnitKind::Trainable, 5000, 0, UnitBuilding::MageLibrary},
    {"Behemo", "Behemoth", UnitKind::Summonable, 125000, 0, UnitBuilding::SummonRoom},
    {"Ghoul", "Ghoul", UnitKind::Summonable, 12000, 0, UnitBuilding::SummonRoom},
    {"Gypsy", "Gypsy", UnitKind::Summonable, 85000, 0, UnitBuilding::SummonRoom},
    {"Necro", "Necromancer", UnitKind::Summonable, 130000, 0, UnitBuilding::SummonRoom},
    {"Reigth", "Reigth", UnitKind::Summonable, 40000, 0, UnitBuilding::SummonRoom},
    {"Wolf", "Wolf", UnitKind::Summonable, 5000, 0, UnitBuilding::SummonRoom},
}};

// Enables, on the military pane, the order boxes of the units this building provides (none
// for the Training Center). The rule of which buildings must stand together is the caller's.
void enableUnitBoxes(Corvalund& game, UnitBuilding building);

}  // namespace corvalund
