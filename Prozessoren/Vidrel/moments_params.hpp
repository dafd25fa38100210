#pragma once
// The parameters of "Momenten Invarianten", by index, all of type code 2 and read as the 32-bit
// integer of their VARIANT: 0 "order" (highest moment order), 1 "translation", 2 "size",
// 3 "rotation" (switches, on when nonzero). Read by the compute export and the dialog.
#include <climits>
#include <cstdint>

#include "zkParameter.h"

namespace vidrel {

class MomParams {
 public:
  // The orders the processor accepts (the dialog offers 0 to 9). Beyond 255 a moment of any
  // picture wider than 16 pixels lies outside the double range, while the work and the working
  // arrays grow faster than the square of the order (an order of a few thousand takes
  // gigabytes and minutes).
  static constexpr int32_t kMaxOrder = 255;

  int32_t order = 1;
  int32_t translation = 1;
  int32_t size = 0;
  int32_t rotation = 0;

  // Reads parameters 0 to 3 through their VARIANTs; a missing parameter or a type code outside
  // 0..4 passes the kernel's exception on.
  void zkGetParams();
  // Writes parameters 0 to 3 in index order, each as a VARIANT of type VT_I4.
  void zkSetParams() const;
  // Throws zkProcEx "Die Ordnung der Momente muss zwischen 0 und 255 liegen (order = <n>)."
  // for an order the moment routines cannot serve.
  void check() const;
};

}  // namespace vidrel
