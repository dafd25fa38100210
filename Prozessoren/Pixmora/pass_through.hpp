#pragma once
// The stream frame of the processors with one image input and one image output: the output
// stream takes the input stream's name and user data, and output matrix i is made with the
// geometry, name and user data of input matrix i, in order, one after the other.
//
//   passThrough<TIn, TOut>([&](const zkMatrixView<const TIn>& in, const zkMatrixView<TOut>& out,
//                              LONG i) { ... fill out from in ... });
//
// Before output matrix i is sized, check(in, i) may refuse the matrix by throwing. Kernel
// failures (a matrix without elements: "Die Größenangabe im Infostruct darf nicht kleiner als 1
// sein.") pass through; matrices already written stay in the output stream.
#include "point_map.hpp"
#include "zkInterface.h"
#include "zkOutputFrame.h"

namespace pixmora {

template <class TIn>
struct NoCheck {
  void operator()(const zkMatrixView<const TIn>&, LONG) const {}
};

template <class TIn, class TOut, class Body, class Check = NoCheck<TIn>>
void passThrough(Body&& body, Check&& check = {}) {
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zkMInfo info;
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);  // the body may have selected another input pin
    zkInterface::zkSetMatrix(i);
    zkInfo::zkGetMInfo(&info);
    const zkMatrixView<const TIn> in = zkInterface::zkGetIView<TIn>();
    check(in, i);
    const zkMatrixView<TOut> out = zkInterface::zkGetOView<TOut>(&info);
    body(in, out, i);
  }
}

// The stream frame around a point rule: every element of every matrix mapped by the rule.
template <class TIn, class TOut, class Rule>
void mapStream(Rule& rule) {
  passThrough<TIn, TOut>([&](const auto& in, const auto& out, LONG) { mapElements(in.data, out.data, in.size(), rule); });
}

// The dispatcher of a processor with one image input and one image output: reads both pin
// types and runs body.operator()<TIn, TOut>() for the pair; returns the export's 1.
template <class Body>
int dispatchImage(Body body) {
  ImagePins::dispatch([&](auto in, auto out) {
    body.template operator()<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

}  // namespace pixmora
