// Reads the game's settings, the same way for the game and for the script driver.
#pragma once

#include <iosfwd>

#include "foundation/settings.h"

namespace corvalund {

// The site used when the settings name none at all.
inline constexpr const char* kDefaultSite = "https://corvalund.example.org";

// Reads corvalund/corvalund.conf in $XDG_CONFIG_HOME (else ~/.config), keys `site`,
// `cheat_password` and `keep_games` of [General]; never writes it. A value is the whole rest of its
// line after the '=', blanks at both ends and a pair of outer quotes removed. A value that is unfit
// is dropped with one line on `warnings` saying why (a password is never printed); so is a line
// that is not UTF-8 text, is too long to hold a setting or names no setting, by its number, and
// the other lines still count. A missing file gives the default site and no password without a
// word; one that cannot be read gives them too, with the reason.
Settings readSettings(std::ostream& warnings);

}  // namespace corvalund
