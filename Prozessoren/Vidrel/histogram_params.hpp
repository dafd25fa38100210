#pragma once
// The parameters of "Histogramm", by index: 0 "Kumulativ" (1 cumulates, any other value does
// not), 1 "BitResolution" (bits of the bin index; the body clamps it into 0..8) and 2 "Norm"
// (nonzero divides every bin by the pixel count). All of type code 2. Read by the compute export
// and the dialog.
#include <cstdint>

#include "zkParameter.h"

namespace vidrel {

class HistoParams {
 public:
  int32_t BitResolution = 8;
  int32_t Kumulativ = 0;
  int32_t Norm = 1;

  // Reads parameters 0, 1 and 2 in this order; a missing one or one of another type code passes
  // the kernel's exception on.
  void zkGetParams();
  // Writes parameters 0, 1 and 2 in this order.
  void zkSetParams() const;
};

}  // namespace vidrel
