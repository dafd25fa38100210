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
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zkView.h"
#include "zkWorkPool.h"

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
  FilterWeights(const TK* data, ptrdiff_t stride, int n) : n_(n), h_((n - 1) / 2) {
    if (static_cast<size_t>(n) * n > kInline) heap_.resize(static_cast<size_t>(n) * n);
    double* w = cells();
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) w[static_cast<size_t>(i) * n + j] = zk::convert<double>(data[i * stride + j]);
    init();
  }

  int half() const { return h_; }
  int window() const { return 2 * h_ + 1; }
  double at(int i, int j) const { return cells()[static_cast<size_t>(i) * n_ + j]; }
  // The interior divisor: the absolute window weights summed row by row, 1 when that sum is 0.
  double divisor() const { return divisor_; }
  // True when an image of that width and height holds one window.
  bool fits(int32_t width, int32_t height) const { return width >= window() && height >= window(); }

  // For BYTE images: the smallest s >= 0 for which every window weight times 2^s is an integer
  // and the absolute sum of those integers times 255 is at most 2^23; -1 when there is none.
  // Every product and partial sum of such a window, times 2^s, is then an integer of at most
  // 2^23 in magnitude, so single precision forms the scaled sums exactly in any order, and their
  // quotient by the scaled divisor equals the one the double sums give (see filterImage).
  int exactByteScale() const { return byteScale_; }

  // True when every window weight is finite: a weight times 0 then adds nothing to a sum (see
  // filterInterior's border).
  bool finite() const { return finite_; }
  // True when no window weight is 0, so every window cell takes part in the sums.
  bool dense() const { return dense_; }
  // True when every product of a window weight and an element of type TI is exact in double:
  // the weights' significant bits and the element's together fit 53 bits, and no product can
  // fall below the smallest subnormal's place or reach 2^1024. Adding such a product to a sum
  // rounds once, whether it is formed first or in one fused operation.
  template <class TI>
  bool exactProducts() const {
    // An element's significant bits, the place of its lowest bit and the power of two above it.
    constexpr int bits = std::is_same_v<TI, float> ? 24 : std::is_same_v<TI, BYTE> ? 8 : 31;
    constexpr int lowest = std::is_same_v<TI, float> ? -149 : 0;
    constexpr int above = std::is_same_v<TI, float> ? 128 : std::is_same_v<TI, BYTE> ? 8 : 32;
    if constexpr (std::is_same_v<TI, double>)
      return false;
    else
      return weightBits_ + bits <= 53 && weightLowest_ + lowest >= -1074 && weightAbove_ + above <= 1024;
  }
  // The divisor of a window cut to kernel rows i0 to i1 and columns j0 to j1: the absolute
  // non-zero weights summed row by row, each row left to right, 1 when that sum is 0.
  double cutDivisor(int i0, int i1, int j0, int j1) const {
    double total = 0.0;
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j)
        if (at(i, j) != 0.0) total += std::fabs(at(i, j));
    return total == 0.0 ? 1.0 : total;
  }

 private:
  void init();

  int n_;
  int h_;
  // The weights row by row: kernels up to the 11 x 11 of "Filterkernel" in the object itself, so
  // that making one allocates nothing; larger ones on the heap.
  static constexpr size_t kInline = 121;
  const double* cells() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  double* cells() { return heap_.empty() ? inline_.data() : heap_.data(); }
  std::array<double, kInline> inline_{};
  std::vector<double> heap_;
  double divisor_ = 1.0;
  int byteScale_ = -1;
  bool finite_ = true;
  bool dense_ = true;
  // Over the finite non-zero window weights: the most significant bits, the lowest bit's place
  // and the power of two above the largest (a non-finite weight makes no product exact).
  int weightBits_ = 0, weightLowest_ = 0, weightAbove_ = 0;
};

// Output rows handled by one interior pass: every input row loaded serves up to that many.
inline constexpr int kPassRows = 4;

// One load of an interior pass: input row y of the pass (0 = the row h above its first output
// row), shifted by kernel column j, with the weight it carries to each output row q of the pass
// whose bit is set in `rows` (kernel cell (y - q, j), never 0).
template <class TA>
struct PassStep {
  int y, j;
  unsigned rows;
  TA w[kPassRows];
};

