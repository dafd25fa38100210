#pragma once
// Generators of the values a user can give a writer, for the property tests of each writer and its
// reader: texts of every character inside and outside Windows-1252, with blanks and tabs at their
// ends, a leading "/" or "\", quotes, CR and LF, NUL and the characters a format gives a meaning
// ("=", ";", "[", "]", "{", "}"), short and long; and numbers at their extremes with NaN and ±∞.
#include <rapidcheck.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace norvalis::testing {

// One character of a user's text as UTF-8.
inline rc::Gen<std::string> userCharacter() {
  static const std::vector<std::string> marked = {
      " ", "\t", "\"", "'", "/", "\\", "\r", "\n", std::string(1, '\0'), "=", ";", "[", "]", "{", "}", "#", "%",
      "ä", "ß", "€", "\xC2\x81" /* U+0081, held by its byte */, "\xC2\xA0" /* no-break space */, "ÿ",
      "Ł", "ő", "Ω", "中", "😀", "\xE2\x80\xA8" /* line separator */, "\xEF\xBB\xBF" /* byte-order mark */};
  return rc::gen::oneOf(
      rc::gen::map(rc::gen::inRange<int>(0x20, 0x7F), [](int c) { return std::string(1, static_cast<char>(c)); }),
      rc::gen::elementOf(marked),
      // Any code point but the surrogates, as UTF-8.
      rc::gen::map(rc::gen::inRange<uint32_t>(0x80, 0x110000), [](uint32_t cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        std::string s;
        if (cp < 0x800) {
          s += static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
          s += static_cast<char>(0xE0 | (cp >> 12));
          s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
          s += static_cast<char>(0xF0 | (cp >> 18));
          s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
          s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        s += static_cast<char>(0x80 | (cp & 0x3F));
        return s;
      }));
}

// A text of a user: mostly a few characters, now and then thousands.
inline rc::Gen<std::string> userText() {
  const auto join = [](const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += p;
    return s;
  };
  return rc::gen::oneOf(rc::gen::map(rc::gen::container<std::vector<std::string>>(userCharacter()), join),
                        rc::gen::map(rc::gen::resize(4000, rc::gen::container<std::vector<std::string>>(userCharacter())),
                                     join));
}

// A number: any double, its extremes, NaN and the infinities.
inline rc::Gen<double> userNumber() {
  using L = std::numeric_limits<double>;
  return rc::gen::oneOf(rc::gen::arbitrary<double>(),
                        rc::gen::element(0.0, -0.0, 1.5, -1.0 / 3, L::max(), L::lowest(), L::min(), -L::min(),
                                         L::denorm_min(), -L::denorm_min(), L::epsilon(), L::quiet_NaN(),
                                         L::infinity(), -L::infinity(), 1e308, 123456789012345678.0));
}

// Whether two numbers are the same value (NaN equal to NaN, 0 and -0 apart).
inline bool sameNumber(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

}  // namespace norvalis::testing
