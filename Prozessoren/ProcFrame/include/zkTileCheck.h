#pragma once
// The check that the tiles of an "Extract Mult" stream make whole pictures, for the processors
// that take such a stream picture by picture: an object count that is no whole number of pictures
// refuses the run before the first picture.
#include <cstdint>

#include "zkEx.h"

namespace zk {

// Throws zkProcEx unless `objects` is a whole number of pictures of `tiles` (at least 1) tiles:
//   "Die Anzahl der Objekte (<objects>) ist kein Vielfaches der Kachelanzahl des Extract Mult (<tiles>)."
inline void checkWholeTiling(int64_t objects, int64_t tiles) {
  if (objects % tiles != 0)
    throw new zkProcEx("Die Anzahl der Objekte (%lld) ist kein Vielfaches der Kachelanzahl des Extract Mult (%lld).",
                       static_cast<long long>(objects), static_cast<long long>(tiles));
}

}  // namespace zk
