#pragma once
// Two-image operations: element k of an output matrix combines element k of an image of input 0
// with element k of its partner on input 1, by a rule:
//
//   ArithRule<AddOp, TOut>, ArithRule<SubOp, TOut>, ArithRule<MulOp, TOut>, ArithRule<AbsDiffOp, TOut>
//   DivRule<TOut>, BlendRule<TOut>, BitRule<AndOp, TOut>, BitRule<OrOp, TOut>
//
// The arithmetic rules work in the arithmetic of the output type: for a BYTE or LONG output each
// operand is first converted to the output type (truncated toward zero through 64 bits, low bits
// kept) and the 32-bit integer result wraps into the output; for a float or double output the
// exact operand values are combined in double precision and rounded once when stored. Blending
// is always a * f + b * (1 - f) in double precision, stored by the plain conversion. AND and OR
// combine the low 8 bits of each operand (truncated the same way) and store 0..255.
//
// combineElements runs a rule over n element pairs and returns the number of elements written:
// n, or for the quotient the index of the first divisor that is zero (in its own type, or once
// converted to an integer output type), or of a LONG quotient -2^31 / -1, which has no value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "point_map.hpp"
#include "scalar_ops.hpp"

namespace pixmora {

// Inputs 0 and 1 and output 0, each BYTE, LONG, float or double.
using TwoImagePins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// An operand as it enters the arithmetic of the output type TOut (32-bit integers for BYTE and
// LONG, double for float and double): converted to TOut first for an integer output, its exact
// value for a floating one.
template <class TOut, class T>
Arith<TOut> operand(T v) {
  if constexpr (std::is_integral_v<TOut>)
    return static_cast<int32_t>(zk::convert<TOut>(v));
  else
    return static_cast<double>(v);
}

struct AbsDiffOp {
  static int32_t apply(int32_t a, int32_t b) {
    const int32_t d = wrapSub(a, b);
    return d < 0 ? wrapSub(b, a) : d;
  }
  static double apply(double a, double b) {
    const double d = a - b;
    return d < 0.0 ? -d : d;
  }
};

template <class Op, class TOut>
struct ArithRule {
  using Operation = Op;
  static constexpr bool kCanFail = false;
  template <class A, class B>
  TOut operator()(A a, B b) const {
    return zk::convert<TOut>(Op::apply(operand<TOut>(a), operand<TOut>(b)));
  }
};

// Quotient: the zero test looks at the divisor in its own type (NaN counts as zero), the division
// at its converted value; defined() is false where the division has no value.
template <class TOut>
struct DivRule {
  static constexpr bool kCanFail = true;
  template <class A, class B>
  bool defined(A a, B b) const {
    if constexpr (std::is_floating_point_v<B>) {
      if (b == 0 || b != b) return false;
    } else if (b == 0) {
      return false;
    }
    if constexpr (std::is_integral_v<TOut>) {
      const int32_t d = operand<TOut>(b);
      return d != 0 && !(d == -1 && operand<TOut>(a) == INT32_MIN);
    }
    return true;
  }
  template <class A, class B>
  TOut operator()(A a, B b) const {
    if constexpr (std::is_integral_v<TOut>)
      return zk::convert<TOut>(operand<TOut>(a) / operand<TOut>(b));
    else
      return zk::convert<TOut>(static_cast<double>(a) / static_cast<double>(b));
  }
};

// a * f + b * g with g = 1 - f, formed once.
template <class TOut>
struct BlendRule {
  static constexpr bool kCanFail = false;
  explicit BlendRule(double factor) : f(factor), g(1.0 - factor) {}
  template <class A, class B>
  TOut operator()(A a, B b) const {
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    const double r = x * f + y * g;
    // With a factor near the double range both products can overflow with opposite signs, and
    // their sum is NaN although the blend has a value: y + f * (x - y), which is y itself where
    // the elements are equal. Every other result keeps the products' sum bit for bit.
    return zk::convert<TOut>(std::isnan(r) && !std::isnan(x) && !std::isnan(y) ? y + f * (x - y) : r);
  }
  double f, g;
};

struct AndOp {
  static BYTE apply(BYTE a, BYTE b) { return static_cast<BYTE>(a & b); }
};
struct OrOp {
  static BYTE apply(BYTE a, BYTE b) { return static_cast<BYTE>(a | b); }
};

template <class Op, class TOut>
struct BitRule {
  static constexpr bool kCanFail = false;
  template <class A, class B>
  TOut operator()(A a, B b) const {
    return zk::convert<TOut>(Op::apply(zk::convert<BYTE>(a), zk::convert<BYTE>(b)));
  }
};

// The vector part of an arithmetic rule over BYTE or double elements of one type
// (point_kernels.cpp): covers a leading part of the n elements and returns its length.
template <class T, class Op>
size_t combineRow(const T* a, const T* b, T* out, size_t n);
template <class T_, class Op_>
struct CombineKernel {
  using T = T_;
  using Op = Op_;
};

// out is a buffer of its own.
template <class TA, class TB, class TOut, class Rule>
size_t combineElements(const TA* a, const TB* b, TOut* __restrict out, size_t n, const Rule& rule) {
  if constexpr (requires { typename Rule::Operation; } && std::is_same_v<TA, TOut> && std::is_same_v<TB, TOut> &&
                (std::is_same_v<TOut, BYTE> || std::is_same_v<TOut, double>)) {
    for (size_t k = combineRow<TOut, typename Rule::Operation>(a, b, out, n); k < n; ++k) out[k] = rule(a[k], b[k]);
  } else if constexpr (Rule::kCanFail) {
    for (size_t k = 0; k < n; ++k) {
      if (!rule.defined(a[k], b[k])) return k;
      out[k] = rule(a[k], b[k]);
    }
  } else {
    for (size_t k = 0; k < n; ++k) out[k] = rule(a[k], b[k]);
  }
  return n;
}

}  // namespace pixmora
