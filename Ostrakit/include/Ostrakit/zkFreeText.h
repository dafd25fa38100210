#pragma once
// Free text (names and descriptions) kept as one value of an ini-like file: a line break is
// stored as "|n" (the system's placeholder for one) and read back as CR LF. A "|" whose stored
// form would otherwise be followed by "n" or "|" is stored as "||", so that every text reads back
// as it was written; any other "|" is stored as it is, which keeps values written before the
// doubling reading as they did unless they hold "||". The sample-set files keep their names and
// descriptions so, and every program that reads them decodes them here.
#include <string>
#include <string_view>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {

// Line breaks (CR LF, CR or LF) to "|n" and a "|" before "n", "|" or a break to "||".
OSTRAKIT_API std::string EncodeLineBreaks(std::string_view text);
// "|n" to CR LF and "||" to "|"; every other character as it is.
OSTRAKIT_API std::string DecodeLineBreaks(std::string_view text);
// Each line break (CR LF, CR or LF) as `mark`, for a text shown on one line.
OSTRAKIT_API std::string ReplaceLineBreaks(std::string_view text, std::string_view mark);

}  // namespace ostrakit
