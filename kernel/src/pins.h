#pragma once
// Pin-table lookups and the current input and output matrices, shared by the processor interface,
// the input checks and the result entries.
#include <cstdint>

#include "Korvund.h"
#include "zkDataStream.h"

namespace korvund {

// Stream number (negative: not connected) and element type of one pin.
struct PinSlot {
  int32_t stream;
  int32_t type;
};

// Pin counts of the pin table handed over last; 0 without one.
int32_t inputPinCount();
int32_t outputPinCount();
// The pin's pair after the pin check ("Der Input-Pin \"<p + 1>\" exisistiert nicht!", and the
// output text).
PinSlot inputPin(LONG pin);
PinSlot outputPin(LONG pin);
// Passes for the element types 0 to 4; otherwise the type error.
void checkType(int32_t type);

// The pin's stream after the pin check; an unconnected pin throws "... ist nicht verbunden!".
// The input stream is created without type when missing, the output stream with the pin's type.
zkDataStream& inputStream(LONG pin);
zkDataStream& outputStream(LONG pin);
// The current matrix number; a negative one throws "Die Matrixnummer <m> ist ungültig!".
UINT currentMatrixIndex();
// Matrix (current matrix) of the current pin's input / output stream, created when missing.
zkDataObject& currentInputMatrix();
zkDataObject& currentOutputMatrix();
// The current input matrix for typed access: the pin's type must be 0 to 4 and the elements of
// that type.
zkDataObject& typedInputMatrix();
// Throws when a matrix with elements is of another type than its pin says.
void checkElementsMatch(const zkDataObject& m, int32_t pinType, LONG pin);

}  // namespace korvund
