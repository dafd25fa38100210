#pragma once
// Text-to-number conversions of the script reader, as the automation run time does them.
#include <cstdint>
#include <string>

namespace zentrov {

// The text as a number in the user's number format, rounded to the nearest integer (halves to
// even) and checked against [lo, hi]: error 13 for a text that is no number (the empty text
// included), error 6 outside the range.
int32_t TextToInteger(const std::string& text, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);

}  // namespace zentrov
