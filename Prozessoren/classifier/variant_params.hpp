#pragma once
// Parameters read and written through their VARIANTs, as most of the library's processors and
// dialogs do: a read takes the value word as the parameter's declared type (32 bits for a long,
// 16 for a short, 64 for a double) whatever the VARIANT's type tag says; a write stores a VARIANT
// of exactly that type (VT_I4, VT_I2, VT_R8). A missing parameter passes the kernel's
// "Parameter konnten nicht gelesen werden." on, a failed store its
// "Parameter konnten nicht ordnungsgemäß gesetzt werden.".
#include <cstdint>

#include "zkParameter.h"

namespace classifier {

inline int32_t variantLong(LONG index) { return Parameter::zkGetParameter(index).lVal; }
inline int32_t variantShort(LONG index) { return Parameter::zkGetParameter(index).iVal; }
inline double variantDouble(LONG index) { return Parameter::zkGetParameter(index).dblVal; }

inline void setVariantLong(LONG index, int32_t value) {
  VARIANT v;
  VariantInit(&v);
  v.ullVal = 0;
  v.vt = VT_I4;
  v.lVal = value;
  Parameter::zkSetParameter(index, v);
}

// The value is cut to its low 16 bits.
inline void setVariantShort(LONG index, int32_t value) {
  VARIANT v;
  VariantInit(&v);
  v.ullVal = 0;
  v.vt = VT_I2;
  v.iVal = static_cast<SHORT>(value);
  Parameter::zkSetParameter(index, v);
}

inline void setVariantDouble(LONG index, double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  Parameter::zkSetParameter(index, v);
}

}  // namespace classifier
