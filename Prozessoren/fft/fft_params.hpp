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
  // For the dialog: the typed read (type code 2 required, else the kernel's refusal).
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

}  // namespace fftlib
