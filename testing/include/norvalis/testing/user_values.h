#pragma once
// Values a user can hand a writer, for the property tests of a writer and its reader: texts of
// characters inside and outside Windows-1252, with blanks and tabs at their ends, a leading "/"
// or "\", quotes, CR and LF, NUL and long runs; numbers at their extremes, NaN and the
// infinities. Link the test program to norvalis_properties.
#include <rapidcheck.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace norvalis::testing {

// One character as UTF-8.
inline std::string utf8Of(uint32_t codePoint) {
  char16_t units[3] = {};
  if (codePoint >= 0x10000) {
    units[0] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  } else {
    units[0] = static_cast<char16_t>(codePoint);
  }
  if (codePoint == 0) return std::string(1, '\0');
  return plat::utf16ToUtf8(units);
}

// One character: the ASCII ones a format treats specially, any printable ASCII, any character
// of Windows-1252 beyond ASCII (its C1 stand-ins among them), and characters it lacks.
inline rc::Gen<std::string> genCharacter() {
  return rc::gen::weightedOneOf<std::string>({
      {3, rc::gen::element<std::string>(std::string(1, '\0'), "\t", "\r", "\n", " ", "\"", "'", "/", "\\", ";",
                                        "=", "[", "]", ",", "{", "}", "%", "|")},
      {6, rc::gen::map(rc::gen::inRange(0x20, 0x7F), [](int c) { return std::string(1, static_cast<char>(c)); })},
      {3, rc::gen::map(rc::gen::inRange(0x80, 0x100),
                       [](int b) { return plat::cp1252ToUtf8(std::string(1, static_cast<char>(b))); })},
      {2, rc::gen::map(rc::gen::element<uint32_t>(0x141, 0x17A, 0x2028, 0x2029, 0x6F22, 0xFEFF, 0xFFFD, 0x1F600,
                                                  0x10FFFF, 0x100, 0x1FF, 0x20AD),
                       utf8Of)},
  });
}

inline std::string joined(const std::vector<std::string>& characters) {
  std::string text;
  for (const std::string& c : characters) text += c;
  return text;
}

// A text: a run of characters, often with blanks, tabs, "/" or "\" at its ends; now and then a
// long one (a character repeated thousands of times inside it).
inline rc::Gen<std::string> genUserText() {
  const auto body = rc::gen::map(rc::gen::container<std::vector<std::string>>(genCharacter()), joined);
  const auto edge = rc::gen::element<std::string>("", "", "", " ", "  ", "\t", " \t");
  const auto lead = rc::gen::element<std::string>("", "", "", "/", "\\", "\"", " ");
  return rc::gen::weightedOneOf<std::string>({
      {8, rc::gen::apply([](std::string l, std::string e1, std::string b, std::string e2) { return l + e1 + b + e2; },
                         lead, edge, body, edge)},
      {1, rc::gen::apply([](std::string b, std::string c, int n) { return b + [&] {
                           std::string run;
                           for (int i = 0; i < n; ++i) run += c;
                           return run;
                         }() + b; },
                         body, genCharacter(), rc::gen::inRange(256, 5000))},
  });
}

// A double: any, or one of the extremes (the largest and least, the smallest normal and
// subnormal, negative zero, NaN, the infinities, and fractions a short form cannot hold).
inline rc::Gen<double> genExtremeDouble() {
  using L = std::numeric_limits<double>;
  return rc::gen::weightedOneOf<double>({
      {4, rc::gen::arbitrary<double>()},
      {1, rc::gen::map(rc::gen::arbitrary<int64_t>(), [](int64_t v) { return static_cast<double>(v); })},
      {3, rc::gen::element<double>(0.0, -0.0, L::max(), -L::max(), L::min(), -L::min(), L::denorm_min(),
                                   L::quiet_NaN(), L::infinity(), -L::infinity(), 1.0 / 3, 0.1, 1e15, 1e16,
                                   123456789012345678.0, 2.5e-7, -1e-300)},
  });
}

// Whether two doubles are the same value: both NaN, or equal.
inline bool sameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace norvalis::testing
