#include "military/unit_catalogue.h"

namespace corvalund {

// Placeholder until the military pane has its order boxes.
void enableUnitBoxes(Corvalund& /*game*/, UnitBuilding /*building*/) {}

}  // namespace corvalund
