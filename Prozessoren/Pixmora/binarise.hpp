#pragma once
// Binarisation against a fixed threshold and against a running mean (adaptive).
//
// BinRule is the point rule of "Binarisation": above where the element reaches the threshold,
// below otherwise. above and below are held in the output type, the threshold in the input
// type's own form (a BYTE threshold of 127.9 is 127, of 300 is 44); an element that is not a
// number stays under any threshold.
//
// binAdaptRows is the body of "BinAdapt" for one single-plane matrix: the running mean m moves
// toward each pixel by the adaptation rate (type A: every pixel; type B: only pixels that do not
// exceed the threshold m + offset held in the input type), then the pixel is compared with
// m + offset. m is carried from matrix to matrix by the caller.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "point_map.hpp"
#include "zkView.h"

namespace pixmora {

template <class TIn, class TOut>
struct BinRule {
  static constexpr bool kPure = true;
  BinRule(double above, double below, double threshold)
      : above_(zk::convert<TOut>(above)), below_(zk::convert<TOut>(below)), threshold_(heldThreshold(threshold)) {}
  TOut operator()(TIn x) const { return static_cast<Arith<TIn>>(x) >= threshold_ ? above_ : below_; }
  TOut above() const { return above_; }
  TOut below() const { return below_; }
  Arith<TIn> threshold() const { return threshold_; }

 private:
  static Arith<TIn> heldThreshold(double t) {
    if constexpr (std::is_integral_v<TIn>)
      return heldAs<TIn>(t);
    else
      return t;  // a float input keeps the threshold in double precision
  }
  TOut above_;
  TOut below_;
  Arith<TIn> threshold_;
};

template <>
inline constexpr bool kByteRow<BinRule<BYTE, BYTE>> = true;
template <>
inline constexpr bool kDoubleRow<BinRule<double, double>> = true;

struct BinAdaptSettings {
  double above = 255;
  double below = 0;
  double consta = 10;    // added to the running mean to form the threshold
  double offset = 0.1;   // adaptation rate of the running mean
  int32_t TA = 0;        // 1: type B; any other value: type A
};

// The running mean starts here once per call.
inline constexpr double kBinAdaptStart = 128.0;

template <class TIn, class TOut>
void binAdaptRows(const zkMatrixView<const TIn>& in, const zkMatrixView<TOut>& out, const BinAdaptSettings& s,
                  double& mean) {
  const TOut above = zk::convert<TOut>(s.above);
  const TOut below = zk::convert<TOut>(s.below);
  const bool followAll = s.TA != 1;
  double m = mean;
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* src = in.row(r);
    TOut* dst = out.row(r);
    for (int32_t c = 0; c < in.width; ++c) {
      const TIn x = src[static_cast<ptrdiff_t>(c) * in.planes];
      const double v = static_cast<double>(x);
      bool follow = followAll;
      if (!followAll) {
        // Type B compares in the input type: the threshold truncated (BYTE: low 8 bits, so 260
        // becomes 4) for integer input; NaN never counts as "not greater".
        if constexpr (std::is_integral_v<TIn>)
          follow = x <= zk::convert<TIn>(m + s.consta);
        else
          follow = v <= m + s.consta;
      }
      if (follow) {
        const double next = m + s.offset * (v - m);
        // A mean that follows pixels at both ends of the double range: v - m passes it, and the
        // mean would stay NaN, every later pixel "below". That update in extended precision.
        m = std::isfinite(next) || !std::isfinite(v)
                ? next
                : static_cast<double>(m + static_cast<long double>(s.offset) * (v - static_cast<long double>(m)));
      }
      dst[c] = v >= m + s.consta ? above : below;
    }
  }
  mean = m;
}

}  // namespace pixmora
