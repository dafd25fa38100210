#pragma once
// The parameter of "Concat Feat": 0 "UseXY", type code 2. 0 joins two matrices as one column of
// all their elements; any other value sets them side by side, row by row. Read by the compute
// export and the dialog.
#include <cstdint>

#include "zkInterface.h"

namespace feldrun {

class DConcatFeat : public zkInterface {
 public:
  int32_t UseXY = 0;

  // Reads parameter 0; a missing one or one of another type code passes the kernel's exception on.
  void zkGetParams();
  // Writes parameter 0.
  void zkSetParams() const;
};

}  // namespace feldrun
