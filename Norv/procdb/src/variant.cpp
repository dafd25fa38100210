#include "procdb/variant.h"

#include "Grundel.h"

namespace procdb {

Variant Variant::Null() { return {VT_NULL, 0, 0}; }
Variant Variant::Boolean(bool v) { return BooleanRaw(v ? VARIANT_TRUE : VARIANT_FALSE); }
Variant Variant::BooleanRaw(int16_t v) { return {VT_BOOL, v, 0}; }
Variant Variant::Date(double oleDate) { return {VT_DATE, 0, oleDate}; }
Variant Variant::Currency(int64_t scaled) { return {VT_CY, scaled, 0}; }
Variant Variant::Error(int32_t code) { return {VT_ERROR, code, 0}; }

int32_t ParameterTypeCode(const Variant& v) {
  switch (v.vt()) {
    case VT_UI1: return zkBYTE;
    case VT_I2: return zkSHORT;
    case VT_I4: return zkLONG;
    case VT_R4: return zkFLOAT;
    case VT_R8: return zkDOUBLE;
    case VT_BSTR: return zkSTRING;
    default: return -1;
  }
}

}  // namespace procdb
