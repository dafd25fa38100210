#pragma once
// From a pin's element type code to the template instance of a processor body.
//
// A processor declares the element types each pin accepts once, as a type set, and dispatches
// the code read from the pin table through it:
//
//   using BinTypes = zkTypeSet<BYTE, LONG, float, double>;
//   zkDispatch<BinTypes>(zkPinSide::Input, 0, zkPin::zkGetIPinType(), [&](auto tag) {
//     using T = typename decltype(tag)::type;
//     binarise<T>(...);
//   });
//
// A code outside the set ends the run with the system's text, naming the pin counted from 1 and
// its side: "Der am 1. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt."
// (zkProcEx). zkTypeSet<...>::mask is the TypeMask the records should carry for that pin, so a
// library's tests can compare each record with what its dispatcher accepts.
#include <cstdint>
#include <type_traits>

#include "Korvund.h"
#include "zkView.h"

enum class zkPinSide : int32_t { Input = 0, Output = 1 };

// Throws new zkProcEx "Der am <pin + 1>. Input-Pin anliegende Datentyp wird vom Prozessor nicht
// unterstützt." ("Output-Pin" for outputs); pin counts from 0.
[[noreturn]] KORVUND_API void zkThrowUnsupported(zkPinSide side, LONG pin);

template <class... Ts>
struct zkTypeSet {
  // TypeMask: bit n set for element type code n.
  static constexpr int32_t mask = ((int32_t{1} << zkTypeOf<Ts>) | ... | 0);
  static constexpr bool contains(int32_t code) { return ((code == zkTypeOf<Ts>) || ...); }
};

using zkNumericTypes = zkTypeSet<BYTE, SHORT, LONG, float, double>;

namespace zkdetail {

template <class F, class T, class... Rest>
decltype(auto) dispatchFrom(zkPinSide side, LONG pin, int32_t code, F& f) {
  if (code == zkTypeOf<T>) return f(std::type_identity<T>{});
  if constexpr (sizeof...(Rest) > 0)
    return dispatchFrom<F, Rest...>(side, pin, code, f);
  else
    zkThrowUnsupported(side, pin);
}

template <class Set>
struct Dispatcher;
template <class... Ts>
struct Dispatcher<zkTypeSet<Ts...>> {
  static_assert(sizeof...(Ts) > 0, "a pin accepts at least one element type");
  template <class F>
  static decltype(auto) run(zkPinSide side, LONG pin, int32_t code, F& f) {
    return dispatchFrom<F, Ts...>(side, pin, code, f);
  }
};

}  // namespace zkdetail

// Calls f(std::type_identity<T>{}) for the T of Set whose code is `code` and returns its result;
// throws the unsupported-type text for pin `pin` (from 0) of that side otherwise.
template <class Set, class F>
decltype(auto) zkDispatch(zkPinSide side, LONG pin, int32_t code, F&& f) {
  return zkdetail::Dispatcher<Set>::run(side, pin, code, f);
}
