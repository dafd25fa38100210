#pragma once
// Text-to-number conversions of the script reader. A script holds its numbers in the forms its
// writers write, whatever the locale of the machine that reads it: an integer in another form is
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
// comma); the digits before the separator may be missing (".5", "-.5"); and "inf", "-inf",
// "nan", "-nan" as the board control writes the values that are no finite number. Error 13 for
// a text of another form, error 6 for a number beyond the doubles.
double TextToReal(const std::string& text);

// A real number of a script's parameter of type single or double: a text in TextToReal's form
// is read by it; any other is read as the kernel reads such parameters, its leading number taken
// with the first comma as the decimal point (blanks inside skipped, "&H" and "&O" numbers, "D"
// for the exponent), 0 when it starts with none. Error 6 for a number beyond the doubles.
struct RealParameter {
  enum class Form {
    Written,  // in TextToReal's form
    Leading,  // its leading number, other text after it
    None,     // no leading number: 0
  };
  double value = 0;
  Form form = Form::Written;
};
RealParameter ParameterReal(const std::string& text);

}  // namespace zentrov
