#pragma once
// The parameter of "Select Feature": 0 "invert_selection", type code 2, the value a list entry
// must differ from to keep its feature (0: entries other than 0 keep, 1: entries other than 1
// keep). Read by the compute export and the dialog, which shows it as a check box.
#include <cstdint>

#include "zkInterface.h"

namespace feldrun {

class DSelectFeature : public zkInterface {
 public:
  int32_t flag = 0;

  // Reads parameter 0; a missing one or one of another type code passes the kernel's exception on.
  void zkGetParams();
  // Writes parameter 0.
  void zkSetParams() const;
};

}  // namespace feldrun
