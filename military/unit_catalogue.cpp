/*
 * Walks the whole catalogue and finds each matching unit's box by its stem; boxes are only
 * enabled, never disabled.
 */
#include "military/unit_catalogue.h"

#include "military/frm_unitsc.h"

namespace corvalund {

void enableUnitBoxes(Corvalund& game, UnitBuilding building) {
    FrmUnitsc& units = game.frmUnitsc();
    for (const Unit& unit : kUnits) {
        if (unit.building == building) {
            units.row(unit.stem).box.setEnabled(true);
        }
    }
}

}  // namespace corvalund
