#pragma once
// The checks of a float or double parameter: a workspace can carry NaN and the infinities in any
// such parameter, and no rule of a processor that reads one as a number handles NaN.
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/numeric.h"
#include "zkEx.h"
#include "zkOutputRange.h"

namespace zk {

// The refusal of `value` for the parameter `name`, "" for a finite value:
//   "Der Parameter \"<name>\" muss eine endliche Zahl sein (angegeben: <value>)."
// with the value as "nan", "inf" or "-inf".
inline std::string finiteRefusal(const char* name, double value) {
  if (std::isfinite(value)) return {};
  return std::string("Der Parameter \"") + name + "\" muss eine endliche Zahl sein (angegeben: " + numberText(value) +
         ").";
}

// Throws zkProcEx with finiteRefusal's text for NaN or an infinity.
inline void checkFinite(const char* name, double value) {
  const std::string text = finiteRefusal(name, value);
  if (!text.empty()) throw new zkProcEx("%s", text.c_str());
}

// The refusal of NaN for a parameter whose infinities are bounds with a meaning ("no limit"),
// "" for any other value:
//   "Der Parameter \"<name>\" muss eine Zahl sein (angegeben: nan)."
inline std::string nanRefusal(const char* name, double value) {
  if (!std::isnan(value)) return {};
  return std::string("Der Parameter \"") + name + "\" muss eine Zahl sein (angegeben: nan).";
}

// Throws zkProcEx with nanRefusal's text for NaN.
inline void checkNotNaN(const char* name, double value) {
  const std::string text = nanRefusal(name, value);
  if (!text.empty()) throw new zkProcEx("%s", text.c_str());
}

// The refusals of a parameter whose results go into an output of element type TOut (a scalar a
// picture is multiplied by): an integer type would take a NaN or infinite result as 0 in silence,
// so NaN is refused with checkNotNaN's text and an infinity with checkFinite's; a float type
// holds them as given.
template <class TOut>
void checkFiniteFor(const char* name, double value) {
  if constexpr (std::is_integral_v<TOut>) {
    checkNotNaN(name, value);
    checkFinite(name, value);
  }
}

// The refusals of a parameter whose value is stored as an element of type T (a value written into
// an output, a weight, a scalar held in an input's type). An integer type takes, through its
// 64-bit truncation, NaN, the infinities and a value beyond the 64-bit range as 0 in silence; so,
// besides checkFiniteFor's refusals, such a value is refused as
//   "Der Parameter "<name>" muss eine Zahl im 64-Bit-Bereich sein (angegeben: 1e+30)."
// while a value within the range keeps the store's low bits (300 is the BYTE 44, as the
// processors describe their stores). A float type holds NaN and the infinities as given, but
// would make a finite value beyond its range infinite:
//   "Der Parameter "<name>" muss eine Zahl im float-Bereich sein (angegeben: 1e+300)."
template <class T>
void checkHeldFor(const char* name, double value) {
  if constexpr (std::is_integral_v<T>) {
    checkFiniteFor<T>(name, value);
    if (!(std::fabs(std::trunc(value)) < 9223372036854775808.0))
      throw new zkProcEx("Der Parameter \"%s\" muss eine Zahl im 64-Bit-Bereich sein (angegeben: %s).", name,
                         numberText(value).c_str());
  } else if constexpr (std::is_same_v<T, float>) {
    if (plat::singleOverflows(value))
      throw new zkProcEx("Der Parameter \"%s\" muss eine Zahl im float-Bereich sein (angegeben: %s).", name,
                         numberText(value).c_str());
  }
}

}  // namespace zk
