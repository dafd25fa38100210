#include "overlap_params.hpp"

#include "variant_params.hpp"

namespace classifier {

void OvlParams::zkGetParams() {
  k = variantLong(0);
  qo = variantLong(1);
  OvlApriori = variantShort(2);
}

void OvlParams::zkSetParams() const {
  setVariantLong(0, k);
  setVariantLong(1, qo);
  setVariantShort(2, OvlApriori);
}

}  // namespace classifier
