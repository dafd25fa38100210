#include "moments_params.hpp"

#include "zkEx.h"

namespace vidrel {

namespace {

VARIANT longVariant(int32_t value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

}  // namespace

void MomParams::zkGetParams() {
  order = Parameter::zkGetParameter(0).lVal;
  translation = Parameter::zkGetParameter(1).lVal;
  size = Parameter::zkGetParameter(2).lVal;
  rotation = Parameter::zkGetParameter(3).lVal;
}

void MomParams::zkSetParams() const {
  Parameter::zkSetParameter(0, longVariant(order));
  Parameter::zkSetParameter(1, longVariant(translation));
  Parameter::zkSetParameter(2, longVariant(size));
  Parameter::zkSetParameter(3, longVariant(rotation));
}

void MomParams::check() const {
  if (order < 0 || order > kMaxOrder)
    throw new zkProcEx("Die Ordnung der Momente muss zwischen 0 und %d liegen (order = %d).", kMaxOrder, order);
}

}  // namespace vidrel
