#include "contrast_params.hpp"

#include "variant_params.hpp"
#include "zkParameter.h"

namespace classifier {

void KontrastParams::zkGetParams() {
  Parameter::zkGetParameter(0, &ClassNot);
  Parameter::zkGetParameter(1, &MaxSelect);
}

void KontrastParams::zkSetParams() const {
  Parameter::zkSetParameter(0, ClassNot);
  Parameter::zkSetParameter(1, MaxSelect);
}

void KontrastParams::zkGetRunParams() {
  ClassNot = variantLong(0);
  MaxSelect = variantLong(1);
}

}  // namespace classifier
