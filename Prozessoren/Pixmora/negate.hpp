#pragma once
// The point rules of "Negate" (255 - x), "SquareImage" (x * x) and "Perturb" (x plus noise,
// limited to 0..255), each in the arithmetic of the input type: BYTE and LONG in wrapping 32-bit
// integers, float and double in double precision; the square of an integer into a float or double
// output in 64 bits. Nothing is limited except by "Perturb".
#include <cstdint>
#include <type_traits>

#include "point_map.hpp"

namespace pixmora {

template <class TIn>
struct NegateRule {
  static constexpr bool kPure = true;
  Arith<TIn> operator()(TIn x) const {
    if constexpr (std::is_integral_v<TIn>)
      return wrapSub(255, x);
    else
      return 255.0 - static_cast<double>(x);
  }
};

// The square is formed in the arithmetic of the output: into a float or double output the square
// of an integer is exact in 64 bits and rounded once into the output, so a LONG value from 46341
// on keeps its positive square; into an integer output it keeps the low bits, as every store into
// an integer output of this library does (16 squared is 0 as a BYTE).
template <class TIn, class TOut = TIn>
struct SquareRule {
  static constexpr bool kPure = true;
  auto operator()(TIn x) const {
    if constexpr (std::is_integral_v<TIn> && std::is_floating_point_v<TOut>)
      return static_cast<TOut>(int64_t{x} * int64_t{x});
    else if constexpr (std::is_integral_v<TIn>)
      return Arith<TIn>{wrapMul(x, x)};
    else
      return static_cast<double>(x) * static_cast<double>(x);
  }
};

template <>
inline constexpr bool kByteRow<NegateRule<BYTE>> = true;
template <>
inline constexpr bool kByteRow<SquareRule<BYTE>> = true;
template <>
inline constexpr bool kDoubleRow<NegateRule<double>> = true;
template <>
inline constexpr bool kDoubleRow<SquareRule<double>> = true;

// Noise r * s added to each element, r = rand() >> 9 (0..63) drawn per element in buffer order;
// s is the scalar held in the input type (so 0.5 adds nothing to a BYTE or LONG image). The result
// is limited to 0..255 for every output type; NaN gives 0.
template <class TIn, class Rand>
struct PerturbRule {
  static constexpr bool kPure = false;
  PerturbRule(double scalar, Rand rand) : s(heldAs<TIn>(scalar)), draw(rand) {}
  Arith<TIn> operator()(TIn x) {
    const int32_t r = draw() >> 9;
    if constexpr (std::is_integral_v<TIn>) {
      const int32_t v = wrapAdd(wrapMul(r, s), x);
      return v > 255 ? 255 : (v < 0 ? 0 : v);
    } else {
      const double v = static_cast<double>(r) * static_cast<double>(s) + static_cast<double>(x);
      return v > 255.0 ? 255.0 : (v >= 0.0 ? v : 0.0);
    }
  }

  TIn s;
  Rand draw;
};

}  // namespace pixmora
