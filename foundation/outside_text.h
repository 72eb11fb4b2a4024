// Text that comes from outside the program (the player's names, a file's name, a line of a
// journal or of a settings file) as each destination shows it: one function per destination,
// so that no raw byte ever reaches a terminal or reorders a window's text.
#pragma once

#include <string>
#include <string_view>

namespace corvalund {

// For a terminal or a line of a file: one line, CR, LF, tab and backslash as \r \n \t \\ and
// every other control byte (ESC, BEL, DEL) as \xHH, so that nothing printed is taken for a
// command to the terminal. Bytes of 0x80 and above pass as they are.
void appendPrinted(std::string& out, std::string_view text);
std::string printed(std::string_view text);
// For a terminal, a message whose outside parts went in printed (a file's name, a script's
// words): CR, LF and tab left in it as \r \n \t and any other control byte as \xHH; its
// backslashes are its own and stay as they are.
std::string withoutControls(std::string_view message);

// For a window, a tooltip, a message box or a desktop notification, as UTF-8: every control
// character (C0, DEL, C1, the line and paragraph separators) and every byte that is not
// well-formed UTF-8 as U+FFFD; a run of words holding right-to-left letters or directional
// formatting characters is isolated (U+2068 ... U+2069, balanced inside), so that a name
// can never reorder the text that follows it. Text with neither comes back as it was.
std::string displayed(std::string_view text);

}  // namespace corvalund
