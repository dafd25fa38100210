#pragma once
// Input objects read as flat vectors, in place: the element buffers of a feature, class or
// weights stream, whatever the objects' x, y and planes.
//
// The kernel's input checks (equal counts, equal lengths) act only while they are switched on; a
// processor that relies on them would read past a shorter object when they are off. These
// helpers refuse such an object instead, with the processor's own text.
#include <cmath>
#include <type_traits>
#include <vector>

#include "zkEx.h"
#include "zkInputVectors.h"

namespace classifier {

// "Die Größen der Stichprobenelemente passen nicht zueinander.": a vector shorter than the
// first of its kind, or stored vectors that do not fit the feature vectors.
inline constexpr const char* kSizesDiffer = "Die Größen der Stichprobenelemente passen nicht zueinander.";

// "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.": fewer samples
// than a measure needs.
inline constexpr const char* kTooFewData = "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.";

// The refusal of a feature that is not a finite number, for the quality measures whose distances
// have no meaning then ("Separ" would condense for ever, "Ovl" would report NaN).
template <class T>
void refuseNonFiniteFeatures(const std::vector<const T*>& vectors, LONG length) {
  if constexpr (std::is_floating_point_v<T>)
    for (const T* x : vectors)
      for (LONG e = 0; e < length; ++e)
        if (!std::isfinite(x[e])) throw new zkProcEx("%s", "Die Merkmale am 1. Input-Pin müssen endliche Zahlen sein.");
}

// The object readers of the processor frame, refusing with the processor's own text.
using zk::inputVector;
using zk::inputVectors;

}  // namespace classifier
