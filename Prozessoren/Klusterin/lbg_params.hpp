#pragma once
// The six parameters of "LBG-Clustering", by index and type code:
//   0 CodeBookType     (2)  0 random vectors near the centre of the data, 1 the first n input
//                           vectors; any other value: every vector 0
//   1 CB_Vektor_Count  (2)  n, the number of code-book vectors
//   2 UnUsed           (2)  edited by a hidden dialog control; the computation never reads it
//   3 LimitCostFkt     (4)  shown in the protocol only
//   4 Iterations       (2)  the number of iterations
//   5 DistanceType     (2)  0 Euclidean, any other value city block
// All are taken from their VARIANT's value word whatever its type: 0, 2 and 5 as the low 16
// bits taken signed, 1 and 4 as 32-bit values, 3 as the double. A missing index passes the
// kernel's exception on.
#include <cstdint>

#include "lbg.hpp"

namespace klusterin {

class KlusterinParams {
 public:
  int32_t CodeBookType = 0;
  int32_t CB_Vektor_Count = 1;
  int32_t UnUsed = -1;
  double LimitCostFkt = 1.0;
  int32_t Iterations = 1;
  int32_t DistanceType = 0;

  // The five the computation reads, in index order (index 2 is not read).
  void zkGetComputeParams();
  // All six, in index order.
  void zkGetParams();
  // All six in index order: index 3 as a VT_R8 VARIANT, the others as VT_I4 VARIANTs.
  void zkSetParams() const;

  LbgSettings settings() const { return {CodeBookType, CB_Vektor_Count, LimitCostFkt, Iterations, DistanceType}; }
};

}  // namespace klusterin
