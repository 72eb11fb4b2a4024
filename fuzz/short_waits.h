// Fuzz inputs played as scripts stay fast: a wait beyond one game day, or beyond one game day in
// all, is turned into a comment before the script is played.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_text.h"

namespace corvalund::fuzzing {

inline constexpr std::int64_t kLongestWaitMs = 86'400'000;

// The script with its long waits made comments; the line numbers stay those of the input.
inline std::string shortWaits(std::string_view input, std::size_t& lines) {
    std::string script;
    std::int64_t waited = 0;
    lines = 0;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        ++lines;
        if (line.substr(0, 5) == "wait ") {
            std::string_view duration = line.substr(5);
            if (!duration.empty() && duration.back() == '\r') {
                duration.remove_suffix(1);
            }
            const auto ms = script::parseDuration(duration);
            if (ms && (*ms > kLongestWaitMs || waited + *ms > kLongestWaitMs)) {
                line = "#";
            } else if (ms) {
                waited += *ms;
            }
        }
        script += line;
        if (end != std::string_view::npos) {
            script += '\n';
        }
    }
    return script;
}

}  // namespace corvalund::fuzzing
