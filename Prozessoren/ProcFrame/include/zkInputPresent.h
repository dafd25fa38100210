#pragma once
// The refusal of an input stream without matrices, for processors that need at least one: the
// text names the pin and keeps the processor's own statement of what it expects, so that a user
// sees which connection delivered nothing.
#include "zkEx.h"
#include "zkInterface.h"

namespace zk {

// Selects input pin `pin`; throws new zkProcEx when its stream holds no matrix:
//   "Am <pin + 1>. Input-Pin liegen keine Matrizen an. <expected>"
inline void requireInputMatrices(LONG pin, const char* expected) {
  zkInterface::zkSetPin(pin);
  if (zkInterface::zkGetMCount() < 1)
    throw new zkProcEx("Am %d. Input-Pin liegen keine Matrizen an. %s", static_cast<int>(pin + 1), expected);
}

}  // namespace zk
