#pragma once
// Parameters read and written in their VARIANT form, as the parameter classes and dialogs of the
// libraries that take a parameter's value word whatever the VARIANT's own type tag says: a 4-byte
// integer for a parameter of type code 2, an 8-byte double for type code 4. Stores write
// VARIANTs of type VT_I4 and VT_R8. A missing parameter, or a type code outside 0 to 4, passes
// the kernel's exception on (zkParameter.h).
#include <cstdint>

#include "zkParameter.h"

namespace zk {

inline int32_t variantLong(LONG index) { return Parameter::zkGetParameter(index).lVal; }
// The low 16 bits of the value word taken as a signed number, as the libraries read switches and
// radio indexes.
inline int32_t variantShort(LONG index) { return Parameter::zkGetParameter(index).iVal; }
inline double variantDouble(LONG index) { return Parameter::zkGetParameter(index).dblVal; }

inline void setVariant(LONG index, int32_t value) {
  VARIANT v;
  VariantInit(&v);
  v.ullVal = 0;
  v.vt = VT_I4;
  v.lVal = value;
  Parameter::zkSetParameter(index, v);
}

inline void setVariant(LONG index, double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  Parameter::zkSetParameter(index, v);
}

}  // namespace zk
