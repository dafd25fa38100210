#pragma once
// Enlarging images to sides that are powers of two, and cutting them back.
//
// "Größenbeschränkung auf 2er Potenz" gives each image the smallest power-of-two width and height
// not below its own (enlargedSide), keeps it in the corner of row 0, column 0 and zeroes the added
// area; its second output, "X,Y", receives per image one 2 x 1 matrix holding the width and the
// height before enlarging. "Größe wiederherstellen" cuts an image back to such a width and height,
// keeping the same corner. Both are copyCorner between views of different sizes.
#include <algorithm>
#include <cstdint>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fftlib {

// "Image" BYTE, LONG, float or double; "Sized image" the same, or also SHORT behind a double
// image; "X,Y" any numeric type, connected or not.
using ExpandImagePin = zk::Pins<zk::In<0, zk::NoShort>>;
template <class TImage>
using ExpandOutputPins = zk::Pins<zk::Out<0, std::conditional_t<std::is_same_v<TImage, double>, zk::AllNumeric, zk::NoShort>>,
                                  zk::Out<1, zk::AllNumeric>>;

// "Image" BYTE, LONG, float or double; "X,Y" the same, or also SHORT beside a double image;
// "Resized image" any numeric type.
using CompressImagePin = zk::Pins<zk::In<0, zk::NoShort>>;
template <class TImage>
using CompressOtherPins = zk::Pins<zk::In<1, std::conditional_t<std::is_same_v<TImage, double>, zk::AllNumeric, zk::NoShort>>,
                                   zk::Out<0, zk::AllNumeric>>;

// The smallest power of two not below s (s >= 1): 1 -> 1, 3 -> 4, 257 -> 512, 1000 -> 1024.
inline int64_t enlargedSide(int64_t s) {
  int64_t q = 1;
  while (q < s) q *= 2;
  return q;
}

// out := the block of `in` at row 0, column 0 that fits both, converted; every element of out
// beyond that block := 0. in and out have the same number of planes.
template <class TIn, class TOut>
void copyCorner(zkMatrixView<const TIn> in, zkMatrixView<TOut> out) {
  const int32_t rows = std::min(in.height, out.height);
  const ptrdiff_t kept = static_cast<ptrdiff_t>(std::min(in.width, out.width)) * out.planes;
  const ptrdiff_t length = out.rowLength();
  for (int32_t r = 0; r < out.height; ++r) {
    TOut* o = out.row(r);
    ptrdiff_t k = 0;
    if (r < rows) {
      const TIn* i = in.row(r);
      for (; k < kept; ++k) o[k] = zk::convert<TOut>(i[k]);
    }
    std::fill(o + k, o + length, TOut{});
  }
}

}  // namespace fftlib
