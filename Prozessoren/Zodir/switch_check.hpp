#pragma once
// The check of the library's switches and radio indexes, which its processors read from the
// value words of their VARIANTs (zkVariantParams.h).
#include <cstdint>

#include "zkEx.h"

namespace zodir {

// Refuses a switch outside 0 .. max with zkProcEx
//   "Der Parameter \"<name>\" hat den unzulässigen Wert <value> (zulässig: 0 bis <max>)."
inline void checkSwitch(const char* name, int32_t value, int32_t max) {
  if (value < 0 || value > max)
    throw new zkProcEx("Der Parameter \"%s\" hat den unzulässigen Wert %d (zulässig: 0 bis %d).", name,
                       static_cast<int>(value), static_cast<int>(max));
}

}  // namespace zodir
