// The order of the game's sorted lists: the Unicode collation at primary strength (case and
// accents aside), so that "Éa" sorts between "Dree" and "Eirik". It is the root collation,
// the same under every locale, so that scripts and tests repeat anywhere.
#pragma once

#include <string_view>

namespace corvalund {

// Negative, zero or positive as a sorts before, with or after b (UTF-8 texts; an ill-formed
// sequence sorts as U+FFFD).
int collate(std::string_view a, std::string_view b);

}  // namespace corvalund
