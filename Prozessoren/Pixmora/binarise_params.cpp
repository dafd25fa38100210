#include "binarise_params.hpp"

#include "params_io.hpp"

namespace pixmora {

void BinParams::zkGetParams() {
  above = variantDouble(0);
  below = variantDouble(1);
  threshold = variantDouble(2);
}

void BinParams::zkSetParams() const {
  setVariant(0, above);
  setVariant(1, below);
  setVariant(2, threshold);
}

void BinAdaptParams::zkGetParams() {
  values.above = variantDouble(0);
  values.below = variantDouble(1);
  values.consta = variantDouble(2);
  values.offset = variantDouble(3);
  values.TA = variantLong(4);
}

void BinAdaptParams::zkSetParams() const {
  setVariant(0, values.above);
  setVariant(1, values.below);
  setVariant(2, values.consta);
  setVariant(3, values.offset);
  setVariant(4, values.TA);
}

}  // namespace pixmora
