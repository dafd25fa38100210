#pragma once
// The parameter of "Mittelwert": 0 "Mittelwerttyp" (long): 0 the mean of each matrix, 1 the mean
// of each plane of each matrix, 2 the mean matrix of the stream. Read and written through the
// integer forms, which check the parameter's type code.
#include <cstdint>

namespace pixmora {

class MeanParams {
 public:
  int32_t Mittelwerttyp = -1;

  // The compute export's read: the value as it is.
  void zkGetParams();
  // The dialog's read: a value outside 0 to 2 becomes 1.
  void zkGetParamsChecked();
  void zkSetParams() const;
};

}  // namespace pixmora
