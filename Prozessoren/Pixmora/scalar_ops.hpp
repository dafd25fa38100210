#pragma once
// Scalar arithmetic: every element combined with one number s by a rule (AddOp, SubOp, MulOp,
// DivOp), the rule being the template parameter of the one point rule ScalarRule.
//
// Add and Sub hold s in the input type's own form and compute in the input's arithmetic: a BYTE
// image adds a scalar truncated to its low 8 bits (300 -> 44, -10 -> 246) in 32-bit integers,
// LONG wraps at the 32-bit limits, float adds two floats in double precision. Mult and Div hold s
// as a double and compute e * s or e / s in double precision for every input type.
#include <cstdint>
#include <type_traits>

#include "point_map.hpp"

namespace pixmora {

// Input 0 the image, input 1 "Scalar" (double only), output 0 the result.
using ScalarPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::DoubleOnly>, zk::Out<0, zk::NoShort>>;

struct AddOp {
  static constexpr bool kHeldInInput = true;
  static int32_t apply(int32_t e, int32_t s) { return wrapAdd(e, s); }
  static double apply(double e, double s) { return e + s; }
};
struct SubOp {
  static constexpr bool kHeldInInput = true;
  static int32_t apply(int32_t e, int32_t s) { return wrapSub(e, s); }
  static double apply(double e, double s) { return e - s; }
};
struct MulOp {
  static constexpr bool kHeldInInput = false;
  static int32_t apply(int32_t e, int32_t s) { return wrapMul(e, s); }
  static double apply(double e, double s) { return e * s; }
};
struct DivOp {
  static constexpr bool kHeldInInput = false;
  static double apply(double e, double s) { return e / s; }
};

template <class Op, class TIn>
struct ScalarRule {
  static constexpr bool kPure = true;
  using Held = std::conditional_t<Op::kHeldInInput, TIn, double>;
  using Work = std::conditional_t<Op::kHeldInInput, Arith<TIn>, double>;

  explicit ScalarRule(double s) : held(heldAs<Held>(s)) {}
  Work operator()(TIn e) const { return Op::apply(static_cast<Work>(e), static_cast<Work>(held)); }
  // True when a division by the held scalar is a division by zero (-0 and NaN included).
  bool dividesByZero() const { return std::is_same_v<Op, DivOp> && (held == 0 || held != held); }

  Held held;
};

// Sums and differences of bytes wrap as the 32-bit rule's low byte does.
template <>
inline constexpr bool kByteRow<ScalarRule<AddOp, BYTE>> = true;
template <>
inline constexpr bool kByteRow<ScalarRule<SubOp, BYTE>> = true;
template <class Op>
inline constexpr bool kDoubleRow<ScalarRule<Op, double>> = true;

}  // namespace pixmora
