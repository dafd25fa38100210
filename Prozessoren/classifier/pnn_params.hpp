#pragma once
// The parameters of "PNN (R)", read by its compute export and by its dialog DlgPNN, all from the
// value words of their VARIANTs whatever their type tags (the short ones as 16-bit integers):
//   0 "euclid"     short   1 the squared Euclidean distance, any other value the city block
//   1 "Reject"     short   rejection by "Threshold" on when not 0 (class-number output only)
//   2 "Threshold"  double  the smallest winning score that is accepted while rejection is on
//   3 "distance"   double  not used; the dialog writes it back as it was
//   4 "sigmasq"    double  the width sigma of the Gaussians (not its square)
//   5 "pnnoutput"  short   1 one class number per object, any other value the K class scores
//   6 "pnnapriori" short   1 each score divided by its class's stored-sample count; any other
//                          value each score times K divided by the stored-sample count
#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace classifier {

class PnnParams {
 public:
  int32_t euclid = 1;
  int32_t Reject = 0;
  double Threshold = 1;
  double distance = 1;
  double sigmasq = 1;
  int32_t pnnoutput = 1;
  int32_t pnnapriori = 0;

  // All seven in index order. A missing parameter passes the kernel's
  // "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // All seven in index order, the short ones as VT_I2 (cut to 16 bits), the others as VT_R8.
  void zkSetParams() const;

  // The divisor of the kernel exponent: sigmasq squared, or 1e-06 (not squared) when sigmasq is
  // not above 0 or not a number. A square that underflows to 0 (sigmasq below 1e-162) is the
  // smallest double instead, so a stored sample equal to the vector still weighs e^0 = 1, where
  // 0 / 0 made its score NaN.
  double divisor() const { return sigmasq > 0 ? std::max(sigmasq * sigmasq, DBL_TRUE_MIN) : 1e-06; }
};

}  // namespace classifier
