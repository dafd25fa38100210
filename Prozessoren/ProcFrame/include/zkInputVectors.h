#pragma once
// The objects of an input pin as flat vectors: the element buffer of each matrix, read in place
// from the kernel's streams, for bodies that visit the objects many times (distances between all
// pairs) and should not select every matrix through the kernel again each time.
#include <vector>

#include "zkEx.h"
#include "zkInterface.h"

namespace zk {

// The element buffers of matrices 0 ... count-1 of input pin `pin`, whose element type must be
// T. Each buffer holds at least `length` elements, which is what the caller may read; the
// pointers stay valid for the rest of the processor call. Nothing is checked or read when count
// is 0. Pin `pin` is selected afterwards.
//
// Throws new zkProcEx (beside the kernel's own pin and type failures):
//   "Am <pin + 1>. Input-Pin liegen nur <have> Objekte an; benötigt werden <count>."
//   "Das <i + 1>. Objekt am <pin + 1>. Input-Pin hat <k> Elemente; benötigt werden <length>."
// The second arises where the kernel's input checks are switched off and a vector is shorter
// than the first one.
template <class T>
std::vector<const T*> inputVectors(LONG pin, LONG count, LONG length) {
  std::vector<const T*> vectors;
  if (count <= 0) return vectors;
  zkInterface::zkSetPin(pin);
  const LONG have = zkInterface::zkGetMCount();
  if (have < count)
    throw new zkProcEx("Am %d. Input-Pin liegen nur %d Objekte an; benötigt werden %d.", static_cast<int>(pin + 1),
                       static_cast<int>(have), static_cast<int>(count));
  vectors.resize(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    const zkMatrixView<const T> view = zkInterface::zkGetIView<T>();
    if (view.size() < static_cast<size_t>(length < 0 ? 0 : length))
      throw new zkProcEx("Das %d. Objekt am %d. Input-Pin hat %d Elemente; benötigt werden %d.",
                         static_cast<int>(i + 1), static_cast<int>(pin + 1), static_cast<int>(view.size()),
                         static_cast<int>(length));
    vectors[static_cast<size_t>(i)] = view.data;
  }
  return vectors;
}

}  // namespace zk
