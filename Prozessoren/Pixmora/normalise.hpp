#pragma once
// "NotImage" and "Norm Image": point rules made per matrix from the extremes of that matrix.
//
// NotRule: elements below the largest value hi become hi, the others lo (the two levels of a
// black-and-white image change places), compared and kept in the input type.
// NormRule: (x - lo) * (255 / (hi - lo)) in double precision; the largest element gives 255
// exactly (the product alone can fall just short of 255 and truncate to 254).
#include <cstddef>
#include <cstdint>

#include "point_map.hpp"

namespace pixmora {

template <class T>
struct Extremes {
  T lo{};
  T hi{};
};

// The smallest and largest element of a buffer of n >= 1 elements, compared in its own type.
// Elements that are not numbers take no part (an all-NaN buffer gives NaN for both).
template <class T>
Extremes<T> extremesOf(const T* in, size_t n) {
  size_t j = 0;
  while (j + 1 < n && in[j] != in[j]) ++j;
  Extremes<T> e{in[j], in[j]};
  for (; j < n; ++j) {
    if (in[j] < e.lo) e.lo = in[j];
    if (in[j] > e.hi) e.hi = in[j];
  }
  return e;
}

// The least and greatest of n >= 1 elements: from the first element that is a number on, each
// later element that is less (greater) takes its place, so a NaN never does (an all-NaN buffer
// gives NaN for both). In vectors (point_kernels.cpp).
template <class T>
Extremes<T> extremesInOrder(const T* in, size_t n);

template <class TIn>
struct NotRule {
  static constexpr bool kPure = true;
  explicit NotRule(const Extremes<TIn>& e) : lo(e.lo), hi(e.hi) {}
  TIn operator()(TIn x) const { return x < hi ? hi : lo; }
  TIn lo;
  TIn hi;
};

template <class TIn>
struct NormRule {
  static constexpr bool kPure = true;
  // hi - lo must be a number other than 0.
  NormRule(double lo_, double hi_) : lo(lo_), hi(hi_), factor(255.0 / (hi_ - lo_)) {}
  double operator()(TIn x) const {
    const double v = static_cast<double>(x);
    return v >= hi ? 255.0 : (v - lo) * factor;
  }
  double lo;
  double hi;
  double factor;
};

// NormRule for a matrix whose spread passes the double range (elements at -1.7e308 and 1.7e308,
// finite both): the same stretch formed on the halves of the elements and extremes, where
// 255 / (hi - lo) was 0 and every element between the ends gave 0 or NaN.
template <class TIn>
struct WideNormRule {
  static constexpr bool kPure = true;
  WideNormRule(double lo_, double hi_) : halfLo(lo_ * 0.5), hi(hi_), factor(255.0 / (hi_ * 0.5 - lo_ * 0.5)) {}
  double operator()(TIn x) const {
    const double v = static_cast<double>(x);
    return v >= hi ? 255.0 : (v * 0.5 - halfLo) * factor;
  }
  double halfLo;
  double hi;
  double factor;
};

template <>
inline constexpr bool kByteRow<NotRule<BYTE>> = true;
template <>
inline constexpr bool kDoubleRow<NormRule<double>> = true;

}  // namespace pixmora
