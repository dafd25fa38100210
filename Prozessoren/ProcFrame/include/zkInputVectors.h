#pragma once
// The objects of an input pin as flat vectors: the element buffer of each matrix, read in place
// from the kernel's streams, for bodies that visit the objects many times (distances between all
// pairs) and should not select every matrix through the kernel again each time.
#include <vector>

#include "zkEx.h"
#include "zkInterface.h"

namespace zk {

namespace detail {

// Reads the buffers; `tooFew(have)` and `tooShort(i, elements)` throw the caller's texts.
template <class T, class TooFew, class TooShort>
std::vector<const T*> readInputVectors(LONG pin, LONG count, LONG length, TooFew tooFew, TooShort tooShort) {
  std::vector<const T*> vectors;
  if (count <= 0) return vectors;
  zkInterface::zkSetPin(pin);
  const LONG have = zkInterface::zkGetMCount();
  if (have < count) tooFew(have);
  vectors.resize(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    const zkMatrixView<const T> view = zkInterface::zkGetIView<T>();
    if (view.size() < static_cast<size_t>(length < 0 ? 0 : length)) tooShort(i, view.size());
    vectors[static_cast<size_t>(i)] = view.data;
  }
  return vectors;
}

}  // namespace detail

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
  return detail::readInputVectors<T>(
      pin, count, length,
      [&](LONG have) {
        throw new zkProcEx("Am %d. Input-Pin liegen nur %d Objekte an; benötigt werden %d.", static_cast<int>(pin + 1),
                           static_cast<int>(have), static_cast<int>(count));
      },
      [&](LONG i, size_t elements) {
        throw new zkProcEx("Das %d. Objekt am %d. Input-Pin hat %d Elemente; benötigt werden %d.",
                           static_cast<int>(i + 1), static_cast<int>(pin + 1), static_cast<int>(elements),
                           static_cast<int>(length));
      });
}

// The same with one text of the processor's own for both refusals.
template <class T>
std::vector<const T*> inputVectors(LONG pin, LONG count, LONG length, const char* refusal) {
  const auto refuse = [refusal](auto&&...) { throw new zkProcEx("%s", refusal); };
  return detail::readInputVectors<T>(pin, count, length, refuse, refuse);
}

// The element buffer of object `index` on input pin `pin`, holding at least `length` elements of
// T (null for an object without elements); zkProcEx(refusal) when the stream has no such object
// or it is shorter. Leaves pin and matrix selected.
template <class T>
const T* inputVector(LONG pin, LONG index, LONG length, const char* refusal) {
  zkInterface::zkSetPin(pin);
  if (index >= zkInterface::zkGetMCount()) throw new zkProcEx("%s", refusal);
  zkInterface::zkSetMatrix(index);
  const zkMatrixView<const T> view = zkInterface::zkGetIView<T>();
  if (view.size() < static_cast<size_t>(length < 0 ? 0 : length)) throw new zkProcEx("%s", refusal);
  return view.data;
}

}  // namespace zk
