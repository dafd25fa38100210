#pragma once
// Conversions between texts and numbers for the description builders and the ini form.
//
// Numbers are written in one fixed form, independent of the user's locale: a decimal point,
// no grouping, the shortest digits that read back to the same value. Reading accepts a decimal
// point or, for files written under a locale with a decimal comma, a comma (when the text holds
// no point), surrounding blanks, a sign and an exponent.
//
// Conversion failures raise plat::AutomationError: number 13 (type mismatch) for a text that is
// no number where one is required, number 6 (overflow) for a value outside the target type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "procdb/variant.h"

namespace procdb {

// The whole text as a number, or none. Surrounding blanks are allowed, nothing else.
std::optional<double> parseNumber(std::string_view text);
// True when parseNumber accepts the text (the "is numeric" test of the builders).
bool isNumeric(std::string_view text);

// Text to an integer of the element type: round to the nearest, halves to the even neighbour;
// overflow error outside the type's range, type mismatch when the text is no number.
uint8_t textToByte(std::string_view text);
int16_t textToShort(std::string_view text);
int32_t textToLong(std::string_view text);
float textToSingle(std::string_view text);
double textToDouble(std::string_view text);
// "True"/"Wahr" and "False"/"Falsch" (any case) or a number (non-zero is true); else mismatch.
bool textToBool(std::string_view text);

// A parameter's value of element type `type` (zkType 0 to 5) from its text: numbers by the rules
// above, a text as given (untrimmed); any other type gives the empty value.
Variant ParameterValue(int32_t type, const std::string& text);

// Number to an integer type with the same rounding and overflow rule.
uint8_t toByte(double v);
int16_t toShort(double v);
int32_t toLong(double v);
// A single refuses a finite value that rounds to an infinite single (plat::singleOverflows); NaN
// and the infinities stay what they are.
float toSingle(double v);

// The fixed text form of numbers.
std::string formatDouble(double v);
std::string formatSingle(float v);
// A currency's amount (its value times 10,000, as a currency holds it) as an exact decimal text
// with a point and only the fraction digits it needs ("-12345.6789", "1", "0.05").
std::string currencyText(int64_t scaled);
// The amount times 10,000 of a decimal text (blanks around it, a sign, digits, at most one point
// or comma followed by at most four digits), exactly; none for any other text, or for an amount
// beyond the range of 64 bits.
std::optional<int64_t> parseCurrency(std::string_view text);
// A variant as text: integers in decimal, floating values in the fixed form, texts as they are,
// Booleans as "True"/"False", dates as y|m|d|h|m|s, empty and null as the empty text.
std::string variantToText(const Variant& v);

// Text helpers used across the database.
std::string trimBlanks(std::string_view text);
std::string toUpperAscii(std::string_view text);
// Number of characters of a UTF-8 text.
size_t utf8Length(std::string_view text);

}  // namespace procdb
