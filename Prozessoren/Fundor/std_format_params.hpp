#pragma once
// The parameters of "Std Format": 0 "DownThreshold" and 1 "UpThreshold" (doubles, default 0).
// The compute export reads them as the box holds them; the dialog reads them the same way and
// repairs a list it cannot read.
#include "zkParameter.h"

namespace fundor {

class StdFormatParams {
 public:
  double DownThreshold = 0.0;
  double UpThreshold = 0.0;

  // Reads both values from the value words of their VARIANTs, whatever their type tags say. A
  // parameter the kernel cannot give passes its exception on ("Parameter konnten nicht gelesen
  // werden."); the parameter list is never changed.
  void Read();
  // The dialog's load: Read, and when that fails (a zkEx of any kind) the kernel's parameter list
  // is rebuilt as two doubles 0 and 0 and the members take those values; a failing rebuild throws
  // zkProcEx "Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.".
  void zkGetParams();
  // Writes both values with the double setter.
  void zkSetParams() const;
};

}  // namespace fundor
