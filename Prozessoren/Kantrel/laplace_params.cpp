#include "laplace_params.hpp"

#include "zkEx.h"
#include "zkParameter.h"
#include "zkVariantParams.h"

namespace kantrel {

void LaplaceParams::zkGetParams() {
  try {
    threshold = zk::variantDouble(0);
    return;
  } catch (zkEx* e) {
    delete e;
  }
  try {
    Parameter::zkSetPCount(1);
    Parameter::zkSetPType(0, zkDOUBLE);
    threshold = 5.0;
    zkSetParams();
  } catch (zkEx* e) {
    delete e;
    throw new zkProcEx("Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.");
  }
}

void LaplaceParams::zkSetParams() const { Parameter::zkSetParameter(0, threshold); }

}  // namespace kantrel
