#include "text.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <cctype>

#include "Ostrakit/Ostrakit.h"
#include "language.h"
#include "platform/c_numbers.h"

namespace ostrakit {
namespace {

// Latin-1 letters in UTF-8: lead byte 0xC3, capitals 0x80..0x9E, small 0xA0..0xBE (0x97 and 0xB7
// are the multiplication and division signs).
template <bool Upper>
std::string changeCase(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (Upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
      if (!Upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      auto d = static_cast<unsigned char>(out[i + 1]);
      if (Upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      if (!Upper && d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of the digits after "&H" or "&O", as the run time types it: up to four hex digits
// (six octal) a 16-bit integer, more a 32-bit one.
bool radixValue(std::string_view digits, int radix, double& out) {
  if (digits.empty()) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
    if (d >= radix) return false;
    v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFull) return false;
  }
  bool shortForm = radix == 16 ? digits.size() <= 4 : v <= 0xFFFF;
  if (shortForm && v <= 0xFFFF)
    out = static_cast<int16_t>(static_cast<uint16_t>(v));
  else
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

// The number of a C-form number text. One beyond the range of a double raises the overflow error,
// as the run time's Val does, rather than reading as 0; one below the smallest double is 0 or the
// tiny value it rounds to.
double fromPlainText(const std::string& t) {
  double v = 0;
  if (std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc::result_out_of_range) return v;
  v = plat::strtodC(t.c_str(), nullptr);
  if (std::isinf(v)) raiseRuntimeError(errOverflow, t);
  return v;
}

}  // namespace

std::string lowerText(std::string_view s) { return changeCase<false>(s); }
std::string upperText(std::string_view s) { return changeCase<true>(s); }

size_t ifind(std::string_view s, std::string_view needle) {
  return lowerText(s).find(lowerText(needle));
}

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && lowerText(a) == lowerText(b);
}

int icompareText(std::string_view a, std::string_view b) {
  int c = lowerText(a).compare(lowerText(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string_view trimSpace(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

char userDecimal() { return currentLanguage() == 0 ? ',' : '.'; }
char userThousands() { return currentLanguage() == 0 ? '.' : ','; }

std::string numberText(double v, int digits, char decimal, bool leadingZero) {
  if (v == 0) return "0";
  char buf[64];
  // Exponent form from 10^digits on and below 1E-4, as the general format chooses it; to_chars
  // does not depend on the process locale.
  auto r = digits > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits)
                      : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  std::string t(buf, r.ptr);
  for (char& c : t) {
    if (c == '.') c = decimal;
    if (c == 'e') c = 'E';
  }
  if (!leadingZero) {
    if (t.size() > 1 && t[0] == '0' && t[1] == decimal) t.erase(0, 1);
    if (t.size() > 2 && t[0] == '-' && t[1] == '0' && t[2] == decimal) t.erase(1, 1);
  }
  return t;
}

std::string userNumberText(double v, int digits) { return numberText(v, digits, userDecimal()); }

bool parseNumber(std::string_view s, char decimal, char thousands, double& out) {
  std::string_view t = trimSpace(s);
  if (t.empty()) return false;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h'))
    return radixValue(t.substr(2), 16, out);
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'O' || t[1] == 'o'))
    return radixValue(t.substr(2), 8, out);
  std::string plain;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') plain += t[i++];
  bool digits = false;
  for (; i < t.size(); ++i) {
    if (isDigit(t[i])) {
      plain += t[i];
      digits = true;
    } else if (t[i] == thousands && digits && i + 1 < t.size() && isDigit(t[i + 1])) {
      continue;
    } else {
      break;
    }
  }
  if (i < t.size() && t[i] == decimal) {
    plain += '.';
    for (++i; i < t.size() && isDigit(t[i]); ++i) {
      plain += t[i];
      digits = true;
    }
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    plain += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
    size_t start = i;
    for (; i < t.size() && isDigit(t[i]); ++i) plain += t[i];
    if (i == start) return false;
  }
  if (i != t.size()) return false;
  if (plain[0] == '+') plain.erase(0, 1);
  double v = 0;
  auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (r.ec == std::errc::result_out_of_range) return false;
  out = v;
  return true;
}

bool parseUserNumber(std::string_view s, double& out) {
  return parseNumber(s, userDecimal(), userThousands(), out);
}

double valNumber(std::string_view s) { return valLeadingNumber(s).value_or(0); }

std::optional<double> valLeadingNumber(std::string_view s) {
  // Keep only the characters that count; blanks, tabs and line feeds vanish anywhere.
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') t += c;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    int radix = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    size_t end = 2;
    while (end < t.size() && (radix == 16 ? std::isxdigit(static_cast<unsigned char>(t[end])) != 0
                                          : (t[end] >= '0' && t[end] <= '7')))
      ++end;
    double v = 0;
    if (!radixValue(std::string_view(t).substr(2, end - 2), radix, v)) return std::nullopt;
    return v;
  }
  std::string plain;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
  bool digits = false;
  for (; i < t.size() && isDigit(t[i]); ++i, digits = true) plain += t[i];
  if (i < t.size() && t[i] == '.') {
    plain += '.';
    for (++i; i < t.size() && isDigit(t[i]); ++i, digits = true) plain += t[i];
  }
  if (!digits) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
    size_t start = j;
    for (; j < t.size() && isDigit(t[j]); ++j) exp += t[j];
    if (j > start) plain += exp;
  }
  if (plain[0] == '+') plain.erase(0, 1);
  return fromPlainText(plain);
}

std::optional<bool> truthByContainment(std::string_view s) {
  std::string t = lowerText(s);
  static constexpr std::pair<const char*, bool> kRules[] = {
      {"true", true}, {"false", false}, {"wahr", true}, {"falsch", false}, {"1", true}, {"0", false}};
  for (const auto& [word, truth] : kRules)
    if (t.find(word) != std::string::npos) return truth;
  return std::nullopt;
}

}  // namespace ostrakit
