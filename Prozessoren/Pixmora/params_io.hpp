#pragma once
// Reading and writing parameters the way the library's parameter classes do: through the
// VARIANT form (the processor frame's helpers), stored back as VT_R8 or VT_I4.
#include "zkVariantParams.h"

namespace pixmora {

using zk::setVariant;
using zk::variantDouble;
using zk::variantLong;

}  // namespace pixmora
