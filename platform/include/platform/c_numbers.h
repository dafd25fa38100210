#pragma once
// Numbers as text in the C form ("2.5", never "2,5"), whatever locale the process runs under.
//
// Files, protocols, warnings, error texts and scripts must read the same on every machine, but a
// QApplication sets the process's LC_NUMERIC from the user's environment, and from then on the C
// library's printf and strtod families follow it. Every number that product code formats or
// parses printf-style goes through these helpers instead: they switch the calling thread to the
// C locale for the one call (uselocale), so they are safe wherever a Qt program runs.
#include <cstdarg>
#include <cstddef>
#include <string>

#include "platform/api.h"

namespace plat {

// vsnprintf in the C locale: the same contract (returns the length the whole text needs, writes
// at most size bytes including the terminating NUL).
PLATFORM_API int vformatC(char* buffer, size_t size, const char* format, va_list args);
PLATFORM_API int formatC(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The whole text, however long.
PLATFORM_API std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod in the C locale: the same contract (leading blanks skipped, *end set to the first byte
// not taken, errno ERANGE on overflow).
PLATFORM_API double strtodC(const char* text, char** end);

// Sets LC_NUMERIC of the process back to "C" and returns what it was. A program calls it right
// after constructing its QApplication, which took the user's setting.
PLATFORM_API std::string resetNumericLocale();
// Sets LC_NUMERIC to `name` (what resetNumericLocale returned).
PLATFORM_API void restoreNumericLocale(const std::string& name);

}  // namespace plat
