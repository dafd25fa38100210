#include "gradient_params.hpp"

#include "zkParameter.h"
#include "zkVariantParams.h"

namespace optavel {

void GradientParams::zkGetParams() {
  int k = 0, f = 0;
  Parameter::zkGetParameter(0, &k);
  Parameter::zkGetParameter(1, &f);
  Parameter::zkGetParameter(2, &threshold);
  kernel = k;
  form = f;
}

void GradientParams::zkGetVariants() {
  kernel = zk::variantLong(0);
  form = zk::variantLong(1);
  threshold = zk::variantDouble(2);
}

void GradientParams::zkSetParams() const {
  zk::setVariant(0, kernel);
  zk::setVariant(1, form);
  zk::setVariant(2, threshold);
}

}  // namespace optavel
