#include "params_io.hpp"

#include "zkEx.h"

namespace feldrun {

namespace {

// Whether parameters 0 ... n-1 exist and are all of type code 2.
bool longParametersPresent(LONG n) {
  try {
    if (Parameter::zkGetPCount() < n) return false;
    for (LONG i = 0; i < n; ++i) {
      int stored = 0;
      Parameter::zkGetParameter(i, &stored);  // refuses every type code but 2
    }
    return true;
  } catch (zkEx* e) {
    delete e;
    return false;
  }
}

}  // namespace

void setLongParameters(std::initializer_list<int32_t> values) {
  if (!longParametersPresent(static_cast<LONG>(values.size())))
    throw new zkProcEx("Parameter konnten nicht ordnungsgemäß gesetzt werden.");
  LONG i = 0;
  for (int32_t v : values) Parameter::zkSetParameter(i++, static_cast<int>(v));
}

}  // namespace feldrun
