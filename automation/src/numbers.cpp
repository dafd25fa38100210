#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"

namespace zentrov {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of decimal digits at `at` in the text.
size_t digitsAt(std::string_view text, size_t at) {
  size_t n = 0;
  while (at + n < text.size() && isDigit(text[at + n])) ++n;
  return n;
}

[[noreturn]] void noNumber(const std::string& text) { ostrakit::raiseRuntimeError(ostrakit::errTypeMismatch, text); }

// Whether the text is a real number in TextToReal's form.
bool realForm(std::string_view text) {
  const std::string_view body = text.substr(text.starts_with('-') ? 1 : 0);
  if (body == "inf" || body == "nan") return true;
  size_t at = digitsAt(body, 0);
  bool digits = at > 0;
  if (at < body.size() && (body[at] == '.' || body[at] == ',')) {
    const size_t fraction = digitsAt(body, at + 1);
    if (fraction == 0) return false;
    digits = true;
    at += 1 + fraction;
  }
  if (!digits) return false;
  if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
    const size_t sign = at + 1 < body.size() && (body[at + 1] == '+' || body[at + 1] == '-') ? 1 : 0;
    const size_t exponent = digitsAt(body, at + 1 + sign);
    if (exponent == 0) return false;
    at += 1 + sign + exponent;
  }
  return at == body.size();
}

}  // namespace

int32_t TextToInteger(const std::string& text, int32_t lo, int32_t hi) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = digitsAt(text, sign);
  if (digits == 0 || sign + digits != text.size()) noNumber(text);
  int64_t value = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec == std::errc::result_out_of_range || !(value >= lo && value <= hi))
    ostrakit::raiseRuntimeError(ostrakit::errOverflow, text);
  return static_cast<int32_t>(value);
}

double TextToReal(const std::string& text) {
  if (!realForm(text)) noNumber(text);
  std::string plain = text;
  std::replace(plain.begin(), plain.end(), ',', '.');
  double value = 0;
  const std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Beyond the doubles, or below the smallest one: the board control writes neither.
  if (read.ec == std::errc::result_out_of_range) ostrakit::raiseRuntimeError(ostrakit::errOverflow, text);
  return value;
}

RealParameter ParameterReal(const std::string& text) {
  if (realForm(text)) return {TextToReal(text), RealParameter::Form::Written};
  const std::optional<double> leading = zkCommon().LeadingNumber(text);
  return {leading.value_or(0), leading ? RealParameter::Form::Leading : RealParameter::Form::None};
}

}  // namespace zentrov
