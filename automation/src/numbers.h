#pragma once
// Text-to-number conversions of the script reader. A script holds its numbers in the forms its
// writers write, whatever the locale of the machine that reads it: a value in another form is
// refused rather than read as some other number ("1.5" for an integer is no 15).
#include <cstdint>
#include <string>

namespace zentrov {

// An integer as the writers write it: an optional "-" and decimal digits, nothing else. Error 13
// for a text of another form (the empty text, a decimal separator, a sign "+", blanks inside),
// error 6 outside [lo, hi].
int32_t TextToInteger(const std::string& text, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);

// A real number as the writers write it: an optional "-", decimal digits, optionally "." or ","
// and decimal digits, optionally "e" or "E", a sign and decimal digits (the board control writes
// the shortest text with a point; a script written on a system with a decimal comma holds the
// comma); and "inf", "-inf", "nan", "-nan" as the board control writes the values that are no
// finite number. Error 13 for a text of another form, error 6 for a number beyond the doubles.
double TextToReal(const std::string& text);

}  // namespace zentrov
