#include "platform/crtrand.h"

#include <cstdint>

namespace plat {
namespace {
uint32_t state = 1;
}

int crtRand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

void crtSrand(unsigned seed) { state = seed; }

}  // namespace plat
