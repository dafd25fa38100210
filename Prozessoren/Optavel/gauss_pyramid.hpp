#pragma once
// "GaussPyr": every plane of every image reduced `level` times, each level the one before it
// smoothed with the 5 x 5 binomial kernel w(i, j) = b(i) x b(j), b = (1, 4, 6, 4, 1), and sampled
// at every second row and column. The output is the lowest level alone (lowest 0), or an image of
// the input's size holding the reduced levels side by side (any other lowest): the Gauss levels
// in its upper half and, for lowest 2, the Laplace levels in its lower half.
//
// Sizes, from the first matrix's x and y: the working extents are m = y rounded down to even (1
// for a one-row image) and n = x rounded down to even; level 0 is m x n, and level k + 1 has
// ceil(Hk / 2) rows (1 for a one-row image) and ceil(Wk / 2) columns. Sample (R, C) of level k + 1
// is centred on (2R, 2C) of level k; the kernel is cut at the level's borders, and the sample is
// the weighted sum of the taps it keeps divided by their weight sum, stored in the input's type
// (float rounds, LONG and BYTE truncate toward zero).
//
// Gauss level j goes to rows 0 .. Hj - 1 at columns Oj .. Oj + Wj - 1 (O1 = 0, O(j+1) = Oj + x / 2^j);
// Laplace level j, (level j-1 at (2R, 2C)) - (level j at (R, C)) + 128 in the input type's
// arithmetic (8 bits wrap for BYTE, 32 for LONG), to the same columns from row y / 2 on. A
// one-row image has no lower half: lowest 2 then places the Gauss levels alone. Output elements
// outside the written area are 0.
//
// Summation: float and double sum the 25 products row offset by row offset in double, as the
// rule states; where that sum of doubles passes the double range (values beyond a 256th of the
// largest double), which their mean never does, it is formed again in long double. BYTE and LONG
// products and sums are integers far below 2^53, exact in any order, so they are summed
// separably in integers, with the same result bit for bit.
//
//   PyramidShape shape(x, y, level, lowest);         // from the first matrix
//   GaussPyramid<TIn> pyramid(shape);               // the work buffers, once per call
//   pyramid.run(in, plane, out);                    // per matrix and plane
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace optavel {

using GaussPyrPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The levels a call may ask for.
inline constexpr int32_t kMaxPyramidLevel = 30;

struct PyramidShape {
  PyramidShape(int32_t x, int32_t y, int32_t level, int32_t lowest);
  int32_t x, y, level;
  bool lowestOnly;  // lowest 0
  bool laplace;     // lowest 2, on an image of two rows or more
  int32_t m, n;     // working extents
  int32_t outX, outY;
  // Level j's rows and columns.
  int32_t rows(int32_t j) const;
  int32_t cols(int32_t j) const;
};

// Reduces level k (rows x cols at src, row stride `stride`) into dst, ceil halves of both (rows
// fixed at 1 for a one-row image).
template <class T>
void reduceLevel(const T* src, ptrdiff_t stride, int32_t rows, int32_t cols, bool oneRow, T* dst, ptrdiff_t dstStride);

// The interior samples C = 1 .. of row R of a BYTE level (window rows 2R - 2 .. 2R + 2 inside the
// level, cols at least 5) in vectors of 16-bit sums, through the scratch rows even and odd of
// (cols + 1) / 2 + 1 elements; returns the first C it did not form (1 when it formed none).
int32_t reduceByteRow(const BYTE* src, ptrdiff_t stride, int32_t cols, int32_t R, BYTE* dst, uint16_t* even,
                      uint16_t* odd);

template <class T>
class GaussPyramid {
 public:
  explicit GaussPyramid(const PyramidShape& s)
      : s_(s), cur_(buffer(s)), next_(buffer(s)), image_(s.lowestOnly ? 0 : buffer(s)) {}

  // Plane p of in into plane p of out (shape.outX x shape.outY, in's planes).
  template <class TOut>
  void run(const zkMatrixView<const T>& in, int32_t p, const zkMatrixView<TOut>& out) {
    const size_t w = static_cast<size_t>(s_.x);
    // A one-plane input is level 0 itself: the first reduction reads it in place.
    const bool inPlace = in.planes == 1 && s_.level > 0;
    if (!inPlace)
      for (int32_t r = 0; r < s_.m; ++r) {
        const T* row = in.row(r);
        T* level = cur_.data() + r * w;
        if (in.planes == 1)
          std::copy(row, row + s_.n, level);
        else
          for (int32_t c = 0; c < s_.n; ++c) level[c] = row[static_cast<ptrdiff_t>(c) * in.planes + p];
      }
    if (!s_.lowestOnly) std::fill(image_.begin(), image_.end(), T{});
    int32_t offset = 0;
    for (int32_t k = 0; k < s_.level; ++k) {
      const T* src = k == 0 && inPlace ? in.data : cur_.data();
      const ptrdiff_t stride = k == 0 && inPlace ? in.stride : static_cast<ptrdiff_t>(w);
      reduceLevel(src, stride, s_.rows(k), s_.cols(k), s_.y < 2, next_.data(), static_cast<ptrdiff_t>(w));
      if (!s_.lowestOnly) place(k + 1, offset, src, stride);
      offset += s_.x >> (k + 1);
      std::swap(cur_, next_);
    }
    const std::vector<T>& result = s_.lowestOnly ? cur_ : image_;
    const int32_t rows = s_.lowestOnly ? (s_.y == 1 ? 1 : s_.m >> s_.level) : s_.m;
    const int32_t cols = std::min(s_.lowestOnly ? s_.n >> s_.level : s_.n, out.width);
    for (int32_t r = 0; r < out.height; ++r) {
      TOut* o = out.row(r) + p;
      const T* v = result.data() + r * w;
      const int32_t written = r < rows ? cols : 0;
      if (out.planes == 1 && std::is_same_v<T, TOut>) {
        std::copy(v, v + written, reinterpret_cast<T*>(o));
        std::fill(o + written, o + out.width, TOut{});
        continue;
      }
      for (int32_t c = 0; c < written; ++c) o[static_cast<ptrdiff_t>(c) * out.planes] = zk::convert<TOut>(v[c]);
      for (int32_t c = written; c < out.width; ++c) o[static_cast<ptrdiff_t>(c) * out.planes] = TOut{};
    }
  }

 private:
  static size_t buffer(const PyramidShape& s) {
    return static_cast<size_t>(std::max(s.x, 1)) * static_cast<size_t>(std::max(s.y, 1));
  }

  // Gauss level j (in next_) and, for the Laplace pyramid, its Laplace level (from level j - 1 at
  // src) into the pyramid image at column `offset`, clipped to the image.
  void place(int32_t j, int32_t offset, const T* src, ptrdiff_t stride) {
    const size_t w = static_cast<size_t>(s_.x);
    const int32_t rows = s_.rows(j), cols = std::min(s_.cols(j), s_.x - offset);
    const int32_t half = s_.y / 2;
    for (int32_t r = 0; r < rows && r < s_.y; ++r) {
      const T* g = next_.data() + r * w;
      std::copy(g, g + std::max(cols, 0), image_.data() + r * w + offset);
      if (!s_.laplace || half + r >= s_.y) continue;
      const T* centre = src + 2 * r * stride;
      T* l = image_.data() + (half + r) * w + offset;
      for (int32_t c = 0; c < cols; ++c) l[c] = laplace(centre[2 * c], g[c]);
    }
  }

  static T laplace(T centre, T smooth) {
    if constexpr (std::is_integral_v<T>)
      return plat::wrapTo<T>(static_cast<int64_t>(centre) - smooth + 128);
    else
      return centre - smooth + T{128};
  }

  PyramidShape s_;
  std::vector<T> cur_, next_, image_;
};

}  // namespace optavel
