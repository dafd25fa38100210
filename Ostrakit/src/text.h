#pragma once
// Text helpers shared inside the library: letter case, trimming, the user's number format, and
// the number readers of the run time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrakit {

// Letter case of ASCII and the Latin-1 letters (À..Þ / à..þ) in UTF-8; the byte length stays, so
// positions found in a folded text hold in the original.
std::string lowerText(std::string_view s);
std::string upperText(std::string_view s);
// Position of the first occurrence of `needle` in `s` without regard to case, or npos.
size_t ifind(std::string_view s, std::string_view needle);
// Equality and order without regard to case (byte order of the lower-cased texts).
bool iequal(std::string_view a, std::string_view b);
int icompareText(std::string_view a, std::string_view b);

// Blanks only (the run time's Trim).
std::string_view trimBlanks(std::string_view s);
// Blanks and tabs at both ends.
std::string_view trimSpace(std::string_view s);
bool isBlankOrTab(char c);

// The user's number format. The library speaks German or English (OstrakitInit); the number
// format follows it: decimal comma and thousands point in German, the other way round in English.
char userDecimal();
char userThousands();

// Text of a number: up to `digits` significant digits (15 for double, 7 for single), exponent form
// beyond that range or below 1E-4 ("1E+20", "1.5E-07"), `decimal` as the separator; without
// leadingZero "0.25" is written ".25" and "-0.5" "-.5". `digits` 0: the fewest digits that read
// back as the same double.
std::string numberText(double v, int digits, char decimal, bool leadingZero = true);
// Text of a number in the user's format (the run time's text conversion).
std::string userNumberText(double v, int digits = 15);

// Reads a whole text as a number in the given format (blanks around it, sign, thousands
// separators between digits, decimal separator, exponent with E or D, "&H" / "&O" prefixes).
bool parseNumber(std::string_view s, char decimal, char thousands, double& out);
bool parseUserNumber(std::string_view s, double& out);
// The run time's Val: the longest number at the start of the text with a point as the decimal
// separator, blanks, tabs and line feeds skipped anywhere; 0 when there is none. A number beyond
// the range of a double raises the overflow error (6).
double valNumber(std::string_view s);
// Val's reading with what it found: the leading number, none when the text starts with none.
std::optional<double> valLeadingNumber(std::string_view s);

// The truth of a stored setting, tested by containment without regard to case: "True" gives true,
// else "False" false, else "Wahr" true, else "Falsch" false, else a "1" true, else a "0" false;
// nothing when none of them occurs.
std::optional<bool> truthByContainment(std::string_view s);

}  // namespace ostrakit
