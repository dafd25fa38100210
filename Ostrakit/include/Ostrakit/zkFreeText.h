#pragma once
// Free text (names and descriptions) kept as one value of an ini-like file: a CR LF is stored as
// "|n" (the system's placeholder for a line break) and read back as CR LF; a lone CR is stored as
// "|r" and a lone LF as "|l", so that each comes back as it was. A "|" whose stored form would
// otherwise be followed by "n", "r", "l" or "|" is stored as "||", so that every text reads back
// as it was written; any other "|" is stored as it is, which keeps values written before the
// doubling reading as they did unless they hold "||", "|r" or "|l". The sample-set files keep their names and
// descriptions so, and every program that reads them decodes them here.
#include <string>
#include <string_view>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {

// CR LF to "|n", a lone CR to "|r", a lone LF to "|l", and a "|" before "n", "r", "l", "|" or a
// break to "||".
OSTRAKIT_API std::string EncodeLineBreaks(std::string_view text);
// "|n" to CR LF, "|r" to CR, "|l" to LF and "||" to "|"; every other character as it is.
OSTRAKIT_API std::string DecodeLineBreaks(std::string_view text);
// Each line break (CR LF, CR or LF) as `mark`, for a text shown on one line.
OSTRAKIT_API std::string ReplaceLineBreaks(std::string_view text, std::string_view mark);

}  // namespace ostrakit
