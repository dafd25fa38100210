#pragma once
// What an output's element type can hold; the refusal of a value it cannot, before anything is
// written, where no rule of the processor gives the value's store; and, where the rule gives it
// (a BYTE output keeps the low 8 bits of a class number or a position), the store with one
// warning per call, so that no value is wrapped in silence (class 256 as the BYTE 0, which reads
// as "rejected").
//
//   zk::refuseUnheld<TOut>(largestClass, 1, "Klassen");   // before the first object
//   zk::WrappingStore<TOut> store(1, "Klassen");           // out[0] = store(classNumber);
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "Grundel.h"
#include "zkConvert.h"
#include "zkEx.h"
#include "zkNMessages.h"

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
//   "Der Parameter "winkelmax" hat den Wert 360, den der 1. Output-Pin ("Houghdaten") in seinem
//   Datentyp nicht aufnehmen kann."
inline std::string unheldParameterText(const char* parameter, double value, int pin, const char* pinName) {
  return std::string("Der Parameter \"") + parameter + "\" hat den Wert " + numberText(value) + ", den der " +
         std::to_string(pin) + ". Output-Pin (\"" + pinName + "\") in seinem Datentyp nicht aufnehmen kann.";
}

// The warning for such a value that the pin's rule stores all the same, naming what it became:
//   "Der 1. Output-Pin ("Klassen") kann den Wert 300 in seinem Datentyp nicht aufnehmen; er wird
//   als 44 geschrieben."
inline std::string wrappedText(double value, double stored, int pin, const char* pinName) {
  std::string text = unheldText(value, pin, pinName);
  text.pop_back();
  return text + "; er wird als " + numberText(stored) + " geschrieben.";
}

// The store into output pin `pin` (from 1) named `pinName` of element type T of class numbers,
// positions and values that the pin takes truncated toward zero, by zk::convert, as the
// processors' rules give it: a value whose whole part T does not hold is stored as convert keeps
// it (300 into a BYTE as 44, -1 as 255, 16777217 into a float as 16777216), and the first such
// value of the store's life, one call, gives the warning wrappedText, counted as warnings are.
// A fraction an integer type drops (2.7 as 2) and NaN (0 in an integer type) warn of nothing.
template <class T>
class WrappingStore {
 public:
  WrappingStore(int pin, const char* pinName) : pin_(pin), pinName_(pinName) {}

  T operator()(double value) {
    const T stored = convert<T>(value);
    if (!warned_ && std::trunc(static_cast<double>(stored)) != std::trunc(value) && !std::isnan(value)) {
      warned_ = true;
      zkNMessages::zkSetWarning("%s", wrappedText(value, static_cast<double>(stored), pin_, pinName_).c_str());
    }
    return stored;
  }

 private:
  int pin_;
  const char* pinName_;
  bool warned_ = false;
};

// Throws zkProcEx with unheldText when T cannot hold the whole number v.
template <class T>
void refuseUnheld(double v, int pin, const char* pinName) {
  if (!holdsWhole<T>(v)) throw new zkProcEx("%s", unheldText(v, pin, pinName).c_str());
}

}  // namespace zk
