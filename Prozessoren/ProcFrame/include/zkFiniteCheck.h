#pragma once
// The checks of a float or double parameter: a workspace can carry NaN and the infinities in any
// such parameter, and no rule of a processor that reads one as a number handles NaN.
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "zkEx.h"

namespace zk {

// The refusal of `value` for the parameter `name`, "" for a finite value:
//   "Der Parameter \"<name>\" muss eine endliche Zahl sein (angegeben: <value>)."
// with the value as "nan", "inf" or "-inf".
inline std::string finiteRefusal(const char* name, double value) {
  if (std::isfinite(value)) return {};
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string("Der Parameter \"") + name +
         "\" muss eine endliche Zahl sein (angegeben: " + std::string(text, written.ptr) + ").";
}

// Throws zkProcEx with finiteRefusal's text for NaN or an infinity.
inline void checkFinite(const char* name, double value) {
  const std::string text = finiteRefusal(name, value);
  if (!text.empty()) throw new zkProcEx("%s", text.c_str());
}

// The refusal of NaN for a parameter whose infinities are bounds with a meaning ("no limit"):
//   "Der Parameter \"<name>\" muss eine Zahl sein (angegeben: nan)."
inline void checkNotNaN(const char* name, double value) {
  if (!std::isnan(value)) return;
  throw new zkProcEx("Der Parameter \"%s\" muss eine Zahl sein (angegeben: nan).", name);
}

// The same refusal for a parameter whose value is stored into an output of element type TOut: an
// integer type would take NaN as 0 in silence, a float type holds it as given.
template <class TOut>
void checkNotNaNFor(const char* name, double value) {
  if constexpr (std::is_integral_v<TOut>) checkNotNaN(name, value);
}

}  // namespace zk
