#pragma once
// The parameters of "kNN (R)", read by its compute export and by its dialog DlgKNN:
//   0 "euclid"   long    1 the squared Euclidean distance, any other value the city block
//   1 "Reject"   long    rejection on when not 0
//   2 "Radius"   double  first factor of the rejection bound
//   3 "distance" double  second factor of the rejection bound
//   4 "k"        long    number of neighbours; the recall takes a value below 1 as 1
#include <cstdint>

#include "rejection.hpp"

namespace classifier {

class KnnParams {
 public:
  int32_t euclid = 1;
  int32_t Reject = 1;
  double Radius = 1;
  double distance = 10000;
  int32_t k = 1;

  // All five from the value words of their VARIANTs (long, long, double, double, long), whatever
  // their type tags. A missing parameter passes the kernel's
  // "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // All five as VARIANTs of type VT_I4 or VT_R8, index 0 first.
  void zkSetParams() const;

  // The number of neighbours the recall uses: k, or 1 for a k below 1.
  int32_t neighbours() const { return k < 1 ? 1 : k; }
  // The rejection bound "Radius" x "distance", asked for only while rejection is on: a factor or
  // a product that is no number is refused naming the parameters (rejection.hpp).
  double bound() const { return rejectionBound("Radius", Radius, "distance", distance); }
};

}  // namespace classifier
