#pragma once
// The guard of the processors that size their work from the first matrix of an input: with the
// kernel's input checks switched off, a later matrix of other dimensions is refused rather than
// read or written beyond it.
#include "zkEx.h"
#include "zkMInfo.h"

namespace optavel {

// Throws zkProcEx "Am <pin + 1>. Input-Pin hat die <m + 1>. Matrix andere Abmessungen als die
// erste." when info's x, y or planes differ from first's.
inline void requireSameSize(const zkMInfo& first, const zkMInfo& info, LONG pin, LONG m) {
  if (info.x != first.x || info.y != first.y || info.planes != first.planes)
    throw new zkProcEx("Am %d. Input-Pin hat die %d. Matrix andere Abmessungen als die erste.", static_cast<int>(pin + 1),
                       static_cast<int>(m + 1));
}

}  // namespace optavel
