#include "post_class_params.hpp"

#include "variant_params.hpp"
#include "zkEx.h"

namespace classifier {

void PostClassParams::zkGetParams() {
  All = variantLong(0);
  ClassA = variantLong(1);
  Diff = variantLong(2);
  ClassD = variantLong(3);
  if (Diff < 0 || Diff > 2) throw new zkProcEx("Der Parameter \"Diff\" muss 0, 1 oder 2 sein (ist %d).", Diff);
}

}  // namespace classifier