// The loads of a pass of `rows` (1 to kPassRows) output rows, column by column and each column
// top to bottom, so every output row meets its window cells in the interior summation order; with
// byRows, row by row and each row left to right (the border's order). The weights are multiplied
// by 2^scale. Written into `steps`, whose earlier contents go.
template <class TA>
void passSteps(std::vector<PassStep<TA>>& steps, const FilterWeights& k, int rows, int scale, bool byRows = false);

// The working memory of filterInterior, one piece per band running at a time, kept by the
// library from call to call with its capacity (zkWorkPool.h), so that a call like the one before
// allocates nothing. Every call sets what it reads.
template <class TA, class TS>
struct InteriorWork {
  std::vector<TA> ring, zeros, sums;
  std::vector<PassStep<TA>> byRows[kPassRows];
  std::vector<const TA*> cutSrc;
  std::vector<double> divisors;
  std::vector<PassStep<TA>> full, partial;
  std::vector<const TS*> src;
  std::vector<TA> denseWeights;
  std::vector<const TS*> denseRows;
};

// For each output row q of the pass and m from 0 to n - 1: the sum over the steps s that carry
// a weight to q, in order, of w[q] * src[s][m], divided by divisor, stored in out[q][m]. The
// sources are of the sums' type TA, or float rows for double sums (each element widened exactly
// as it is loaded).
// TA double: the quotient is stored with zk::convert. TA float: the sums must be exact integers
// of at most 2^23 in magnitude and divisor an integer from 1 to 2^23 (exactByteScale); integer
// outputs take the truncated quotient, floating ones the double quotient.
template <class TS, class TA, class TO>
void correlatePass(const TS* const* src, const PassStep<TA>* steps, size_t count, size_t n, TA divisor, TO* const* out,
                   int rows);

// Windows whose weights are all non-zero (FilterWeights::dense) have passes of their own without a
// test per load: sides 3 and 5 with the window's layout fixed at compile time, wider ones from
// kWideSide with only the pass's rows fixed. On SSE4 sides 3 and 5 take the wider sides' pass too,
// with their side fixed at compile time.
inline constexpr int kWideSide = 7;
inline constexpr bool denseSide(int side) { return side == 3 || side == 5 || side >= kWideSide; }

// correlatePass for `count` (1 to kPassRows) output rows over a dense window of that side: input
// row y (y from 0 to side + count - 2, 0 the row h above the first output row) starts at rows[y],
// kernel column j lies j * step elements further, and weights holds the window's weights row by
// row (never 0). The same sums in the same order as correlatePass over passSteps. With `fused`
// each product is added to its sum in one fused operation, which the caller allows only where
// every product of a weight and an image element is exact (FilterWeights::exactProducts): the
// one rounding of the fused operation is then the rounding of the add.
template <class TS, class TA, class TO>
void correlateDense(const TS* const* rows, size_t step, const TA* weights, int side, bool fused, size_t n, TA divisor,
                    TO* const* out, int count);

// dst[m] = src[m], exactly; BYTE, LONG and float rows to double, BYTE rows to float.
template <class TS, class TA>
void widenRow(const TS* src, TA* dst, size_t n);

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

// Windows of float images up to this side are summed from the image's rows, each element widened
// to double as it is loaded; wider ones from rows widened once each into the ring, where the
// loads per element outnumber the one widening pass.
inline constexpr int kWidenOnLoad = 5;
// Up to this half size the left and right border pixels of rows read in place are filtered one by
// one (see filterInterior).
inline constexpr int kSidesByPixel = 2;

