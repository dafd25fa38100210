#pragma once
// How the library's processors read their parameters for a run: from the value word of the
// VARIANT that Parameter::zkGetParameter returns, whatever its type tag says, as a 32-bit
// integer, as the low 16 bits taken as a signed number (40000 reads -25536), or as a double.
// The dialogs read and write through the typed forms instead, which check the stored type code.
//
// A missing parameter passes the kernel's "Parameter konnten nicht gelesen werden." on.
#include <cstdint>

#include "zkEx.h"
#include "zkParameter.h"

namespace zodir {

inline int32_t paramLong(LONG index) { return Parameter::zkGetParameter(index).lVal; }
inline int32_t paramShort(LONG index) { return Parameter::zkGetParameter(index).iVal; }
inline double paramDouble(LONG index) { return Parameter::zkGetParameter(index).dblVal; }

// Refuses a switch outside 0 .. max with zkProcEx
//   "Der Parameter \"<name>\" hat den unzulässigen Wert <value> (zulässig: 0 bis <max>)."
inline void checkSwitch(const char* name, int32_t value, int32_t max) {
  if (value < 0 || value > max)
    throw new zkProcEx("Der Parameter \"%s\" hat den unzulässigen Wert %d (zulässig: 0 bis %d).", name,
                       static_cast<int>(value), static_cast<int>(max));
}

}  // namespace zodir
