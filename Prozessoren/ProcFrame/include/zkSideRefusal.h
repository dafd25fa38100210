#pragma once
// The refusal of a picture side that an output stores in its element type and a reader takes as
// the picture's size ("X,Y" sizes, the tail of Houghdaten): kept as its low bits (300 as the BYTE
// 44), it gives the reader another picture without a word.
//
//   zk::refuseUnheldSides<TX>(2, "X,Y");   // before anything is written
#include "zkInterface.h"
#include "zkOutputRange.h"

namespace zk {

// Refuses, with unheldText for output pin `pin` (from 1) named `pinName`, the width or height of
// any matrix of input pin 0 that T cannot hold. Sides below 1 are left to the caller's own
// refusal of an empty matrix. Leaves pin 0 selected.
template <class T>
void refuseUnheldSides(int pin, const char* pinName) {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    const zkMInfo info = zkInfo::zkGetMInfo();
    for (const LONG side : {info.x, info.y})
      if (side >= 1) refuseUnheld<T>(side, pin, pinName);
  }
}

}  // namespace zk
