#pragma once
// The old C run time's random generator: seed 1 at start, results 0..32767
// (state = state * 214013 + 2531011; result = (state >> 16) & 0x7fff). One state per process.
#include "platform/api.h"

namespace plat {

constexpr int CRT_RAND_MAX = 0x7fff;
PLATFORM_API int crtRand();
PLATFORM_API void crtSrand(unsigned seed);

}  // namespace plat
