#pragma once
// The sample store of "kNN (L)" and "PNN (L)": every training sample, its features then its
// label, becomes one object of the SampleWeights stream (weights.hpp), whatever its label.
#include <cstddef>

#include "pins.hpp"
#include "zkConvert.h"

namespace classifier {

// Features, classes and the stored samples BYTE, LONG, float or double.
using SampleStorePins = TwoInOnePins;

// One stored sample: the n features, then the label, each converted to the stored type without
// clamping (a feature 300.7 becomes 44 as a BYTE, a label -1.5 becomes 255).
template <class TBild, class TKlassen, class TWeights>
inline void storeSample(const TBild* features, size_t n, TKlassen label, TWeights* out) {
  zk::convertRow(features, out, n);
  out[n] = zk::convert<TWeights>(label);
}

}  // namespace classifier
