// The kernel library's host entries behind HostPins.
#include <stdexcept>

#include "KorvundEntry.h"
#include "featureview/host_ports.h"

namespace featureview {

void KernelHostPins::SetPin(int32_t pin) { vbSetPin(pin); }
void KernelHostPins::SetMatrix(int32_t matrix) { vbSetMatrix(matrix); }
bool KernelHostPins::PinOccupied() { return vbGetIPinOccupied() == 1; }
int32_t KernelHostPins::MatrixCount() { return vbGetMCount(); }
int32_t KernelHostPins::VectorLength() { return vbGetVecLength(); }

double KernelHostPins::Element(int32_t index) {
  const VARIANT v = vbGetElement(index);
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    default: throw std::runtime_error("vbGetElement");
  }
}

bool KernelHostPins::Vector(std::vector<double>& values) {
  SAFEARRAY* array = nullptr;
  const bool ok = vbGetIVector_d(&array) == 1 && array != nullptr;
  if (ok) {
    const double* data = static_cast<const double*>(array->pvData);
    values.assign(data, data + array->rgsabound[0].cElements);
  }
  if (array) SafeArrayDestroy(array);
  return ok;
}

void KernelHostPins::Warning(const std::string& text) { vbSetWarning(text.c_str()); }

}  // namespace featureview
