// The unit catalogue: the 30 kinds of unit, what they cost, what the realm owns at the start,
// and which building unlocks each order box.
#pragma once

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

// Enables, on the military pane, the order boxes of the units this building provides (none
// for the Training Center). The rule of which buildings must stand together is the caller's.
void enableUnitBoxes(Corvalund& game, UnitBuilding building);

}  // namespace corvalund
