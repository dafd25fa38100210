#pragma once
// "Select Feature": keeping the features that a selection list marks. Plain buffers; no kernel
// calls.
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "zkPinDispatch.h"

namespace feldrun {

// Features, selection list and selected features: BYTE, LONG, float or double each.
using SelectFeaturePins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// Whether a list entry keeps its feature: when it differs from v, compared in the entry's own
// type (a BYTE as 0 to 255, a float or double against v as a floating value). An entry that is not
// a number counts as equal, so it never keeps its feature.
template <class TListe>
bool keeps(TListe entry, int32_t v) {
  if constexpr (std::is_integral_v<TListe>)
    return static_cast<int64_t>(entry) != v;
  else
    return !std::isnan(entry) && static_cast<double>(entry) != static_cast<double>(v);
}

// The features 0 ... n-1 the list keeps, ascending.
template <class TListe>
std::vector<LONG> keptFeatures(const TListe* list, LONG n, int32_t v) {
  std::vector<LONG> kept;
  for (LONG i = 0; i < n; ++i)
    if (keeps(list[i], v)) kept.push_back(i);
  return kept;
}

}  // namespace feldrun
