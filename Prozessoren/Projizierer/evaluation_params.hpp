#pragma once
// The parameters of "Bewertung", by index, all of type code 2: 0 "Gütemaß" (0 distance error,
// 1 neighbourhood rank), 1 "NachbarnX" and 2 "NachbarnY" (neighbours per object in X and in Y,
// read by the neighbourhood rank only). Read by the compute export and the dialog.
#include <cstdint>

#include "evaluation.hpp"

namespace projizierer {

class BewertungParams {
 public:
  int32_t Guetemass = projqual::kDistanceError;
  int32_t NachbarnX = 1;
  int32_t NachbarnY = 1;

  // Reads parameters 0, 1 and 2 in this order with the typed form; a missing one or one of
  // another type code passes the kernel's exception on.
  void zkGetParams();
  // Writes parameters 0, 1 and 2 in this order as 32-bit integers.
  void zkSetParams() const;
  projqual::EvaluationSettings settings() const { return {Guetemass, NachbarnX, NachbarnY}; }
};

}  // namespace projizierer
