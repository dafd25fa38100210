#pragma once
// The seven parameters of "Frequenzbereichsfilter", by index: 0 "realimag" (form of input and
// output, 0 real and imaginary parts, 1 magnitudes and phases), 1 "filter" (1 weighs the
// spectrum, 0 passes it on), 2 "whichpass" (0 low pass, 1 high pass, 2 band pass, 3 band stop),
// 3 "fgrenz", 4 "fgrenzunter", 5 "fgrenzober" (doubles: cut-off distances from the centre in
// cells, or the Gauss widths), 6 "which_type_of_filter" (0 rectangle, 1 Gauss). Switches have
// type code 2, limits type code 4.
#include <cstdint>

namespace fftlib {

class FilterParams {
 public:
  int32_t realimag = 0;
  int32_t filter = 1;
  int32_t whichpass = 0;
  double fgrenz = 50.0;
  double fgrenzunter = 20.0;
  double fgrenzober = 60.0;
  int32_t which_type_of_filter = 0;

  // For a run: switches from the low 16 bits of their values (signed), limits from the double
  // value words.
  void zkGetParams();
  // For the dialog: switches by readDialogSwitch, limits by the typed double read (the kernel
  // refuses a mismatching type code).
  void zkGetDialogParams();
  void zkSetParams() const;
  // Whether the spectrum is weighed: filter 1 with a kind (0 or 1) and a pass (0 to 3); any
  // other value passes the spectra on unweighed, only converted to the output type.
  bool weighs() const;
  // Refuses a realimag outside 0 and 1 (zk::checkSwitch's text) and, when the spectrum is
  // weighed, a limit the pass reads that is NaN, or a Gauss width of 0:
  //   "Die Grenzfrequenz (Parameter \"<name>\") muss eine Zahl sein (angegeben: nan)." (rectangle),
  //   "Die Breite des Gaussfilters (Parameter \"<name>\") muss eine Zahl sein (angegeben: nan).",
  //   "Die Breite des Gaussfilters (Parameter \"<name>\") darf nicht 0 sein."
  void check() const;
  // One warning for a filter other than 0 and 1 or, with filter 1, a kind or pass of no case:
  // the spectra are passed on unweighed.
  void warnUnchosen() const;
};

}  // namespace fftlib
