#include "gauss_pyramid_params.hpp"

#include "gauss_pyramid.hpp"
#include "zkEx.h"
#include "zkVariantParams.h"

namespace optavel {

void GaussPyrParams::zkGetParams() {
  level = zk::variantLong(0);
  lowest = zk::variantLong(1);
}

void GaussPyrParams::zkSetParams() const {
  zk::setVariant(0, level);
  zk::setVariant(1, lowest);
}

void GaussPyrParams::check() const {
  if (level < 0 || level > kMaxPyramidLevel)
    throw new zkProcEx("Die Anzahl der Pyramidenstufen muss zwischen 0 und %d liegen (level = %d).", kMaxPyramidLevel,
                       level);
}

}  // namespace optavel
