#include "pnn_params.hpp"

#include "variant_params.hpp"

namespace classifier {

void PnnParams::zkGetParams() {
  euclid = variantShort(0);
  Reject = variantShort(1);
  Threshold = variantDouble(2);
  distance = variantDouble(3);
  sigmasq = variantDouble(4);
  pnnoutput = variantShort(5);
  pnnapriori = variantShort(6);
}

void PnnParams::zkSetParams() const {
  setVariantShort(0, euclid);
  setVariantShort(1, Reject);
  setVariantDouble(2, Threshold);
  setVariantDouble(3, distance);
  setVariantDouble(4, sigmasq);
  setVariantShort(5, pnnoutput);
  setVariantShort(6, pnnapriori);
}

}  // namespace classifier
