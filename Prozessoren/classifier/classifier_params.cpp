#include "classifier_params.hpp"

#include "variant_params.hpp"
#include "zkParameter.h"

namespace classifier {

void ClassifierParams::zkGetParams() {
  Parameter::zkGetParameter(0, &Euklid);
  Parameter::zkGetParameter(1, &Reject);
  Parameter::zkGetParameter(2, &Radius);
  Parameter::zkGetParameter(3, &Distanz);
  Parameter::zkGetParameter(4, &KlassIndex);
}

void ClassifierParams::zkSetParams() const {
  Parameter::zkSetParameter(0, Euklid);
  Parameter::zkSetParameter(1, Reject);
  Parameter::zkSetParameter(2, Radius);
  Parameter::zkSetParameter(3, Distanz);
  Parameter::zkSetParameter(4, KlassIndex);
}

void ClassifierParams::zkGetRecallParams() {
  Euklid = variantLong(0);
  Reject = variantLong(1);
  Radius = variantDouble(2);
  Distanz = variantDouble(3);
}

}  // namespace classifier
