#pragma once
// Free text (names and descriptions) kept as one value of an ini-like file: a CR LF (the system's
// line break) is stored as "|n" and read back as CR LF, and a "|" whose stored form would be
// followed by "n" or "|" as "||"; every other character is stored as it is. Files written by every
// earlier writer read so: a lone "|" ("Ampel|rot") is itself. A text this form cannot give back,
// one with a CR or LF outside a CR LF, is refused by its writers, never stored as another text:
// see HoldsAsFreeText. The sample-set files keep their names and descriptions so, and every
// program that reads them decodes them here.
#include <string>
#include <string_view>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {

// CR LF to "|n", a "|" before "n", "|" or a CR LF to "||"; every other character as it is.
OSTRAKIT_API std::string EncodeLineBreaks(std::string_view text);
// "|n" to CR LF and "||" to "|"; every other character as it is.
OSTRAKIT_API std::string DecodeLineBreaks(std::string_view text);
// Whether EncodeLineBreaks stores the text in one line that DecodeLineBreaks reads back as it was:
// no CR or LF outside a CR LF.
OSTRAKIT_API bool HoldsAsFreeText(std::string_view text);
// Each line break (CR LF, CR or LF) as `mark`, for a text shown on one line.
OSTRAKIT_API std::string ReplaceLineBreaks(std::string_view text, std::string_view mark);

}  // namespace ostrakit
