// A script played through the driver from a string, and what it printed.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "script/driver.h"

namespace corvalund::script {

struct Played {
    std::string out;
    std::string err;
    int status;
};

inline Played playScript(const std::string& script, const Options& options, Settings settings,
                         const GameMaker& maker = corvalundMaker()) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(in, out, err, options, std::move(settings), maker);
    return {out.str(), err.str(), status};
}

}  // namespace corvalund::script
