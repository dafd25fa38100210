#pragma once
// The type dispatch of a whole compute export: every pin of a processor, read in order, to the
// one instance of its body made for their element types. Built on the kernel's single-pin
// dispatch (zkDispatch.h), whose texts and type sets it uses.
//
// A processor declares, once and next to its body, which element types each pin accepts:
//
//   using StdFormatPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::AllNumeric>>;
//
// and its compute export hands the dispatcher a generic callable that receives one tag per pin,
// in the declared order:
//
//   StdFormatPins::dispatch([](auto in, auto out) {
//     StdFormat<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
//   });
//
// Instances exist only for the declared combinations. Pins are read in the declared order (the
// inputs by number, then the outputs by number): zkSetPin with the pin's number, then
// zkGetIPinType or zkGetOPinType. A pin is read only after every pin before it was accepted, and
// the first refused one ends the call with the kernel's text for that pin,
//   "Der am <n>. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt."
// ("Output-Pin" for outputs, n counted from 1 on its side), thrown as a new zkProcEx.
//
// Pins<...>::mask(side, pin) gives the TypeMask the dispatcher accepts on a pin, so that a table
// test can hold each record's TypeMask against it.
#include <cstdint>
#include <type_traits>

#include "zkDispatch.h"

namespace zk {

using AllNumeric = zkNumericTypes;                          // TypeMask 0x1f
using NoShort = zkTypeSet<BYTE, LONG, float, double>;       // TypeMask 0x1d
using DoubleOnly = zkTypeSet<double>;                       // TypeMask 0x10

// The element type behind a tag handed to a dispatch callable.
template <class TagT>
using TypeOf = typename std::remove_cvref_t<TagT>::type;

template <zkPinSide S, int N, class Accepted>
struct Pin {
  static constexpr zkPinSide side = S;
  static constexpr int number = N;  // from 0, on its side
  using accepted = Accepted;
};
template <int N, class Accepted>
using In = Pin<zkPinSide::Input, N, Accepted>;
template <int N, class Accepted>
using Out = Pin<zkPinSide::Output, N, Accepted>;

// The element-type code of a pin as the kernel's pin table gives it: selects the pin, then asks
// for its input or output type. A pin that does not exist throws the kernel's text.
int32_t readPinType(zkPinSide side, int number);

namespace detail {

template <class... P>
struct Chain;
template <>
struct Chain<> {
  template <class Reader, class F, class... Tags>
  static void run(Reader&, F& f, Tags... tags) {
    f(tags...);
  }
};
template <class P, class... Rest>
struct Chain<P, Rest...> {
  template <class Reader, class F, class... Tags>
  static void run(Reader& read, F& f, Tags... tags) {
    zkDispatch<typename P::accepted>(P::side, P::number, read(P::side, P::number),
                                     [&](auto tag) { Chain<Rest...>::run(read, f, tags..., tag); });
  }
};

}  // namespace detail

template <class... P>
struct Pins {
  // Reads the pins from the kernel and calls f with one tag per pin.
  template <class F>
  static void dispatch(F&& f) {
    auto read = [](zkPinSide side, int number) { return readPinType(side, number); };
    detail::Chain<P...>::run(read, f);
  }
  // The same with the codes taken from read(side, number), for tests.
  template <class Reader, class F>
  static void dispatchWith(Reader&& read, F&& f) {
    detail::Chain<P...>::run(read, f);
  }
  // The TypeMask the dispatcher accepts on a pin; 0 for a pin it does not declare.
  static constexpr int32_t mask(zkPinSide side, int number) {
    return (0 | ... | ((P::side == side && P::number == number) ? P::accepted::mask : 0));
  }
};

// Calls g(tag) for the element type of `Set` whose code is `code` and returns true; false for a
// code outside the set. For element types that come from data rather than from a pin (the
// stored type of a file).
template <class Set, class G>
bool withType(int32_t code, G&& g) {
  if (!Set::contains(code)) return false;
  zkDispatch<Set>(zkPinSide::Input, 0, code, g);
  return true;
}

}  // namespace zk
