#pragma once
// "Filter": a normalised correlation of every plane of an image with a square kernel.
//
// For a kernel of side n the half size is h = (n - 1) / 2 and the window is kernel rows and
// columns 0 to 2h (for an even n the last row and column take part in no window). The window of
// output pixel (r, c) lays kernel cell (i, j) on input pixel (r - h + i, c - h + j) of the same
// plane, without mirroring. The output is
//
//   sum of weight x input over the window cells with a non-zero weight
//   ------------------------------------------------------------------
//   sum of |weight| over the same cells (1 when that sum is 0)
//
// computed in double and stored with the conversions of zkConvert.h (integers truncate toward
// zero and keep their low bits; NaN and quotients beyond the 64-bit range give 0; float rounds).
// Near the border the window is cut to the image without shifting it, so both sums shrink with
// it. In the interior the divisor is the absolute sum of all window weights, which keeps a
// constant image constant for every kernel size.
//
// Orders of summation, kept so that results are the same bit for bit on every machine: in the
// interior (the whole window inside the image) the cells are added column by column, each column
// from top to bottom; at the border row by row, each row from left to right. A zero weight never
// reads its input, so a non-finite input under it does not reach the sum.
//
// The body works on plain views (zkView.h) and knows neither the kernel nor Qt:
//
//   FilterWeights k(kernel.data, kernel.stride, n);      // once per call
//   if (k.fits(image.width, image.height)) filterImage(image, out, k);
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace kerbel {

// Image BYTE, LONG, float or double (SHORT is refused); kernel BYTE, LONG, float or double, and
// SHORT with a double image only; output any numeric type. The pins are read in the order image,
// kernel, output, each only after the one before was accepted.
struct FilterPins {
  using Image = zk::NoShort;
  template <class TImage>
  using KernelFor = std::conditional_t<std::is_same_v<TImage, double>, zk::AllNumeric, zk::NoShort>;
  using Output = zk::AllNumeric;

  // Calls f(image tag, kernel tag, output tag) for the codes read(side, pin) returns.
  template <class Reader, class F>
  static void dispatchWith(Reader&& read, F&& f) {
    zkDispatch<Image>(zkPinSide::Input, 0, read(zkPinSide::Input, 0), [&](auto image) {
      using KernelSet = KernelFor<zk::TypeOf<decltype(image)>>;
      zkDispatch<KernelSet>(zkPinSide::Input, 1, read(zkPinSide::Input, 1), [&](auto kernel) {
        zkDispatch<Output>(zkPinSide::Output, 0, read(zkPinSide::Output, 0),
                           [&](auto out) { f(image, kernel, out); });
      });
    });
  }
  template <class F>
  static void dispatch(F&& f) {
    dispatchWith(zk::readPinType, f);
  }
  // The TypeMask accepted on a pin for some type of the other pins.
  static constexpr int32_t mask(zkPinSide side, int pin) {
    if (side == zkPinSide::Output) return pin == 0 ? Output::mask : 0;
    return pin == 0 ? Image::mask : pin == 1 ? (KernelFor<float>::mask | KernelFor<double>::mask) : 0;
  }
};

// The kernel of one call, converted to double once.
class FilterWeights {
 public:
  // n x n weights of type TK, row r at data + r * stride. n must be at least 1.
  template <class TK>
  FilterWeights(const TK* data, ptrdiff_t stride, int n) : n_(n), h_((n - 1) / 2), w_(static_cast<size_t>(n) * n) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) w_[static_cast<size_t>(i) * n + j] = zk::convert<double>(data[i * stride + j]);
    init();
  }

  int half() const { return h_; }
  int window() const { return 2 * h_ + 1; }
  double at(int i, int j) const { return w_[static_cast<size_t>(i) * n_ + j]; }
  // The interior divisor: the absolute window weights summed row by row, 1 when that sum is 0.
  double divisor() const { return divisor_; }
  // True when an image of that width and height holds one window.
  bool fits(int32_t width, int32_t height) const { return width >= window() && height >= window(); }

  // The window cells with a non-zero weight, column by column, each column top to bottom.
  struct Tap {
    int i, j;
    double w;
  };
  const std::vector<Tap>& taps() const { return taps_; }

 private:
  void init();

  int n_;
  int h_;
  std::vector<double> w_;
  double divisor_ = 1.0;
  std::vector<Tap> taps_;
};

