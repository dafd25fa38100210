#pragma once
// The check of a switch or choice parameter: a value outside 0 .. max refuses the run, since no
// branch of the processor would handle it; or, where the processor gives such a value a meaning
// (it runs no branch and goes on), a warning that says what was left out.
#include <cstdint>
#include <string>

#include "zkEx.h"
#include "zkNMessages.h"

namespace zk {

// The refusal of `value` for the switch `name`, "" for a value in 0 .. max:
//   "Der Parameter \"<name>\" hat den unzulässigen Wert <value> (zulässig: 0 bis <max>)."
inline std::string switchRefusal(const char* name, int32_t value, int32_t max) {
  if (value >= 0 && value <= max) return {};
  return std::string("Der Parameter \"") + name + "\" hat den unzulässigen Wert " + std::to_string(value) +
         " (zulässig: 0 bis " + std::to_string(max) + ").";
}

// Throws zkProcEx with switchRefusal's text for a value outside 0 .. max.
inline void checkSwitch(const char* name, int32_t value, int32_t max) {
  const std::string text = switchRefusal(name, value, max);
  if (!text.empty()) throw new zkProcEx("%s", text.c_str());
}

// One warning, counted as warnings are, for a `value` outside 0 .. max of the switch `name` where
// the processor goes on without any branch; `outcome` says what that leaves out:
//   "Der Parameter \"<name>\" hat den Wert <value>, der keinen der Fälle 0 bis <max> wählt: <outcome>"
// Nothing for a value in 0 .. max.
inline void warnUnchosenSwitch(const char* name, int32_t value, int32_t max, const char* outcome) {
  if (value >= 0 && value <= max) return;
  zkNMessages::zkSetWarning("Der Parameter \"%s\" hat den Wert %d, der keinen der Fälle 0 bis %d wählt: %s", name,
                            static_cast<int>(value), static_cast<int>(max), outcome);
}

}  // namespace zk
