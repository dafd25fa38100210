#pragma once
// Decimal integer reading shared by the string class and the ini reader.
#include <cstdint>

#include "Grundel.h"

namespace grundel {

inline bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading white space, an optional sign, digits up to the first other character; 0 when there
// are none. Values beyond the 32-bit range saturate.
inline LONG parseDecimal(const char* t) {
  if (t == nullptr) return 0;
  while (isCSpace(*t)) ++t;
  bool negative = false;
  if (*t == '+' || *t == '-') negative = *t++ == '-';
  int64_t v = 0;
  for (; *t >= '0' && *t <= '9'; ++t) {
    v = v * 10 + (*t - '0');
    if (v > int64_t{INT32_MAX} + 1) v = int64_t{INT32_MAX} + 1;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<LONG>(v);
}

}  // namespace grundel
