#pragma once
// "Lokale Adaption" on one plane of doubles (x columns, y rows, row by row): the local average of
// every pixel, and the pixel related to it.
//
// Local averages, each separable: a pass along every row into a temporary plane, then the same
// pass along every column of it.
//   box (AverageType 0)         the mean over the 2r + 1 positions around the pixel that lie in
//                               the line, by running sums (at position 0 the sum holds positions 0
//                               to r; moving on adds the position r ahead, then drops the one
//                               r + 1 behind). NaN and infinite values stay out of the sums and
//                               are counted apart: a window holding one has the mean NaN (a NaN,
//                               or both infinities) or that infinity, and no other window is
//                               touched by it.
//   edge-stopping box           the window starts as the pixel and grows one position at a time,
//   (AverageType 0, Anisotropic) first backwards, then forwards, at most r positions each way and
//                               not past the line's ends, while the new value differs from its
//                               neighbour toward the pixel by at most the threshold; the mean of
//                               the values taken, in the order taken.
//   Gauss (AverageType 1)       sum of w(d) x value(c + d) over sum of w(d), d from -h to h in
//                               order, over the d inside the line; w(d) = exp(-d d 0.5 / sigma /
//                               sigma) / sqrt(6.28) / sigma, n = 6 sigma truncated, raised by one
//                               when even, h = n / 2.
//   any other AverageType       0 everywhere.
// A box mean of finite values is finite: where a running sum in double passes the double range
// (values near its ends) the line is summed again in long double.
// Methods:
//   0 DivLocalAverage  Q = pixel / average where the average is above the smallest normal double,
//                      else 1; the least and greatest Q of the interior (rows and columns b to
//                      size - 1 - b; the whole plane where that holds nothing), NaN left out; every
//                      pixel (Q - least) x 255 / (greatest - least) (in long double where that
//                      difference passes the double range), a result not at least 0 made 0
//                      and one above 255 made 255. b is r for the box, 3 sigma truncated for Gauss,
//                      else 0.
//   1, 2 SubLocalAverage  pixel - average + the mean g of the plane's finite pixels (summed in
//                      long double where the double sum passes the range), limited to
//                      0..255; with method 2 a result at or below 1.1 g becomes 0.
//   other              0 everywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "local_adaption_params.hpp"
#include "zkMInfo.h"

namespace adaption {

// A plane buffer: the y rows of x * planes doubles of a size record, one row after another.
// NewPlaneBuffer makes one with every value 0 (its first argument is not read; a size below 1
// gives an empty buffer); DeletePlaneBuffer frees the buffer and returns it empty.
using PlaneBuffer = std::vector<double>;
PlaneBuffer NewPlaneBuffer(const void* unused, const zkMInfo& size);
PlaneBuffer DeletePlaneBuffer(PlaneBuffer& table, const zkMInfo& size);

// One line of n values into out (n values), by each average's rule.
void boxLine(const double* v, int32_t n, int64_t r, double* out);
void edgeStoppingBoxLine(const double* v, int32_t n, int64_t r, double threshold, double* out);
// w holds w(-h) .. w(h).
void gaussLine(const double* v, int32_t n, const double* w, int64_t h, double* out);

// Method 0 and methods 1 and 2 on one plane: out from the plane and its local average.
void DivLocalAverage(const double* plane, const double* average, int32_t x, int32_t y, int64_t border, double* out);
void SubLocalAverage(const double* plane, const double* average, int32_t x, int32_t y, bool withoutBackground,
                     double* out);

// The work of one call: the parameters' derived values, and planes reused from one plane and
// matrix to the next (they grow only for a larger one).
class LocalAdaption {
 public:
  // The parameters must pass AdaptionParams::refusal.
  explicit LocalAdaption(const AdaptionParams& params);

  // out := the local average of the plane (ShowAverage), else the method's result.
  void run(const double* plane, int32_t x, int32_t y, double* out);

 private:
  // average := the local average chosen by AverageType.
  void localAverage(const double* plane, int32_t x, int32_t y, double* average);
  // One line rule along the rows, then along the columns.
  template <class Line>
  void separable(const double* plane, int32_t x, int32_t y, double* average, Line&& line);

  AdaptionParams p_;
  int64_t gaussHalf_ = 0;
  int64_t border_ = 0;
  std::vector<double> average_, rows_, turned_, turnedAverage_, weights_;
};

}  // namespace adaption
