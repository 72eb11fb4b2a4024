// The small text rules of the script language: escapes in values, the one-line form of printed
// values, durations. Pure functions, so that the tests can hold them to the contract directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvalund::script {

// Undoes the escapes \n \r \t \s \\ of a TEXT, ITEM or VALUE. Any other backslash sequence,
// or a backslash at the end, is not understood: the result is empty and `error` says why.
std::optional<std::string> unescape(std::string_view text, std::string& error);

// Appends value so that it stays on one line: CR, LF, tab and backslash as \r \n \t \\.
void appendEscaped(std::string& out, std::string_view value);
std::string escaped(std::string_view value);

// A duration in whole milliseconds: a number ("121", "1.5") with an optional unit ms, s (the
// default), m, h or d. Fractions of a millisecond are rounded to the nearest one. Nothing for
// a negative, malformed or absurdly long duration.
std::optional<std::int64_t> parseDuration(std::string_view text);

// "HH:MM:SS", 24-hour, two digits each, as seconds after midnight.
std::optional<int> parseTimeOfDay(std::string_view text);

// Seconds after midnight as "HH:MM:SS", wrapping at 24 hours.
std::string formatTimeOfDay(std::int64_t seconds);

}  // namespace corvalund::script
