#pragma once
// Means of images: "Mittelwert" (the mean of a whole matrix, of each of its planes, or element by
// element over the matrices of a stream) and "Mittel Sigma" (per plane the mean and the mean
// squared deviation from it, divided by the pixel count, no square root).
//
// The output type decides the arithmetic (MeanSum): BYTE and LONG outputs sum the elements as
// 32-bit integers (floating elements truncated toward zero) in 64 bits and divide truncating;
// float and double outputs sum in double precision (BYTE elements into double from their exact
// integer sums, meanSigmaFromSums), a float output storing the double quotient rounded once; a
// double sum of double elements that passes the double range is formed again in long double
// (wideQuotient). A BYTE output keeps the low 8 bits of the integer quotient.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "point_map.hpp"

namespace pixmora {

// What holds a sum for an output type. Integer sums have 64 bits: in 32 bits the sum of a bright
// byte picture of more than 2^31 / 255 pixels (about 8.4 million, a 4000 x 3000 photograph)
// wrapped, and a white picture had the mean -1. The mean itself always fits the 32 bits. Floating
// sums are doubles: in single precision, stored after each addition, a 1000 x 1000 picture of 200
// had the mean 197.37 and the deviation 6.9, as each addition to a sum beyond 2^24 rounds.
template <class TOut>
using MeanSum = std::conditional_t<std::is_integral_v<TOut>, int64_t, double>;
// The sum of squared deviations for integer outputs: a square of a 32-bit deviation takes up to
// 64 bits, and their sum more.
__extension__ typedef __int128 MeanSquares;

// An element added to a sum: integer sums take the element truncated to 32 bits; floating sums
// add it in double (a LONG element exactly).
template <class Acc, class TIn>
Acc addTo(Acc sum, TIn x) {
  if constexpr (std::is_integral_v<Acc>)
    return sum + zk::convert<int32_t>(x);
  else
    return static_cast<Acc>(sum + x);
}

// sum / divisor stored in the output type; divisor >= 1. An integer quotient beyond 32 bits (only
// a mean squared deviation can be one) keeps its low bits, as every integer store does.
template <class TOut, class Acc>
TOut quotient(Acc sum, int32_t divisor) {
  if constexpr (std::is_integral_v<Acc> || std::is_same_v<Acc, MeanSquares>)
    return zk::convert<TOut>(static_cast<int64_t>(static_cast<uint64_t>(sum / divisor)));
  else
    return static_cast<TOut>(sum / static_cast<Acc>(divisor));
}

// A double sum of double elements that passed the double range, while their mean may lie within
// it (two elements of 1.7e308): such a sum is formed again in long double, whose range holds the
// sum of any number of doubles, by wide(sum), and the quotient stored from it. True where it was.
template <class TIn, class TOut, class Acc, class Wide>
bool wideQuotient(Acc sum, int32_t divisor, TOut& out, Wide&& wide) {
  if constexpr (std::is_same_v<TIn, double> && std::is_same_v<Acc, double>) {
    if (std::isinf(sum)) {
      out = static_cast<TOut>(static_cast<double>(wide() / divisor));
      return true;
    }
  }
  return false;
}

// Modes 0 and 1: the flat buffer walked in runs of `run` elements (1: one mean of everything; the
// planes: one mean per plane); out[k] = (sum of element k of every run) / divisor.
template <class TIn, class TOut>
void meanOfRuns(const TIn* in, size_t len, size_t run, TOut* out, int32_t divisor) {
  std::vector<MeanSum<TOut>> sums(run, MeanSum<TOut>{});
  for (size_t s = 0; s + run <= len; s += run)
    for (size_t k = 0; k < run; ++k) sums[k] = addTo(sums[k], in[s + k]);
  for (size_t k = 0; k < run; ++k) {
    const auto wide = [&] {
      long double sum = 0;
      for (size_t s = 0; s + run <= len; s += run) sum += in[s + k];
      return sum;
    };
    if (!wideQuotient<TIn>(sums[k], divisor, out[k], wide)) out[k] = quotient<TOut>(sums[k], divisor);
  }
}

// Mode 2: element j of the result is the mean of element j over all matrices added.
template <class TIn, class TOut>
class MeanImage {
 public:
  explicit MeanImage(size_t length) : sums_(length, MeanSum<TOut>{}) {}
  size_t length() const { return sums_.size(); }
  // Adds one matrix of length() elements, which stays in place until store.
  void add(const TIn* in) {
    for (size_t j = 0; j < sums_.size(); ++j) sums_[j] = addTo(sums_[j], in[j]);
    added_.push_back(in);
  }
  void store(TOut* out, int32_t count) const {
    for (size_t j = 0; j < sums_.size(); ++j) {
      const auto wide = [&] {
        long double sum = 0;
        for (const TIn* in : added_) sum += in[j];
        return sum;
      };
      if (!wideQuotient<TIn>(sums_[j], count, out[j], wide)) out[j] = quotient<TOut>(sums_[j], count);
    }
  }

