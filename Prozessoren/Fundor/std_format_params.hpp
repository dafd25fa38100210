#pragma once
// The parameters of "Std Format": 0 "DownThreshold" and 1 "UpThreshold" (doubles, default 0).
// Read by the compute export and by the dialog through the same load, so that the reset below
// applies to runs as well.
#include "zkParameter.h"

namespace fundor {

class StdFormatParams {
 public:
  double DownThreshold = 0.0;
  double UpThreshold = 0.0;

  // Reads both values from the value words of their VARIANTs, whatever their type tags say. When
  // they cannot be read (a zkEx of any kind), the kernel's parameter list is rebuilt as two
  // doubles 0 and 0 and the members take those values; a failing rebuild throws zkProcEx
  // "Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.".
  void zkGetParams();
  // Writes both values with the double setter.
  void zkSetParams() const;
};

}  // namespace fundor
