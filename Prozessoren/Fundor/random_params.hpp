#pragma once
// The parameters of "Random", by index: 0 "WB_Start" and 1 "WB_End" (doubles, the value range),
// 2 "x", 3 "y", 4 "Planes", 5 "MCount" (longs: the matrix size and the number of matrices) and
// 6 "Name" (text, the base of the matrix names). Read by the compute export and the dialog.
#include <cstdint>
#include <string>

#include "zkParameter.h"

namespace fundor {

class RandomParams {
 public:
  double WB_Start = 0.0;
  double WB_End = 0.0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t Planes = 0;
  int32_t MCount = 0;
  std::string Name;

  // Reads the seven values with the typed getters. A missing parameter or one of another type
  // passes the kernel's exception on; there is no reset.
  void zkGetParams();
  // Writes the seven values with the double, long and text setters.
  void zkSetParams() const;
};

}  // namespace fundor
