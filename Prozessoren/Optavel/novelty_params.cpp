#include "novelty_params.hpp"

#include "zkEx.h"
#include "zkVariantParams.h"

namespace optavel {

void NovasParams::zkGetParams() {
  inSmooth = zk::variantLong(0);
  slope = zk::variantLong(1);
  thetaSmooth = zk::variantLong(2);
  smoothHalf = zk::variantLong(3);
  maxHalf = zk::variantLong(4);
  kind = zk::variantLong(5);
}

void NovasParams::zkSetParams() const {
  zk::setVariant(0, inSmooth);
  zk::setVariant(1, slope);
  zk::setVariant(2, thetaSmooth);
  zk::setVariant(3, smoothHalf);
  zk::setVariant(4, maxHalf);
  zk::setVariant(5, kind);
}

void NovasParams::check(bool usesMaxFilter) const {
  if (inSmooth != 0 && smoothHalf < 0)
    throw new zkProcEx("Die Fenstergröße der Glättung darf nicht negativ sein (%d).", smoothHalf);
  if (usesMaxFilter && thetaSmooth == 1 && maxHalf < 0)
    throw new zkProcEx("Die Fenstergröße des Max-Filters darf nicht negativ sein (%d).", maxHalf);
}

}  // namespace optavel
