// The employment recount: re-derives jobs, the unemployed, the jobless of the top bar, the
// employed, the tax collected per cycle and the unemployment rate from the population and the
// five job counts. Every handler that changes one of those runs it before it ends.
#pragma once

namespace corvalund {

class Game;

void employmentRecount(Game& game);

}  // namespace corvalund
