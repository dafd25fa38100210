#pragma once
// zkTavo: focus values from rows of spectrum data.
#include <cstdint>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkMath.h"
#include "Ostrakit/zkValue.h"

class OSTRAKIT_API zkTavo : public zkObject {
 public:
  // Weights each row of FFT with Factors (one column) into a value s, optionally smooths s and
  // the base column 1 of Basis with zkMath::AvgDyn (Smooth, SmoothVal), and spreads s over the
  // coefficients Koeff(1..n):
  //   without fBasis  row i: s*Koeff(1) ... s*Koeff(n)                            (columns 1..n)
  //   with fBasis     row i: b, b + s*Koeff(1) ... b + s*Koeff(n), s*Koeff(1) ... s*Koeff(n)
  //                   (columns 0..2n, b = Basis(i, 1) or its smoothed value)
  // Rows of FFT count from 1. Arrays of the wrong shape raise errors 9 or 13; Factors that do not
  // fit FFT raise zkMath::MMult's error.
  zkValue CalcFocus(const zkValue& Basis, const zkValue& FFT, const zkValue& Factors,
                    const zkValue& Koeff, bool fBasis, uint8_t Smooth, int16_t SmoothVal) const;

 private:
  zkMath math_;
};
