#pragma once
// The parameters of "Binarisation" (0 "above", 1 "below", 2 "threshold") and of "BinAdapt"
// (0 "above", 1 "below", 2 "consta", 3 "offset", all doubles, and 4 "TA", long). Read from the
// value words of their VARIANTs and written back as VT_R8 and VT_I4; a missing parameter passes
// the kernel's "Parameter konnten nicht gelesen werden." on.
#include "binarise.hpp"

namespace pixmora {

class BinParams {
 public:
  double above = 0;
  double below = 0;
  double threshold = 0;

  void zkGetParams();
  void zkSetParams() const;
};

class BinAdaptParams {
 public:
  BinAdaptSettings values{0, 0, 0, 0, -1};

  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace pixmora
