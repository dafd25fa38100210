#include "std_format_params.hpp"

#include "zkEx.h"

namespace fundor {

void StdFormatParams::Read() {
  DownThreshold = Parameter::zkGetParameter(0).dblVal;
  UpThreshold = Parameter::zkGetParameter(1).dblVal;
}

void StdFormatParams::zkGetParams() {
  try {
    Read();
    return;
  } catch (zkEx* e) {
    delete e;
  }
  try {
    Parameter::zkSetPCount(2);
    Parameter::zkSetPType(0, zkDOUBLE);
    Parameter::zkSetPType(1, zkDOUBLE);
    DownThreshold = 0.0;
    UpThreshold = 0.0;
    zkSetParams();
  } catch (zkEx* e) {
    delete e;
    throw new zkProcEx("Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.");
  }
}

void StdFormatParams::zkSetParams() const {
  Parameter::zkSetParameter(0, DownThreshold);
  Parameter::zkSetParameter(1, UpThreshold);
}

}  // namespace fundor
