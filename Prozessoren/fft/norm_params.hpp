#pragma once
// The parameters of "Betragsspektrum visualisieren": 0 "exponent" (double, default 2: the degree
// of the root) and 1 "whichfunction" (type code 2, default 1: 0 root function, 1 base-10
// logarithm).
#include <cstdint>

namespace fftlib {

class NormParams {
 public:
  double exponent = 2.0;
  int32_t whichfunction = 1;

  // For a run: the exponent from the double value word, the switch from the low 16 bits.
  void zkGetParams();
  // For the dialog: the typed double read and readDialogSwitch.
  void zkGetDialogParams();
  void zkSetParams() const;
  // Refuses "whichfunction" outside 0 and 1 (zk::checkSwitch's text) and, for the root function, an
  // exponent of NaN, which would make every element NaN, and a negative one, whose mapping would
  // leave 0 to 255 and be infinite at the minimum:
  //   "Der Wurzelexponent muss eine Zahl sein (angegeben: nan)."
  //   "Der Wurzelexponent darf nicht negativ sein."
  void check() const;
};

}  // namespace fftlib