 private:
  std::vector<MeanSum<TOut>> sums_;
  std::vector<const TIn*> added_;
};

// The sum of BYTE elements and the sum of their squares, exact.
struct ExactSums {
  uint64_t sum = 0, squares = 0;
};
// Over n elements in a row (vector kernel, mean_kernels.cpp).
ExactSums byteSums(const BYTE* in, size_t n);

// Mean and mean squared deviation of a plane of BYTE elements in double, from its exact sums: the
// mean is the sum divided by the pixel count, as a sequential double sum gives it (which is exact
// for bytes); the deviation is N * squares - sum^2, an exact integer, divided by N^2 in extended
// precision and rounded once to double. That is the mean squared deviation from the exact mean
// within one unit in the last place, where a sequential sum of squared deviations loses up to
// about N units in the worst case. (The stored mean's own rounding moves the deviation sum by
// N * (mean error)^2, far below that unit.)
inline void meanSigmaFromSums(const ExactSums& s, size_t pixels, double& mean, double& deviation) {
  const double n = static_cast<double>(pixels);
  mean = static_cast<double>(s.sum) / n;
  __extension__ typedef unsigned __int128 Wide;
  const Wide spread = static_cast<Wide>(pixels) * s.squares - static_cast<Wide>(s.sum) * s.sum;
  const long double square = static_cast<long double>(pixels) * static_cast<long double>(pixels);
  deviation = static_cast<double>(static_cast<long double>(spread) / square);
}

// "Mittel Sigma" of one matrix of `pixels` pixels with `planes` planes (pixels >= 1): out[k] the
// mean of plane k, out[planes + k] the mean squared deviation from the mean as stored. For integer
// outputs the deviation of an integer element and its square are exact, the deviation of a
// floating element is taken in its own type and its square truncated to a whole number before it
// is added. BYTE elements into double take their exact sums (meanSigmaFromSums).
template <class TIn, class TOut>
void meanSigma(const TIn* in, size_t pixels, size_t planes, TOut* out) {
  using Acc = MeanSum<TOut>;
  if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TOut, double>) {
    for (size_t k = 0; k < planes; ++k) {
      ExactSums s;
      if (planes == 1) {
        s = byteSums(in, pixels);
      } else {
        for (size_t p = 0; p < pixels; ++p) {
          const uint64_t x = in[p * planes + k];
          s.sum += x;
          s.squares += x * x;
        }
      }
      meanSigmaFromSums(s, pixels, out[k], out[planes + k]);
    }
    return;
  }
  const int32_t n = static_cast<int32_t>(pixels);
  // Plane by plane, each sum in a local: the same additions in the same order as plane after
  // plane interleaved, without the sums and means going through memory on every element.
  for (size_t k = 0; k < planes; ++k) {
    Acc sum{};
    for (size_t p = 0; p < pixels; ++p) sum = addTo(sum, in[p * planes + k]);
    const auto wideSum = [&] {
      long double s = 0;
      for (size_t p = 0; p < pixels; ++p) s += in[p * planes + k];
      return s;
    };
    if (!wideQuotient<TIn>(sum, n, out[k], wideSum)) out[k] = quotient<TOut>(sum, n);
    const TOut mean = out[k];
    if constexpr (std::is_integral_v<Acc>) {
      MeanSquares squares = 0;
      for (size_t p = 0; p < pixels; ++p) {
        const TIn x = in[p * planes + k];
        if constexpr (std::is_integral_v<TIn>) {
          const int64_t d = int64_t{x} - int64_t{mean};
          squares += static_cast<MeanSquares>(d) * d;
        } else {
          const TIn d = static_cast<TIn>(x - static_cast<TIn>(mean));
          squares += zk::convert<int64_t>(d * d);
        }
      }
      out[planes + k] = quotient<TOut>(squares, n);
    } else {
      // The deviation from the mean as stored, and its square, in double.
      sum = Acc{};
      for (size_t p = 0; p < pixels; ++p) {
        const double d = static_cast<double>(in[p * planes + k]) - static_cast<double>(mean);
        sum += d * d;
      }
      const auto wideSquares = [&] {
        long double s = 0;
        for (size_t p = 0; p < pixels; ++p) {
          const long double d = static_cast<long double>(in[p * planes + k]) - static_cast<double>(mean);
          s += d * d;
        }
        return s;
      };
      if (!wideQuotient<TIn>(sum, n, out[planes + k], wideSquares)) out[planes + k] = quotient<TOut>(sum, n);
    }
  }
}

}  // namespace pixmora
