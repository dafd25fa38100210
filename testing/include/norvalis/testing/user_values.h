#pragma once
// Values a user can hand a writer, for the property tests of a writer and its reader: texts of
// characters inside and outside Windows-1252, combining marks, every control character, bytes
// that are no UTF-8, with blanks and tabs at their ends, a leading "/" or "\", quotes, CR and LF,
// NUL and long runs; numbers at their extremes, NaN and the infinities; integers at the ends of
// every width. Link the test program to norvalis_properties.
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

// The characters writers most often get wrong: every control character (C0, DEL and the C1
// controls as characters of their own), combining marks (alone, after a letter, stacked, after a
// consonant of another script), and bytes that are no UTF-8 (a lone continuation byte, a lead
// byte cut short, an overlong form, an encoded surrogate, a code past U+10FFFF, 0xFE and 0xFF).
inline const std::vector<std::string>& hardCharacters() {
  static const std::vector<std::string> characters = [] {
    std::vector<std::string> c;
    for (int b = 0x00; b < 0x20; ++b) c.emplace_back(1, static_cast<char>(b));
    c.emplace_back("\x7F");
    for (uint32_t u = 0x80; u < 0xA0; ++u) c.push_back(utf8Of(u));
    for (const char* mark : {"\xCC\x81", "e\xCC\x81", "a\xCC\x88\xCC\xA3", "\xE2\x83\x9D", "\xE0\xA4\x95\xE0\xA5\x8D"})
      c.emplace_back(mark);
    for (const char* bad : {"\x80", "\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC0\xAF", "\xE0\x80\xAF",
                            "\xED\xA0\x80", "\xF5\x80\x80\x80", "\xFE", "\xFF"})
      c.emplace_back(bad);
    return c;
  }();
  return characters;
}

// One character: the ASCII ones a format treats specially, any printable ASCII, any character
// of Windows-1252 beyond ASCII (its C1 stand-ins among them), characters it lacks, and the hard
// characters above.
inline rc::Gen<std::string> genCharacter() {
  return rc::gen::weightedOneOf<std::string>({
      {3, rc::gen::elementOf(hardCharacters())},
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

// An integer of the width of T: any, or one at or beside its ends (and 0, -1, 1).
template <class T>
inline rc::Gen<T> genExtremeInt() {
  using L = std::numeric_limits<T>;
  return rc::gen::weightedOneOf<T>({
      {3, rc::gen::arbitrary<T>()},
      {2, rc::gen::element<T>(L::min(), L::max(), static_cast<T>(L::min() + 1), static_cast<T>(L::max() - 1),
                              T{0}, T{1}, static_cast<T>(L::is_signed ? -1 : 2))},
  });
}

// Whether two doubles are the same value: both NaN, or equal.
inline bool sameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace norvalis::testing
