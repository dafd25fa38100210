#include "lvq3_params.hpp"

#include "variant_params.hpp"

namespace classifier {

void Lvq3Params::zkGetParams() {
  apha = variantDouble(0);
  epsilon = variantDouble(1);
  steps = variantLong(2);
  eta = variantDouble(3);
  Euklid = variantLong(4);
}

void Lvq3Params::zkSetParams() const {
  setVariantDouble(0, apha);
  setVariantDouble(1, epsilon);
  setVariantLong(2, steps);
  setVariantDouble(3, eta);
  setVariantLong(4, Euklid);
}

}  // namespace classifier
