#pragma once
// Parameters read and written in their VARIANT form, as the parameter classes and dialogs of the
// libraries that take a parameter's value word whatever the VARIANT's own type tag says: a 4-byte
// integer for a parameter of type code 2, a 2-byte one for type code 1, an 8-byte double for type
// code 4. Stores write VARIANTs of exactly that type (VT_I4, VT_I2, VT_R8). A missing parameter, or a type code outside 0 to 4, passes
// the kernel's exception on (zkParameter.h).
#include <cstdint>

#include "zkParameter.h"

namespace zk {

inline int32_t variantLong(LONG index) { return Parameter::zkGetParameter(index).lVal; }
// A switch or radio index: the low 16 bits of the value word taken as a signed number, whatever
// the tag, as the processors read their switches (65536 is 0, 65537 is 1), and as workspaces
// that store switches in the 2-byte form (VT_I2) need.
inline int32_t variantShort(LONG index) { return Parameter::zkGetParameter(index).iVal; }
inline double variantDouble(LONG index) { return Parameter::zkGetParameter(index).dblVal; }

// A parameter that a run reads by its low 16 bits (variantShort), as its dialog reads it: the
// typed int read (type code 2, else the kernel's refusal), then the low 16 bits as a signed
// number, so that the dialog shows the choice the run makes (65537 shows 1, 65536 shows 0).
inline int32_t dialogShort(LONG index) {
  int v = 0;
  Parameter::zkGetParameter(index, &v);
  return static_cast<int16_t>(v);
}

// A check box's state for a switch read as dialogShort reads it: 1 where the run's rule `on`
// takes the switch as on, else 0, so that the box is ticked exactly where a run takes it as on
// and OK without a change keeps what the run does.
template <class On>
int32_t dialogTick(LONG index, On on) {
  return on(dialogShort(index)) ? 1 : 0;
}

// The parameter's number read by the VARIANT's own type tag (a byte, 2- or 4-byte integer, single
// or double), for a parameter whose box may hold any numeric type; another tag, the value word
// as a double.
inline double variantNumber(LONG index) {
  const VARIANT v = Parameter::zkGetParameter(index);
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    default: return v.dblVal;
  }
}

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

inline void setVariant(LONG index, int32_t value) { setVariantLong(index, value); }
inline void setVariant(LONG index, double value) { setVariantDouble(index, value); }

}  // namespace zk
