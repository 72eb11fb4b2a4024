// Numbers held as text: the conversions every handler uses between field texts and doubles.
// Pure functions of the standard library only; independent of the C and C++ locales.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace corvalund {

// Reads the longest leading number of a field's text; never fails.
// Blanks, tabs and line feeds are skipped wherever they stand. Grammar: optional "+" or "-",
// digits with at most one ".", then optionally E/e/D/d, an optional sign and digits. An
// exponent letter not followed by digits ends the number before the letter. Reading stops at
// the first character that cannot continue the number; no digit read gives 0.
// Only ASCII "0".."9" are digits. A value beyond the double range saturates to the largest
// finite double with its sign, one too small for a double gives zero with its sign: the
// result is never NaN or infinite.
double readNumber(std::string_view text);

// The shortest text that readNumber reads back as v rounded to 15 significant digits.
// Below 1e15 in magnitude: plain integer ("100000", "-3", "0") or decimal with "." and no
// trailing zeros ("2.5"); from 1e15 on, and for non-zero magnitudes below 0.0001, exponent
// form ("1E+15", "1.5E+16", "1E-05"). -0 gives "0", NaN gives "0", +-inf are written as the
// largest finite double ("1.79769313486232E+308").
std::string NumText(double v);

// Rounds down toward minus infinity (Int(-0.5) == -1); whole numbers pass unchanged.
inline double Int(double v) { return std::floor(v); }

// The strict conversion. Callers guarantee that text was written by the program itself (by
// NumText or as a plain integer constant); for such text it equals readNumber. Any other text
// also gets readNumber's result rather than an error, as no handler catches failures.
double strictNumber(std::string_view text);

// KeyPress filter of the order boxes: returns keyAscii if it is 8 (backspace) or the
// character "0".."9", otherwise 0, which discards the keystroke. keyAscii is a Unicode code
// point; anything above 127 is discarded.
int digitFilter(int keyAscii);

}  // namespace corvalund