// The interior of filterImage with sums of type TA over weights scaled by 2^scale: kPassRows
// output rows per pass, over input rows widened to TA once each (a ring of window + kPassRows - 1
// rows; rows already of type TA are read in place, and so are float rows of windows up to
// kWidenOnLoad for double sums, widened as they are loaded).
//
// Sums over widened rows with finite weights also give the border (returns true; false leaves the
// border to the caller): the ring's rows carry h zero pixels on each side and rows off the image
// read a zero row, so the whole window lies on data and the sums run row by row over all its
// non-zero weights. A finite weight times 0 is a zero that leaves every partial sum as it is (a
// sum started at +0 never becomes -0), so each sum is the one of the cut window; it is then
// divided in double by the cut window's divisor. Single-precision sums of a BYTE image are the
// exact sums times 2^scale (see filterRows), divided by the divisor times 2^scale: the same
// quotient.
//
// Only the interior rows r0 to r1 - 1 (from h to height - h) are filtered, with the border rows
// above them when r0 is h and those below when r1 is height - h; each output row comes out the
// same whichever rows a call covers.
template <class TA, class TI, class TO, bool kWidenOnLoadAllowed = true>
bool filterInterior(const zkMatrixView<const TI>& in, const zkMatrixView<TO>& out, const FilterWeights& k, int scale,
                    int32_t r0, int32_t r1) {
  constexpr bool kDirect = kWidenOnLoadAllowed && std::is_same_v<TI, float> && std::is_same_v<TA, double>;
  if constexpr (kDirect)
    if (k.window() > kWidenOnLoad) return filterInterior<TA, TI, TO, false>(in, out, k, scale, r0, r1);
  using TS = std::conditional_t<kDirect, TI, TA>;  // the element type the interior passes load
  constexpr bool kInPlace = std::is_same_v<TI, TA>;
  constexpr bool kCanCut = !kInPlace;
  const bool cut = kCanCut && k.finite();
  const int h = k.half();
  const int32_t width = in.width, height = in.height, planes = in.planes;
  const size_t rowLength = static_cast<size_t>(in.rowLength());
  const size_t inner = static_cast<size_t>(width - 2 * h) * static_cast<size_t>(planes);
  const size_t pad = cut ? static_cast<size_t>(h) * static_cast<size_t>(planes) : 0;
  const size_t ringStride = rowLength + 2 * pad;
  const TA divisor = static_cast<TA>(std::ldexp(k.divisor(), scale));

  const int32_t ringRows = k.window() + kPassRows - 1;
  const auto lease = zk::workPool<InteriorWork<TA, TS>>().take();
  InteriorWork<TA, TS>& work = *lease;
  std::vector<TA>& ring = work.ring;
  ring.clear();
  if (!kInPlace && (!kDirect || cut)) ring.resize(ringStride * static_cast<size_t>(ringRows));
  auto ringRow = [&](int32_t y) { return ring.data() + static_cast<size_t>(y % ringRows) * ringStride + pad; };
  auto sourceOf = [&](int32_t y) -> const TS* {
    if constexpr (kInPlace || kDirect)
      return in.row(y);
    else
      return ringRow(y);
  };
  int32_t widened = r0 - h;  // input rows up to widened - 1 are in the ring

  // The border: output rows r0 to r0 + rows - 1, elements e0 to e0 + n - 1 summed, elements
  // first to last - 1 of them stored.
  std::vector<TA>& zeros = work.zeros;
  std::vector<TA>& sums = work.sums;
  zeros.clear();
  sums.clear();
  auto& byRows = work.byRows;
  for (auto& steps : byRows) steps.clear();
  std::vector<const TA*>& cutSrc = work.cutSrc;
  if (cut) {
    // Room for the edge passes of every count of rows at once: bands fall differently from call
    // to call, and a piece that met a new count in a later call would allocate then.
    const size_t mostSteps = static_cast<size_t>(k.window() + kPassRows - 1) * static_cast<size_t>(k.window());
    for (auto& steps : byRows) steps.reserve(mostSteps);
    cutSrc.reserve(mostSteps);
  }
  std::vector<double>& divisors = work.divisors;
  divisors.assign(static_cast<size_t>(2 * h + 1), 0.0);
  int divisorRows[2] = {-1, -1};  // the kernel rows divisors was computed for
  auto cutRows = [&](int32_t r0, int rows, size_t e0, size_t n, size_t first, size_t last) {
    std::vector<PassStep<TA>>& steps = byRows[rows - 1];
    if (steps.empty()) passSteps<TA>(steps, k, rows, scale, true);
    cutSrc.resize(steps.size());
    for (size_t s = 0; s < steps.size(); ++s) {
      const int32_t y = r0 - h + steps[s].y;
      const TA* row = y < 0 || y >= height ? zeros.data() + pad : ringRow(y);
      cutSrc[s] = row - pad + static_cast<ptrdiff_t>(steps[s].j) * planes + e0;
    }
    TA* sumRows[kPassRows];
    for (int q = 0; q < rows; ++q) sumRows[q] = sums.data() + static_cast<size_t>(q) * n;
    correlatePass(cutSrc.data(), steps.data(), steps.size(), n, TA(1), sumRows, rows);
    for (int q = 0; q < rows; ++q) {
      const int32_t r = r0 + q;
      const int i0 = r < h ? h - r : 0, i1 = r + h >= height ? height - 1 - r + h : 2 * h;
      // Divisors by column: 0 to h - 1 the left columns, h the middle, h + 1 to 2h the right ones.
      if (i0 != divisorRows[0] || i1 != divisorRows[1]) {
        divisorRows[0] = i0;
        divisorRows[1] = i1;
        for (int t = 0; t <= 2 * h; ++t) {
          const int32_t c = t < h ? t : t == h ? h : width - 1 - 2 * h + t;
          const int j0 = c < h ? h - c : 0, j1 = c + h >= width ? width - 1 - c + h : 2 * h;
          divisors[static_cast<size_t>(t)] = std::ldexp(k.cutDivisor(i0, i1, j0, j1), scale);
        }
      }
      TO* o = out.row(r);
      const TA* sum = sumRows[q] - e0;
      for (size_t e = first; e < last; ++e) {
        const int32_t c = static_cast<int32_t>(e / static_cast<size_t>(planes));
        const int t = c < h ? c : c >= width - h ? c - width + 1 + 2 * h : h;
        o[e] = zk::convert<TO>(static_cast<double>(sum[e]) / divisors[static_cast<size_t>(t)]);
      }
    }
  };
  // The sides are summed over at least this many elements, so that they run in whole vectors.
  const size_t sideLength = std::min(rowLength, std::max<size_t>(pad, 16));
  if (cut) {
    zeros.resize(ringStride);
    sums.resize(static_cast<size_t>(kPassRows) * rowLength);
  }
  auto cutEdgeRows = [&](int32_t r0, int32_t r1) {
    for (int32_t r = r0; r < r1; r += kPassRows)
      cutRows(r, static_cast<int>(std::min<int32_t>(kPassRows, r1 - r)), 0, rowLength, 0, rowLength);
  };

  std::vector<PassStep<TA>>& full = work.full;
  std::vector<PassStep<TA>>& partial = work.partial;
  full.clear();
  partial.clear();
  const bool dense = k.dense() && denseSide(k.window());
  // Single-precision sums are exact integers, so every product in them is exact too.
  const bool fused = std::is_same_v<TA, float> || k.exactProducts<TI>();
  std::vector<TA>& denseWeights = work.denseWeights;
  std::vector<const TS*>& denseRows = work.denseRows;
  denseWeights.clear();
  denseRows.clear();
  if (dense) {
    for (int i = 0; i < k.window(); ++i)
      for (int j = 0; j < k.window(); ++j) denseWeights.push_back(static_cast<TA>(std::ldexp(k.at(i, j), scale)));
    denseRows.resize(static_cast<size_t>(k.window() + kPassRows - 1));
  }
  // The steps of the passes that test their weights, which dense windows never read.
  std::vector<const TS*>& src = work.src;
  src.clear();
  if (!dense) {
    passSteps<TA>(full, k, kPassRows, scale);
    partial.reserve(full.size());  // the last pass of a band, of fewer rows, takes fewer steps
    src.assign(full.size(), nullptr);
  }
  TO* outRows[kPassRows] = {};
  // Rows read in place are widened only where the border sums read them: whole for the windows of
  // the top and bottom edge rows, else the elements the sides sum. Narrow windows take the few
  // pixels of the left and right border one by one from the image instead (filterCutPixel),
  // which costs less than widening and summing whole vectors of each row's sides.
  const bool sidesByPixel = kDirect && h <= kSidesByPixel;
  auto widenForBorder = [&](int32_t y) {
    if (y < 2 * h || y >= height - 2 * h) {
      widenRow(in.row(y), ringRow(y), rowLength);
      return;
    }
    if (sidesByPixel) return;
    const size_t side = std::min(rowLength, sideLength + pad);
    widenRow(in.row(y), ringRow(y), side);
    widenRow(in.row(y) + (rowLength - side), ringRow(y) + (rowLength - side), side);
  };
  for (int32_t r = r0; r < r1; r += kPassRows) {
    const int rows = static_cast<int>(std::min<int32_t>(kPassRows, r1 - r));
    if constexpr (kDirect) {
      if (cut && h > 0)
        for (; widened < r + rows + h; ++widened) widenForBorder(widened);
    } else if constexpr (!kInPlace) {
      for (; widened < r + rows + h; ++widened) widenRow(in.row(widened), ringRow(widened), rowLength);
    }
    for (int q = 0; q < rows; ++q) outRows[q] = out.row(r + q) + static_cast<ptrdiff_t>(h) * planes;
    if (dense) {
      for (int y = 0; y < k.window() + rows - 1; ++y) denseRows[y] = sourceOf(r - h + y);
      correlateDense(denseRows.data(), static_cast<size_t>(planes), denseWeights.data(), k.window(), fused, inner,
                     divisor, outRows, rows);
    } else {
      if (rows < kPassRows) passSteps<TA>(partial, k, rows, scale);  // the last pass only
      const std::vector<PassStep<TA>>& steps = rows < kPassRows ? partial : full;
      for (size_t s = 0; s < steps.size(); ++s)
        src[s] = sourceOf(r - h + steps[s].y) + static_cast<ptrdiff_t>(steps[s].j) * planes;
      correlatePass(src.data(), steps.data(), steps.size(), inner, divisor, outRows, rows);
    }
    if (cut && h > 0) {
      if (r == h) cutEdgeRows(0, h);
      if (sidesByPixel) {
        for (int32_t y = r; y < r + rows; ++y) {
          TO* o = out.row(y);
          for (int32_t c = 0; c < h; ++c)
            for (int32_t p = 0; p < planes; ++p) {
              o[c * planes + p] = zk::convert<TO>(filterCutPixel(in, k, y, c, p));
              o[(width - 1 - c) * planes + p] = zk::convert<TO>(filterCutPixel(in, k, y, width - 1 - c, p));
            }
        }
      } else {
        cutRows(r, rows, 0, sideLength, 0, pad);
        cutRows(r, rows, rowLength - sideLength, sideLength, rowLength - pad, rowLength);
      }
    }
  }
  if (cut && h > 0 && r1 == height - h) cutEdgeRows(height - h, height);
  return cut;
}

