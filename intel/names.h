// The names of the land: the nineteen neighbouring realms (offered by the spy and postal panes)
// and the four hundred rulers a spy report can name. Both lists are in ascending order.
#pragma once

#include <string>
#include <vector>

namespace corvalund {

const std::vector<std::string>& realmNames();
const std::vector<std::string>& rulerNames();

}  // namespace corvalund
