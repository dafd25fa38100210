#pragma once
// The parameters of "MinError Class.", read by its compute export and by its dialog DlgMinError:
//   0 "Rejection"    long    rejection on when not 0
//   1 "MinError"     double  the largest smallest error accepted
//   2 "MinDistance"  double  the smallest gap accepted between the smallest error and the
//                            runner-up
#include <cstdint>

namespace classifier {

class MinErrorParams {
 public:
  int32_t Rejection = 1;
  double MinError = 1;
  double MinDistance = 1;

  // All three with the typed reads (long, double, double), index 0 first. A missing parameter
  // passes the kernel's "Parameter konnten nicht gelesen werden." on, one of another type code
  // "Parameter konnten nicht gelesen werden (Falscher Datentyp)."; fields read before it keep
  // their new values.
  void zkGetParams();
  // All three with the typed writes, index 0 first.
  void zkSetParams() const;
};

}  // namespace classifier
