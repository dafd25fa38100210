#include "knn_params.hpp"

#include "variant_params.hpp"

namespace classifier {

void KnnParams::zkGetParams() {
  euclid = variantLong(0);
  Reject = variantLong(1);
  Radius = variantDouble(2);
  distance = variantDouble(3);
  k = variantLong(4);
}

void KnnParams::zkSetParams() const {
  setVariantLong(0, euclid);
  setVariantLong(1, Reject);
  setVariantDouble(2, Radius);
  setVariantDouble(3, distance);
  setVariantLong(4, k);
}

}  // namespace classifier
