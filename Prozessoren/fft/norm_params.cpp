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
  // A workspace can carry any double: a root exponent of NaN would turn every picture element
  // into NaN. An infinite one gives the root power 1 / inf = 0, as the exponent 0 does.
  if (std::isnan(exponent)) throw new zkProcEx("Der Wurzelexponent muss eine Zahl sein (angegeben: nan).");
  if (exponent < 0.0) throw new zkProcEx("Der Wurzelexponent darf nicht negativ sein.");
}

}  // namespace fftlib
