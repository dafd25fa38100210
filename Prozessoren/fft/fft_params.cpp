#include "fft_params.hpp"

#include "zkEx.h"
#include "zkSwitchCheck.h"
#include "zkParameter.h"
#include "zkVariantParams.h"

namespace fftlib {

int32_t readSwitch(int32_t i) { return zk::variantShort(i); }

double readLimit(int32_t i) { return Parameter::zkGetParameter(i).dblVal; }

int32_t readDialogSwitch(int32_t i) { return zk::dialogShort(i); }

void FftParams::zkGetParams() { realimag = readSwitch(0); }

void FftParams::zkGetDialogParams() { realimag = readDialogSwitch(0); }

void FftParams::zkSetParams() const { Parameter::zkSetParameter(0, static_cast<int>(realimag)); }

void FftParams::check() const { zk::checkSwitch("realimag", realimag, 1); }

}  // namespace fftlib
