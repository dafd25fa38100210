#include "rnn_params.hpp"

#include "variant_params.hpp"

namespace classifier {

ClassifierParams rnnTrainParams() {
  ClassifierParams p;
  p.Euklid = variantShort(0);
  p.Reject = variantShort(1);
  p.Radius = variantDouble(2);
  p.Distanz = variantDouble(3);
  return p;
}

ClassifierParams rnnRecallParams() {
  ClassifierParams p = rnnTrainParams();
  p.KlassIndex = variantShort(4);
  return p;
}

}  // namespace classifier
