#pragma once
// The parameters of "LVQ3 (L)", read by its compute export and by its dialog DlgLVQ3Train, all
// from the value words of their VARIANTs whatever their type tags:
//   0 "apha"     double  start value of the learning rate
//   1 "epsilon"  double  factor on the rate when both nearest vectors carry the sample's class
//   2 "steps"    long    number of epochs (none for 0 or below)
//   3 "eta"      double  window: a sample moves vectors only when its distance ratio exceeds it
//   4 "Euklid"   long    0 the squared Euclidean distance, any other value the city block
// None has a range limit.
#include <cstdint>

namespace classifier {

class Lvq3Params {
 public:
  double apha = 0.5;
  double epsilon = 0.1;
  int32_t steps = 150;
  double eta = 0.3;
  int32_t Euklid = 0;

  // All five in index order. A missing parameter passes the kernel's
  // "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // All five in index order, "steps" and "Euklid" as VT_I4, the others as VT_R8.
  void zkSetParams() const;
};

}  // namespace classifier
