#pragma once
// What an output's element type can hold, and the refusal of a value it cannot, before anything
// is written: an output that wraps a class number, a position or an extreme value into its type
// would write another value in silence (class 256 as the BYTE 0, which reads as "rejected").
//
//   zk::refuseUnheld<TOut>(largestClass, 1, "Klassen");   // before the first object
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "Grundel.h"
#include "zkEx.h"

namespace zk {

// The whole numbers an element type holds exactly: all of BYTE, SHORT and LONG; those up to 2^24
// in float and 2^53 in double, beyond which neighbouring numbers fall together.
template <class T>
constexpr double largestWhole() {
  if constexpr (std::is_integral_v<T>)
    return static_cast<double>(std::numeric_limits<T>::max());
  else
    return static_cast<double>(int64_t{1} << std::numeric_limits<T>::digits);
}
template <class T>
constexpr double smallestWhole() {
  if constexpr (std::is_integral_v<T>)
    return static_cast<double>(std::numeric_limits<T>::min());
  else
    return -largestWhole<T>();
}

// Whether the whole number v (a class number, a position, a count) is held exactly.
template <class T>
bool holdsWhole(double v) {
  return v >= smallestWhole<T>() && v <= largestWhole<T>();
}

// Whether a value is held as the conversion into T stores it without wrapping: an integer type
// takes the value truncated toward zero (its fraction is dropped) when that lies in its range, a
// float one a value of at most its largest magnitude (rounded), a double every value.
template <class T>
bool holdsValue(double v) {
  if constexpr (std::is_integral_v<T>)
    return holdsWhole<T>(std::trunc(v));
  else if constexpr (std::is_same_v<T, float>)
    return !(std::fabs(v) > std::numeric_limits<float>::max());
  else
    return true;
}

// Whether a value is held as given, without dropping anything: an integer type takes a whole
// number in its range (2.5 is not held by a LONG), a float one a value of at most its largest
// magnitude (rounded to its precision), a double every value.
template <class T>
bool holdsGiven(double v) {
  if constexpr (std::is_integral_v<T>)
    return std::trunc(v) == v && holdsWhole<T>(v);
  else
    return holdsValue<T>(v);
}

// The refusal of a value that output pin `pin` (from 1) cannot hold in its element type:
//   "Der 1. Output-Pin ("Klassen") kann den Wert 256 in seinem Datentyp nicht aufnehmen."
// A whole number in its digits (3000000000, not 3e+09), any other value at its shortest.
inline std::string numberText(double value) {
  char number[32];
  const bool whole = std::trunc(value) == value && std::fabs(value) < 1e16;
  const auto end = whole ? std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 0).ptr
                         : std::to_chars(number, number + sizeof number, value).ptr;
  return std::string(number, end);
}
inline std::string unheldText(double value, int pin, const char* pinName) {
  return "Der " + std::to_string(pin) + ". Output-Pin (\"" + pinName + "\") kann den Wert " + numberText(value) +
         " in seinem Datentyp nicht aufnehmen.";
}

// The same for a value that a parameter gives the output:
//   "Der Parameter "ClassA" hat den Wert 300, den der 1. Output-Pin ("Klassen") in seinem
//   Datentyp nicht aufnehmen kann."
inline std::string unheldParameterText(const char* parameter, double value, int pin, const char* pinName) {
  return std::string("Der Parameter \"") + parameter + "\" hat den Wert " + numberText(value) + ", den der " +
         std::to_string(pin) + ". Output-Pin (\"" + pinName + "\") in seinem Datentyp nicht aufnehmen kann.";
}

// Throws zkProcEx with unheldText when T cannot hold the whole number v.
template <class T>
void refuseUnheld(double v, int pin, const char* pinName) {
  if (!holdsWhole<T>(v)) throw new zkProcEx("%s", unheldText(v, pin, pinName).c_str());
}

}  // namespace zk
