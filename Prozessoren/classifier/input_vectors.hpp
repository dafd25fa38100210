#pragma once
// Input objects read as flat vectors, in place: the element buffers of a feature, class or
// weights stream, whatever the objects' x, y and planes.
//
// The kernel's input checks (equal counts, equal lengths) act only while they are switched on; a
// processor that relies on them would read past a shorter object when they are off. These
// helpers refuse such an object instead, with the processor's own text.
#include <vector>

#include "zkEx.h"
#include "zkInterface.h"

namespace classifier {

// "Die Größen der Stichprobenelemente passen nicht zueinander.": a vector shorter than the
// first of its kind, or stored vectors that do not fit the feature vectors.
inline constexpr const char* kSizesDiffer = "Die Größen der Stichprobenelemente passen nicht zueinander.";

// "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.": fewer samples
// than a measure needs.
inline constexpr const char* kTooFewData = "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.";

// The element buffer of object `index` on input pin `pin`, holding at least `length` elements
// of T, the pin's element type (null for an object without elements). Throws new
// zkProcEx(refusal) when the stream holds no such object or the object is shorter; the kernel's
// texts for a missing pin or a buffer of another type pass on. Leaves pin and matrix selected.
template <class T>
const T* inputVector(LONG pin, LONG index, LONG length, const char* refusal) {
  zkInterface::zkSetPin(pin);
  if (index >= zkInterface::zkGetMCount()) throw new zkProcEx("%s", refusal);
  zkInterface::zkSetMatrix(index);
  if (zkInterface::zkGetVecLength() < length) throw new zkProcEx("%s", refusal);
  return zkInterface::zkGetIView<T>().data;
}

// The buffers of objects 0 .. count-1 on input pin `pin`, each as inputVector gives it.
template <class T>
std::vector<const T*> inputVectors(LONG pin, LONG count, LONG length, const char* refusal) {
  std::vector<const T*> vectors;
  vectors.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (LONG i = 0; i < count; ++i) vectors.push_back(inputVector<T>(pin, i, length, refusal));
  return vectors;
}

}  // namespace classifier
