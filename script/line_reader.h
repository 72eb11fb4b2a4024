// Reading a script: its lines, the words of a line, the errors that stop a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

namespace corvalund::script {

// Longer lines are refused rather than held in memory.
inline constexpr std::size_t kLongestLine = 1U << 20;

// A line the driver cannot play; the run stops with it.
struct ScriptError {
    std::string message;
};

[[noreturn]] void fail(std::string message);

// The text in double quotes, escaped to one line.
std::string quoted(std::string_view text);

// The first word of rest, and rest moved past it and the one blank after it.
std::string_view nextWord(std::string_view& rest);

// The last word of a command: nothing may follow it.
std::string_view lastWord(std::string_view& rest, std::string_view command);

// A whole number from 0 to max, all of text; nothing else.
bool readWhole(std::string_view text, std::uint64_t& value);

// Unended: the last line of the file, with no line feed after it (nor a CR taken off).
enum class LineRead : std::uint8_t { Line, Unended, End, TooLong };

// One line without its line feed (and without the CR of a CRLF ending).
LineRead readLine(std::streambuf& in, std::string& line);

}  // namespace corvalund::script
