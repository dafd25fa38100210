#pragma once
// "Random": fills matrices with pseudo-random values between start and end, both included.
//
// Every element takes two draws of a 15-bit generator (results 0 to 32767):
//   value = (u1 * u2) * (end - start) + start,  u1 = draw / 32767.0, u2 = draw / 32767.0,
// computed in double and stored with the plain conversions of zkConvert.h. The product of two
// draws crowds the values toward start. Elements take their draws in buffer order, matrix after
// matrix, so the matrices of one call form one sequence.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fundor {

// Output BYTE, LONG, float or double (SHORT is refused although the record's mask admits it).
using RandomPins = zk::Pins<zk::Out<0, zk::NoShort>>;

// Draw() returns the generator's next value, 0 to 32767. Bounds further apart than the double
// range (-1e308 and 1e308) would make the range infinite, and every value infinite or, for u1 * u2
// = 0, NaN: there the half range is added twice, which keeps every value between the bounds.
template <class T, class Draw>
void randomFill(T* out, size_t n, double start, double end, Draw&& draw) {
  const auto fill = [&](auto&& value) {
    for (size_t i = 0; i < n; ++i) {
      const double u1 = draw() / 32767.0;
      const double u2 = draw() / 32767.0;
      out[i] = zk::convert<T>(value(u1 * u2));
    }
  };
  const double range = end - start;
  if (std::isinf(range) && std::isfinite(start) && std::isfinite(end)) {
    const double half = end / 2 - start / 2;
    const double least = std::min(start, end), most = std::max(start, end);
    fill([&](double u) { return std::clamp(start + u * half + u * half, least, most); });
  } else {
    fill([&](double u) { return u * range + start; });
  }
}

// The sizes of one call after the range check: x, y, planes and the matrix count below 1 become
// 1. `corrected` tells whether any value was changed (the processor then warns once).
struct RandomShape {
  int32_t x, y, planes, count;
  bool corrected;
};
inline RandomShape randomShape(int32_t x, int32_t y, int32_t planes, int32_t count) {
  const RandomShape s{x < 1 ? 1 : x, y < 1 ? 1 : y, planes < 1 ? 1 : planes, count < 1 ? 1 : count,
                      false};
  return {s.x, s.y, s.planes, s.count, s.x != x || s.y != y || s.planes != planes || s.count != count};
}

// The most values one call makes, over all its matrices (a 4096 x 4096 picture): a workspace can
// carry any size, and the product of four 32-bit parameters would otherwise go straight to the
// allocator.
inline constexpr double kRandomMaxValues = 4096.0 * 4096.0;
// The most matrices one call makes: each is an object of the stream with a name of its own.
inline constexpr int32_t kRandomMaxMatrices = 65536;
// Whether the sizes after the range check stay within kRandomMaxValues.
inline bool randomSizeAllowed(const RandomShape& s) {
  return static_cast<double>(s.x) * s.y * s.planes * s.count <= kRandomMaxValues;
}

// The seed of one call: the millisecond clock. Two calls that read the same millisecond (or an
// earlier one, after the clock wrapped) would repeat the previous call's values, so such a call
// takes the previous seed + 1 instead. The clock is taken as it is whenever it has moved on.
class RandomSeed {
 public:
  uint32_t next(uint32_t clock) {
    const bool movedOn = static_cast<int32_t>(clock - last_) > 0;
    last_ = (!used_ || movedOn) ? clock : last_ + 1;
    used_ = true;
    return last_;
  }

 private:
  bool used_ = false;
  uint32_t last_ = 0;
};

}  // namespace fundor