// acc[m] = sum over t of w[t] * src[t][m], the taps added in order t = 0, 1, ..., then divided by
// divisor, for m from 0 to n - 1. With no tap every acc[m] is 0.
void correlateRow(double* acc, size_t n, const double* const* src, const double* w, size_t taps, double divisor);

// dst[m] = src[m] as a double, exactly; for BYTE, LONG and float rows.
template <class T>
void widenRow(const T* src, double* dst, size_t n);
// dst[m] = zk::convert<T>(src[m]); for every element type.
template <class T>
void narrowRow(const double* src, T* dst, size_t n);

// The output value of pixel (r, c), plane p, with the window cut to the image.
template <class TI>
double filterCutPixel(const zkMatrixView<const TI>& in, const FilterWeights& k, int32_t r, int32_t c, int32_t p) {
  const int h = k.half();
  const int i0 = r < h ? h - r : 0, i1 = r + h >= in.height ? in.height - 1 - r + h : 2 * h;
  const int j0 = c < h ? h - c : 0, j1 = c + h >= in.width ? in.width - 1 - c + h : 2 * h;
  double sum = 0.0, total = 0.0;
  for (int i = i0; i <= i1; ++i) {
    const TI* row = in.row(r - h + i);
    for (int j = j0; j <= j1; ++j) {
      const double w = k.at(i, j);
      if (w == 0.0) continue;
      sum += w * static_cast<double>(row[(c - h + j) * in.planes + p]);
      total += std::fabs(w);
    }
  }
  return sum / (total == 0.0 ? 1.0 : total);
}

// Filters every plane of in into out (same width, height and planes). in must hold one window
// (k.fits). Every output element is written exactly once.
template <class TI, class TO>
void filterImage(const zkMatrixView<const TI>& in, const zkMatrixView<TO>& out, const FilterWeights& k) {
  const int h = k.half(), win = k.window();
  const int32_t width = in.width, height = in.height, planes = in.planes;
  const size_t rowLength = static_cast<size_t>(in.rowLength());

  // Interior: whole output rows at a time, the planes of a row side by side, over input rows
  // converted to double once each (a ring of `win` rows; double images are read in place).
  const size_t inner = static_cast<size_t>(width - 2 * h) * static_cast<size_t>(planes);
  const auto& taps = k.taps();
  std::vector<const double*> src(taps.size());
  std::vector<double> weights(taps.size());
  for (size_t t = 0; t < taps.size(); ++t) weights[t] = taps[t].w;
  std::vector<double> acc(inner);
  std::vector<double> ring;
  if constexpr (!std::is_same_v<TI, double>) ring.resize(rowLength * static_cast<size_t>(win));
  auto rowOf = [&](int32_t y) -> const double* {
    if constexpr (std::is_same_v<TI, double>)
      return in.row(y);
    else
      return ring.data() + static_cast<size_t>(y % win) * rowLength;
  };
  auto convertRow = [&](int32_t y) {
    if constexpr (!std::is_same_v<TI, double>) widenRow(in.row(y), ring.data() + static_cast<size_t>(y % win) * rowLength, rowLength);
  };
  for (int32_t y = 0; y < win - 1; ++y) convertRow(y);
  for (int32_t r = h; r < height - h; ++r) {
    convertRow(r + h);
    for (size_t t = 0; t < taps.size(); ++t)
      src[t] = rowOf(r - h + taps[t].i) + static_cast<ptrdiff_t>(taps[t].j) * planes;
    correlateRow(acc.data(), inner, src.data(), weights.data(), taps.size(), k.divisor());
    narrowRow(acc.data(), out.row(r) + static_cast<ptrdiff_t>(h) * planes, inner);
  }

  // Border: the rows above and below the interior whole, the columns left and right of it.
  auto cutPixels = [&](int32_t r, int32_t c0, int32_t c1) {
    TO* o = out.row(r);
    for (int32_t c = c0; c < c1; ++c)
      for (int32_t p = 0; p < planes; ++p) o[c * planes + p] = zk::convert<TO>(filterCutPixel(in, k, r, c, p));
  };
  for (int32_t r = 0; r < height; ++r) {
    if (r < h || r >= height - h) {
      cutPixels(r, 0, width);
    } else {
      cutPixels(r, 0, h);
      cutPixels(r, width - h, width);
    }
  }
}

}  // namespace kerbel
