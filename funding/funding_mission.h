// A mission of the funding pane: its success rate, a count of what it works with, a button and
// a box for its result, one column of the "Funding Mission" frame. Both missions are for show.
#pragma once

#include <string>

#include "foundation/element.h"

namespace corvalund {

class Screen;

class FundingMission {
public:
    struct Names {
        std::string rateTitle;
        std::string rate;
        std::string countTitle;
        std::string count;
        std::string button;
        std::string result;
    };

    // Adds the mission's elements to `frame`, in a column starting at `left`: "Success rate:"
    // over `countTitle`, each with its value, then the button `action` and its result box.
    FundingMission(Screen& screen, const Names& names, Frame& frame, int left,
                   std::string countTitle, std::string count, std::string action);

    Label& rateTitle;
    Label& rate;
    Label& countTitle;
    Label& count;
    CommandButton& button;
    TextBox& result;
};

}  // namespace corvalund
