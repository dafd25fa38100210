#include "filter_params.hpp"

#include <cmath>

#include "fft_params.hpp"
#include "zkSwitchCheck.h"
#include "zkEx.h"
#include "zkParameter.h"

namespace fftlib {

namespace {

// A limit the chosen rule reads must be a number: a workspace can carry any double, and a NaN
// would keep every cell of a rectangle rule and fill a Gauss-weighted spectrum with NaN. An
// infinity is a limit beyond every distance, which keeps or clears every cell, and a Gauss
// width that weighs every cell by 1. A Gauss width of 0 would divide by zero.
void checkLimit(const char* name, double value, bool gauss) {
  if (std::isnan(value))
    throw new zkProcEx("%s (Parameter \"%s\") muss eine Zahl sein (angegeben: nan).",
                       gauss ? "Die Breite des Gaussfilters" : "Die Grenzfrequenz", name);
  if (gauss && value == 0.0) throw new zkProcEx("Die Breite des Gaussfilters (Parameter \"%s\") darf nicht 0 sein.", name);
}

}  // namespace

void FilterParams::zkGetParams() {
  realimag = readSwitch(0);
  filter = readSwitch(1);
  whichpass = readSwitch(2);
  fgrenz = readLimit(3);
  fgrenzunter = readLimit(4);
  fgrenzober = readLimit(5);
  which_type_of_filter = readSwitch(6);
}

void FilterParams::zkGetDialogParams() {
  realimag = readDialogSwitch(0);
  filter = readDialogSwitch(1);
  whichpass = readDialogSwitch(2);
  Parameter::zkGetParameter(3, &fgrenz);
  Parameter::zkGetParameter(4, &fgrenzunter);
  Parameter::zkGetParameter(5, &fgrenzober);
  which_type_of_filter = readDialogSwitch(6);
}

void FilterParams::zkSetParams() const {
  Parameter::zkSetParameter(0, static_cast<int>(realimag));
  Parameter::zkSetParameter(1, static_cast<int>(filter));
  Parameter::zkSetParameter(2, static_cast<int>(whichpass));
  Parameter::zkSetParameter(3, fgrenz);
  Parameter::zkSetParameter(4, fgrenzunter);
  Parameter::zkSetParameter(5, fgrenzober);
  Parameter::zkSetParameter(6, static_cast<int>(which_type_of_filter));
}

bool FilterParams::weighs() const {
  return filter == 1 && (which_type_of_filter == 0 || which_type_of_filter == 1) && whichpass >= 0 && whichpass <= 3;
}

void FilterParams::check() const {
  zk::checkSwitch("realimag", realimag, 1);
  if (!weighs()) return;
  const bool gauss = which_type_of_filter == 1;
  if (whichpass <= 1) {
    checkLimit("fgrenz", fgrenz, gauss);
  } else {
    checkLimit("fgrenzunter", fgrenzunter, gauss);
    checkLimit("fgrenzober", fgrenzober, gauss);
  }
}

void FilterParams::warnUnchosen() const {
  constexpr const char* kUnweighted = "Die Spektren werden ungefiltert weitergegeben.";
  if (filter != 0) zk::warnUnchosenSwitch("filter", filter, 1, kUnweighted);
  if (filter != 1) return;
  zk::warnUnchosenSwitch("which_type_of_filter", which_type_of_filter, 1, kUnweighted);
  if (which_type_of_filter == 0 || which_type_of_filter == 1) zk::warnUnchosenSwitch("whichpass", whichpass, 3, kUnweighted);
}

}  // namespace fftlib
