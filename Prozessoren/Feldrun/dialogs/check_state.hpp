#pragma once
// How the library's check boxes show a stored switch: 1 and 2 ticked, every other value clear.
// The box gives back 1 or 0, so after OK a switch is always 0 or 1.
#include <cstdint>

namespace feldrun {

inline int32_t shownCheck(int32_t stored) { return stored == 1 || stored == 2 ? 1 : 0; }

}  // namespace feldrun
