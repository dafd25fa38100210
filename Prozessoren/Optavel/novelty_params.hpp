#pragma once
// The six parameters that "NOVAS(T)" and "NOVAS(R)" share by index, all of type code 2 and read
// as the 32-bit integer of their VARIANT, written as VT_I4:
//   0 input smoothing ("NTInSmooth", "INSMOOTH"): nonzero compares window means
//   1 slope ("NTSlope", "SLOPE"): exactly 1 uses the deviation plane
//   2 threshold smoothing ("NTThetaSmooth", "SMOOTH"): exactly 1 max-filters the threshold
//     plane (training only)
//   3 smoothing half-size ("NTEdInSmooth", "INWINDOW")
//   4 max-filter half-size ("NTThetaEdSmooth", "WINDOW"; training only)
//   5 distance kind ("NOVAST_EAK", "EUKLID"): 0 Euclidean, any other value Manhattan
#include <cstdint>

namespace optavel {

class NovasParams {
 public:
  int32_t inSmooth = 0, slope = 0, thetaSmooth = 0, smoothHalf = 0, maxHalf = 0, kind = -1;

  void zkGetParams();
  void zkSetParams() const;
  // Refuses a negative half-size of a window in use, as zkProcEx:
  //   "Die Fenstergröße der Glättung darf nicht negativ sein (<n>)."
  //   "Die Fenstergröße des Max-Filters darf nicht negativ sein (<n>)."  (with usesMaxFilter)
  void check(bool usesMaxFilter) const;
};

}  // namespace optavel
