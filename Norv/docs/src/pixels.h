#pragma once
// Whole pixels from computed positions: rounded to the nearest whole number, halves to the even
// number; a result beyond 32 bits raises the overflow error (6).
#include <cstdint>

namespace docs {

int32_t Round(double x);

}  // namespace docs
