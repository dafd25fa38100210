#pragma once
// The element loop every point operation of the library shares, and the arithmetic of the
// element types.
//
// A point operation is a rule: a small functor whose operator() takes one input element and
// returns its result in the input's arithmetic (Arith<TIn>, or the output type itself where the
// rule already stores). mapElements runs it over a flat buffer and stores each result with the
// plain element conversion (zk::convert: integers keep their low bits, floating values truncate
// toward zero first, nothing is clamped):
//
//   NegateRule<BYTE> rule;
//   mapElements(in, out, n, rule);       // out[j] = convert<TOut>(rule(in[j]))
//
// The identity (CopyRule) into the input's own type is a memcpy. A rule that depends on nothing
// but the element (kPure) is tabled for BYTE input where the output is BYTE, or an integer that
// takes a truncated floating result: 256 results computed once, then one lookup per element, in
// vectors for BYTE output, and a memcpy where the table is the identity; BYTE-to-BYTE rules with a
// direct vector form (kByteRow) take that instead. Rules over double elements with a vector form
// (kDoubleRow) run in vectors; other rules run directly, and so do rules that draw from a
// generator (not pure), element by element in buffer order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace pixmora {

// One image input and one image output, each BYTE, LONG, float or double.
using ImagePins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The arithmetic of an input element type: 32-bit two's complement for BYTE and LONG (a BYTE
// counts as 0..255), double precision for float and double.
template <class T>
using Arith = std::conditional_t<std::is_integral_v<T>, int32_t, double>;

// 32-bit operations that wrap instead of overflowing.
inline int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A parameter value held in an element type's own form: BYTE and LONG truncate toward zero and
// keep their low bits (300.7 -> 44, -1 -> 255 as BYTE), float rounds, double keeps it.
template <class T>
T heldAs(double v) {
  return zk::convert<T>(v);
}

// The vector parts of the point loops (point_kernels.cpp). Each covers a leading part of its n
// elements, returns the length of that part and leaves the rest to the caller's scalar loop; the
// results are those of the scalar loop, bit for bit, on every instruction set.
//
// lookupBytes: out[j] = table[in[j]].
size_t lookupBytes(const BYTE* table, const BYTE* in, BYTE* out, size_t n);
// mapRow: out[j] = rule(in[j]) for the BYTE rules whose kByteRow is true and the double rules
// whose kDoubleRow is true, by the rule's direct vector form.
template <class T, class Rule>
size_t mapRow(const T* in, T* out, size_t n, const Rule& rule);
template <class Rule>
inline constexpr bool kByteRow = false;
template <class Rule>
inline constexpr bool kDoubleRow = false;
// The element type and the rule of one instance of mapRow's kernel, gathered for its dispatch.
template <class TElement, class TRule>
struct RowKernel {
  using T = TElement;
  using Rule = TRule;
};

// The identity: each element stored in the output type.
template <class TIn>
struct CopyRule {
  static constexpr bool kPure = true;
  TIn operator()(TIn x) const { return x; }
};

// True when the table maps every byte to itself.
inline bool isIdentity(const BYTE* table) {
  for (int v = 0; v < 256; ++v)
    if (table[v] != v) return false;
  return true;
}

// in and out are separate buffers.
template <class TIn, class TOut, class Rule>
void mapElements(const TIn* __restrict in, TOut* __restrict out, size_t n, Rule& rule) {
  using Result = decltype(rule(TIn{}));
  size_t j = 0;
  if constexpr (std::is_same_v<TIn, TOut> && std::is_same_v<std::remove_cv_t<Rule>, CopyRule<TIn>>) {
    if (n > 0) std::memcpy(out, in, n * sizeof(TIn));
    return;
  } else if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TOut, BYTE> && kByteRow<Rule>) {
    j = mapRow(in, out, n, rule);
  } else if constexpr (std::is_same_v<TIn, BYTE> && Rule::kPure && std::is_integral_v<TOut> &&
                (std::is_same_v<TOut, BYTE> || std::is_floating_point_v<Result>)) {
    if (n > 256) {
      TOut table[256];
      for (int v = 0; v < 256; ++v) table[v] = zk::convert<TOut>(rule(static_cast<BYTE>(v)));
      if constexpr (std::is_same_v<TOut, BYTE>) {
        if (isIdentity(table)) {
          std::memcpy(out, in, n);  // a picture that already spans 0..255 under "Norm Image"
          return;
        }
        j = lookupBytes(table, in, out, n);
      }
      for (; j < n; ++j) out[j] = table[in[j]];
      return;
    }
  } else if constexpr (std::is_same_v<TIn, double> && std::is_same_v<TOut, double> && kDoubleRow<Rule>) {
    j = mapRow(in, out, n, rule);
  }
  for (; j < n; ++j) out[j] = zk::convert<TOut>(rule(in[j]));
}

}  // namespace pixmora
