#include "procdb/convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Grundel.h"
#include "platform/numeric.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr const char* kSource = "zkConvert";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest number at the start of s (sign, digits, one decimal separator,
// exponent), 0 when s starts with none. sep is the decimal separator accepted.
size_t numberPrefix(std::string_view s, char sep) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == sep) {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

// Reads a number that numberPrefix accepted, with '.' as separator.
double readPrefix(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  double v = 0;
  if (std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc::result_out_of_range) {
    // Too large gives infinity, which the range checks then refuse; too small gives 0.
    const size_t e = s.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -v : v;
}

[[noreturn]] void mismatch(std::string_view text, std::string_view expected) {
  raiseError(kErrTypeMismatch, kSource, Text(kTxtTypeMismatch, {text, expected}));
}

[[noreturn]] void overflow(double v, std::string_view type) {
  raiseError(kErrOverflow, kSource, Text(kTxtOverflow, {formatDouble(v), type}));
}

template <class I>
I toInteger(double v, std::string_view typeName) {
  const double r = plat::roundHalfEven(v);
  if (!(r >= static_cast<double>(std::numeric_limits<I>::min()) &&
        r <= static_cast<double>(std::numeric_limits<I>::max())))
    overflow(v, typeName);
  return static_cast<I>(r);
}

double requireNumber(std::string_view text, std::string_view typeName) {
  const std::optional<double> v = parseNumber(text);
  if (!v) mismatch(text, typeName);
  return *v;
}

}  // namespace

std::string trimBlanks(std::string_view text) {
  const size_t b = text.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  const size_t e = text.find_last_not_of(kBlanks);
  return std::string(text.substr(b, e - b + 1));
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

size_t utf8Length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::optional<double> parseNumber(std::string_view text) {
  std::string s = trimBlanks(text);
  const char sep = s.find('.') == std::string::npos && s.find(',') != std::string::npos ? ',' : '.';
  const size_t n = numberPrefix(s, sep);
  if (n == 0 || n != s.size()) return std::nullopt;
  if (sep == ',') s[s.find(',')] = '.';
  return readPrefix(s);
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

uint8_t toByte(double v) { return toInteger<uint8_t>(v, "BYTE"); }
int16_t toShort(double v) { return toInteger<int16_t>(v, "short"); }
int32_t toLong(double v) { return toInteger<int32_t>(v, "long"); }

float toSingle(double v) {
  if (plat::singleOverflows(v)) overflow(v, "float");
  return static_cast<float>(v);
}

uint8_t textToByte(std::string_view text) { return toByte(requireNumber(text, "BYTE")); }
int16_t textToShort(std::string_view text) { return toShort(requireNumber(text, "short")); }
int32_t textToLong(std::string_view text) { return toLong(requireNumber(text, "long")); }
float textToSingle(std::string_view text) { return toSingle(requireNumber(text, "float")); }
double textToDouble(std::string_view text) { return requireNumber(text, "double"); }

Variant ParameterValue(int32_t type, const std::string& text) {
  switch (type) {
    case zkBYTE: return textToByte(text);
    case zkSHORT: return textToShort(text);
    case zkLONG: return textToLong(text);
    case zkFLOAT: return textToSingle(text);
    case zkDOUBLE: return textToDouble(text);
    case zkSTRING: return text;
    default: return {};
  }
}

bool textToBool(std::string_view text) {
  const std::string t = toUpperAscii(trimBlanks(text));
  if (t == "TRUE" || t == "WAHR") return true;
  if (t == "FALSE" || t == "FALSCH") return false;
  const std::optional<double> v = parseNumber(t);
  if (!v) mismatch(text, "Boolean");
  return *v != 0;
}

std::string formatDouble(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string formatSingle(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string currencyText(int64_t scaled) {
  const bool negative = scaled < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  if (const uint64_t fraction = magnitude % 10000; fraction != 0) {
    std::string digits = std::to_string(fraction + 10000).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text;
}

std::optional<int64_t> parseCurrency(std::string_view text) {
  const std::string s = trimBlanks(text);
  size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  uint64_t magnitude = 0;
  size_t digits = 0;
  const auto addDigit = [&](char c) {
    if (magnitude > (UINT64_MAX - 9) / 10) return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    ++digits;
    return true;
  };
  for (; i < s.size() && isDigit(s[i]); ++i)
    if (!addDigit(s[i])) return std::nullopt;
  size_t fraction = 0;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    for (++i; i < s.size() && isDigit(s[i]) && fraction < 4; ++i, ++fraction)
      if (!addDigit(s[i])) return std::nullopt;
  }
  if (i != s.size() || digits == 0) return std::nullopt;
  for (; fraction < 4; ++fraction) {
    if (magnitude > UINT64_MAX / 10) return std::nullopt;
    magnitude *= 10;
  }
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::string variantToText(const Variant& v) {
  switch (v.vt()) {
    case VT_UI1: return std::to_string(v.byteVal());
    case VT_I2: return std::to_string(v.shortVal());
    case VT_I4: return std::to_string(v.longVal());
    case VT_ERROR: return std::to_string(v.errorVal());
    case VT_R4: return formatSingle(v.floatVal());
    case VT_R8: return formatDouble(v.doubleVal());
    case VT_CY: return formatDouble(static_cast<double>(v.currencyVal()) / 10000.0);
    case VT_BSTR: return v.text();
    case VT_BOOL: return v.boolVal() != 0 ? "True" : "False";
    case VT_DATE: return formatDate(v.dateVal());
    default: return {};
  }
}

}  // namespace procdb
