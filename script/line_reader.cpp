/*
 * Takes a script apart: readLine pulls one line of limited length from the stream, nextWord and
 * lastWord take words off its front, and a complaint leaves through fail as a ScriptError. The
 * words are views into the caller's text, so they die with it.
 */
#include "script/line_reader.h"

#include <charconv>
#include <utility>

#include "foundation/outside_text.h"
#include "script/script_text.h"

namespace corvalund::script {

void fail(std::string message) {
    throw ScriptError{std::move(message)};
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    appendPrinted(out, text);
    out += '"';
    return out;
}

// Two blanks in a row give an empty word, which lastWord refuses as missing.
std::string_view nextWord(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

std::string_view lastWord(std::string_view& rest, std::string_view command) {
    const std::string_view word = nextWord(rest);
    if (word.empty()) {
        fail(std::string(command) + ": a word is missing");
    }
    if (!rest.empty()) {
        fail(std::string(command) + ": unexpected " + quoted(rest) + " after " + quoted(word));
    }
    return word;
}

bool readWhole(std::string_view text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops short of end and a number past 64 bits sets ec, so both are refused.
    return !text.empty() && ec == std::errc() && ptr == end;
}

LineRead readLine(std::streambuf& in, std::string& line) {
    line.clear();
    using Traits = std::streambuf::traits_type;
    int c = in.sbumpc();
    if (c == Traits::eof()) {
        return LineRead::End;
    }
    while (c != Traits::eof() && c != '\n') {
        // Checked before the byte is added: exactly kLongestLine bytes still pass, and the rest of
        // a longer line stays unread.
        if (line.size() == kLongestLine) {
            return LineRead::TooLong;
        }
        line += static_cast<char>(c);
        c = in.sbumpc();
    }
    if (c == Traits::eof()) {
        return LineRead::Unended;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return LineRead::Line;
}

}  // namespace corvalund::script
