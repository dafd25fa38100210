#pragma once
// Input objects read as flat vectors, in place: the element buffers of a feature, class or
// weights stream, whatever the objects' x, y and planes.
//
// The kernel's input checks (equal counts, equal lengths) act only while they are switched on; a
// processor that relies on them would read past a shorter object when they are off. These
// helpers refuse such an object instead, with the processor's own text.
#include "zkInputVectors.h"

namespace classifier {

// "Die Größen der Stichprobenelemente passen nicht zueinander.": a vector shorter than the
// first of its kind, or stored vectors that do not fit the feature vectors.
inline constexpr const char* kSizesDiffer = "Die Größen der Stichprobenelemente passen nicht zueinander.";

// "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.": fewer samples
// than a measure needs.
inline constexpr const char* kTooFewData = "An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.";

// The object readers of the processor frame, refusing with the processor's own text.
using zk::inputVector;
using zk::inputVectors;

}  // namespace classifier
