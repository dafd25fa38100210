#pragma once
// The "X,Y" stream between "Größenbeschränkung auf 2er Potenz" and "Größe wiederherstellen": per
// image one 2 x 1 matrix of one plane, element 0 the width and element 1 the height the image had
// before it was enlarged. Any numeric element type that holds the sizes ("Größenbeschränkung auf
// 2er Potenz" refuses one that does not); the values are converted on the way.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "zkConvert.h"
#include "zkInterface.h"

namespace fftlib {

struct SizeXY {
  LONG x = 0;
  LONG y = 0;

  // The matrix information of one object of the stream.
  static zkMInfo info() {
    zkMInfo s;
    s.x = 2, s.y = 1, s.planes = 1;
    return s;
  }
  // Whether a matrix has that shape.
  static bool fits(const zkMInfo& s) { return s.x == 2 && s.y == 1 && s.planes == 1; }

  // The width and the height an object gives, for the restore: an integer element as it is, a
  // floating one truncated toward zero, below 1 (NaN included) as 0 and beyond the LONG range as
  // INT64_MAX. So a size no picture has is refused as too small or as larger than the picture,
  // where its low 32 bits (2 for 4294967298.0) would cut a corner without a word.
  template <class T>
  static std::pair<int64_t, int64_t> readSides(const T* data) {
    return {side(data[0]), side(data[1])};
  }
  // The sizes into the two elements of an object.
  template <class T>
  void write(T* data) const {
    data[0] = zk::convert<T>(x);
    data[1] = zk::convert<T>(y);
  }

 private:
  template <class T>
  static int64_t side(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!(v >= 1)) return 0;
      return v < 2147483648.0 ? static_cast<int64_t>(v) : INT64_MAX;
    } else {
      return static_cast<int64_t>(v);
    }
  }
};

}  // namespace fftlib
