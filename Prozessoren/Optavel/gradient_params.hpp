#pragma once
// The parameters of "Gradienten", by index: 0 "1x3" (kernel choice 0 to 3), 1 "xyGradient"
// (0 the x/y form, any other value the magnitude/phase form) and 2 "threshold" (magnitude above
// which the direction code is computed). Type codes 2, 2 and 4.
#include <cstdint>

namespace optavel {

class GradientParams {
 public:
  int32_t kernel = -1;
  int32_t form = -1;
  double threshold = 0.0;

  // The processor's read: the typed forms, which require type codes 2, 2 and 4 ("Parameter
  // konnten nicht gelesen werden (Falscher Datentyp)." otherwise).
  void zkGetParams();
  // The dialog's read: the value words of the three VARIANTs, whatever their tags.
  void zkGetVariants();
  // Writes parameters 0 and 1 as VT_I4 and parameter 2 as VT_R8.
  void zkSetParams() const;
};

}  // namespace optavel
