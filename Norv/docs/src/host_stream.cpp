// Parameters and elements of the current processor call, read through the kernel library.
#include "host_stream.h"

#include <string>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"
#include "platform/automation_error.h"
#include "platform/numeric.h"

namespace docs::host {

void Fail(const char* form, int32_t number) {
  throw plat::AutomationError(number, form, ostrakit::runtimeErrorText(number));
}

std::optional<double> NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal != 0 ? -1.0 : 0.0;
    case VT_BSTR:
      try {
        return zkValue(std::string(v.bstrVal ? v.bstrVal : "")).toDouble();
      } catch (...) {
        return std::nullopt;
      }
    default: return std::nullopt;
  }
}

std::optional<double> ParameterNumber(LONG index) {
  VARIANT v;
  VariantInit(&v);
  std::optional<double> n;
  if (vbGetParameter(&v, &index) != 0) n = NumberOf(v);
  VariantClear(&v);
  return n;
}

int32_t WholeParameter(LONG index, int32_t fallback) {
  const std::optional<double> n = ParameterNumber(index);
  if (!n) return fallback;
  const double r = plat::roundHalfEven(*n);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return fallback;
  return static_cast<int32_t>(r);
}

bool FlagParameter(LONG index, bool fallback) {
  const std::optional<double> n = ParameterNumber(index);
  return n ? *n != 0 : fallback;
}

Elements::Elements(const char* form) : form_(form) {
  if (vbGetIVector_v(&array_) == 0 || array_ == nullptr) Fail(form_, 5);
}

Elements::~Elements() { SafeArrayDestroy(array_); }

const VARIANT& Elements::operator[](int32_t k) const {
  if (k < 0 || k >= size()) Fail(form_, 9);
  return static_cast<const VARIANT*>(array_->pvData)[k];
}

double Elements::Value(int32_t k) const {
  const std::optional<double> n = NumberOf((*this)[k]);
  if (!n) Fail(form_, 13);
  return *n;
}

}  // namespace docs::host
