#pragma once
// The parameter "realimag" of "FFT" and "IFFT" (index 0, type code 2, default 0): the form of
// the spectrum, 0 real and imaginary parts, 1 magnitudes and phases.
#include <cstdint>

namespace fftlib {

class FftParams {
 public:
  int32_t realimag = 0;

  // For a run: the low 16 bits of the stored value, as a signed number, whatever the VARIANT's
  // type tag says.
  void zkGetParams();
  // For the dialog: readDialogSwitch.
  void zkGetDialogParams();
  void zkSetParams() const;
  // "FFT" refuses a form other than 0 and 1 (see zk::checkSwitch); "IFFT" reads any value other
  // than 0 as magnitudes and phases.
  void check() const;
};

// The low 16 bits of parameter i's value, as a signed number (the run-time read of every switch).
int32_t readSwitch(int32_t i);
// The double in parameter i's value word (the run-time read of every limit).
double readLimit(int32_t i);
// The dialogs' read of switch i: typed (type code 2, else the kernel's refusal), and shown as a run
// reads it, by its low 16 bits as a signed number, so that 65536 shows the choice 0 that a run
// makes rather than none.
int32_t readDialogSwitch(int32_t i);

}  // namespace fftlib
