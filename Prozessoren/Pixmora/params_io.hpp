#pragma once
// Reading and writing parameters the way the library's parameter classes do: through the
// VARIANT form, whose value word is taken as it is whatever the VARIANT's type tag says, and
// stored back as VT_R8 or VT_I4.
#include <cstdint>

#include "zkParameter.h"

namespace pixmora {

inline double variantDouble(LONG index) { return Parameter::zkGetParameter(index).dblVal; }
inline int32_t variantLong(LONG index) { return Parameter::zkGetParameter(index).lVal; }

inline void setVariant(LONG index, double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  Parameter::zkSetParameter(index, v);
}

inline void setVariant(LONG index, int32_t value) {
  VARIANT v;
  VariantInit(&v);
  v.ullVal = 0;
  v.vt = VT_I4;
  v.lVal = value;
  Parameter::zkSetParameter(index, v);
}

}  // namespace pixmora
