#include "norm_params.hpp"

#include <cmath>

#include "fft_params.hpp"
#include "zkSwitchCheck.h"
#include "zkEx.h"
#include "zkParameter.h"

namespace fftlib {

void NormParams::zkGetParams() {
  exponent = readLimit(0);
  whichfunction = readSwitch(1);
}

void NormParams::zkGetDialogParams() {
  Parameter::zkGetParameter(0, &exponent);
  whichfunction = readDialogSwitch(1);
}

void NormParams::zkSetParams() const {
  Parameter::zkSetParameter(0, exponent);
  Parameter::zkSetParameter(1, static_cast<int>(whichfunction));
}

void NormParams::check() const {
  zk::checkSwitch("whichfunction", whichfunction, 1);
  if (whichfunction != 0) return;
  // A workspace can carry any double: a root exponent that is no finite number would turn every
  // picture element into NaN.
  if (!std::isfinite(exponent)) throw new zkProcEx("Der Wurzelexponent muss eine endliche Zahl sein.");
  if (exponent < 0.0) throw new zkProcEx("Der Wurzelexponent darf nicht negativ sein.");
}

}  // namespace fftlib