// filterImage over the interior rows r0 to r1 - 1 and the border next to them (filterInterior).
//
// A BYTE image whose weights pass exactByteScale takes single-precision sums: each equals the
// double sum times 2^s exactly, and dividing it by the divisor times 2^s (also exact) is the same
// real quotient, so both round alike.
template <class TI, class TO>
void filterRows(const zkMatrixView<const TI>& in, const zkMatrixView<TO>& out, const FilterWeights& k, int32_t r0,
                int32_t r1) {
  const int h = k.half();
  const int32_t width = in.width, height = in.height, planes = in.planes;
  bool done = false, bordered = false;
  if constexpr (std::is_same_v<TI, BYTE>) {
    if (k.exactByteScale() >= 0) {
      bordered = filterInterior<float>(in, out, k, k.exactByteScale(), r0, r1);
      done = true;
    }
  }
  if (!done) bordered = filterInterior<double>(in, out, k, 0, r0, r1);
  if (bordered) return;

  // Border: the rows above and below the interior whole, the columns left and right of it.
  auto cutPixels = [&](int32_t r, int32_t c0, int32_t c1) {
    TO* o = out.row(r);
    for (int32_t c = c0; c < c1; ++c)
      for (int32_t p = 0; p < planes; ++p) o[c * planes + p] = zk::convert<TO>(filterCutPixel(in, k, r, c, p));
  };
  for (int32_t r = r0 == h ? 0 : r0; r < (r1 == height - h ? height : r1); ++r) {
    if (r < h || r >= height - h) {
      cutPixels(r, 0, width);
    } else {
      cutPixels(r, 0, h);
      cutPixels(r, width - h, width);
    }
  }
}

// Filters every plane of in into out (same width, height and planes), in row bands over the
// program's threads. in must hold one window (k.fits). Every output element is written exactly
// once, except that the interior may write an element twice with the same value.
template <class TI, class TO>
void filterImage(const zkMatrixView<const TI>& in, const zkMatrixView<TO>& out, const FilterWeights& k) {
  const int h = k.half();
  const double rowWork = static_cast<double>(in.width) * in.planes * k.window() * k.window();
  // A band starts by widening the window's rows above it and sums kPassRows rows per pass.
  zk::forRowBands(
      h, in.height - h, rowWork,
      [&](ptrdiff_t r0, ptrdiff_t r1) { filterRows(in, out, k, static_cast<int32_t>(r0), static_cast<int32_t>(r1)); },
      std::max(4 * kPassRows, 2 * k.window()));
}

}  // namespace kerbel
