#pragma once
// The matrix loop of the library's compute exports: input pin 0's matrices in order, each
// selected (the output matrix of the same index with it), its view and matrix information read,
// and the input stream's name and user data handed to output pin 0's stream before the body
// runs:
//
//   forEachInputMatrix<TIn>([&](const zkMatrixView<const TIn>& in, zkMInfo& info, LONG m) { ... });
//
// A stream without matrices leaves the output stream untouched. Used by the compute exports only.
#include "zkInterface.h"
#include "zkOutputFrame.h"

namespace zodir {

template <class TIn, class Body>
void forEachInputMatrix(Body&& body) {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetPin(0);  // the body may have left another pin selected
    zkInterface::zkSetMatrix(m);
    const zkMatrixView<const TIn> in = zkInterface::zkGetIView<TIn>();
    zk::passStreamMeta();
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    body(in, info, m);
  }
}

}  // namespace zodir
