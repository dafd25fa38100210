#pragma once
// The parameters of "EAK (R)", "RNN (L)" and "RNN (R)", which the dialog DlgClassifier edits:
//   0 "Euklid"     long    1 the squared Euclidean distance, any other value the city block
//   1 "Reject"     long    rejection on when not 0
//   2 "Radius"     double  first factor of the rejection threshold
//   3 "Distanz"    double  second factor of the rejection threshold
//   4 "KlassIndex" long    0 class numbers, 1 a-posteriori values as the recall's output
#include <cstdint>

#include "rejection.hpp"

namespace classifier {

class ClassifierParams {
 public:
  int32_t Euklid = 1;
  int32_t Reject = 1;
  double Radius = 1;
  double Distanz = 10000;
  int32_t KlassIndex = 0;

  // The dialog's read: all five with the typed reads (long, long, double, double, long). A
  // missing parameter, or one of another type code, passes the kernel's exception on
  // ("Parameter konnten nicht gelesen werden (Falscher Datentyp).").
  void zkGetParams();
  // All five with the typed writes, index 0 first.
  void zkSetParams() const;
  // The class-mean recall's read: "Euklid" and "Reject" as longs, "Radius" and "Distanz" as
  // doubles from the value words of their VARIANTs, whatever their type tags; "KlassIndex" is
  // not read.
  void zkGetRecallParams();

  // The rejection threshold "Radius" x "Distanz", asked for only while rejection is on: a factor
  // or a product that is no number is refused naming the parameters (rejection.hpp).
  double threshold() const { return rejectionBound("Radius", Radius, "Distanz", Distanz); }
};

}  // namespace classifier
