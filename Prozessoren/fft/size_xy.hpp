#pragma once
// The "X,Y" stream between "Größenbeschränkung auf 2er Potenz" and "Größe wiederherstellen": per
// image one 2 x 1 matrix of one plane, element 0 the width and element 1 the height the image had
// before it was enlarged. Any numeric element type that holds the sizes ("Größenbeschränkung auf
// 2er Potenz" refuses one that does not); the values are converted on the way.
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

  // The sizes from the two elements of an object.
  template <class T>
  static SizeXY read(const T* data) {
    return {zk::convert<LONG>(data[0]), zk::convert<LONG>(data[1])};
  }
  // The sizes into the two elements of an object.
  template <class T>
  void write(T* data) const {
    data[0] = zk::convert<T>(x);
    data[1] = zk::convert<T>(y);
  }
};

}  // namespace fftlib
