#pragma once
// The five parameters of "Distanz Topologie", by index: 0 the measure (0 distance error E,
// 1 topology quality q), 1 the neighbours in X, 2 a flag and 3 a number that only hidden dialog
// controls edit, 4 the neighbours in Y. 0, 1, 2 and 4 have type code 2, 3 type code 4.
// Read by the compute export and the dialog.
#include <cstdint>

#include "evaluation.hpp"

namespace rankolt {

class RankoltParams {
 public:
  int32_t measure = projqual::kDistanceError;
  int32_t nnnx = 1;
  int32_t hiddenFlag = 0;
  double hiddenNumber = 1.0;
  int32_t mnny = 1;

  // Reads the three the evaluation uses in their VARIANT form, whatever the VARIANT's own type:
  // the measure from index 0 as a switch, the low 16 bits of its value word taken signed (65537
  // is 1), the neighbour counts from indices 1 and 4 as 32-bit values. A missing index passes the
  // kernel's exception on.
  void zkGetEvaluationParams();
  // Reads all five in index order the same way: index 2 as the low 16 bits taken signed,
  // index 3 as the double.
  void zkGetParams();
  // Writes all five in index order: index 3 as a VT_R8 VARIANT, the others as VT_I4 VARIANTs of
  // the whole member.
  void zkSetParams() const;
  projqual::EvaluationSettings settings() const { return {measure, nnnx, mnny}; }
};

}  // namespace rankolt
