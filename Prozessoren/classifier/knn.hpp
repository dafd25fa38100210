#pragma once
// The k-nearest-neighbour recall "kNN (R)": the k nearest stored samples of every feature vector
// (neighbours.hpp, with the square of a float difference formed in float), then the decision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "neighbours.hpp"
#include "pins.hpp"
#include "zkConvert.h"

namespace classifier {

// Features, stored samples and classes BYTE, LONG, float or double.
using KnnRecallPins = TwoInOnePins;

// The class maximum M of stored labels: the largest label truncated toward zero to 32 bits, 0
// when no label is above 0. Each label is compared with M in the arithmetic of its type (a
// floating label with M as that type, an integer one as a 32-bit integer). A floating label at
// or beyond 2^31, an infinity among them, is no class number and has no counter, as a label of 0
// or below has none: truncated to 32 bits it gave M its low bits, or 0 for an infinity, and a
// single such label made every vote fall outside the counters, so every vector came out 0.
template <class TW>
LONG storedClassMax(const std::vector<TW>& labels) {
  LONG classMax = 0;
  for (const TW label : labels) {
    bool above;
    if constexpr (std::is_integral_v<TW>)
      above = static_cast<int64_t>(label) > classMax;
    else
      above = label > static_cast<TW>(classMax) && static_cast<double>(label) < 2147483648.0;
    if (above) classMax = zk::convert<LONG>(label);
  }
  return classMax;
}

// The decision for one feature vector from its `count` nearest places (neighbours.hpp) and the
// labels of the stored samples, as the value the class stream receives before its conversion:
//   - k = 1: the label at place 0 as it is stored (0 when no sample reached place 0);
//   - k > 1: the class c whose counter, at index (label - 1) truncated toward zero, got the most
//     votes of the places, a tie going to the higher class; only places whose index lies in
//     0 .. classMax-1 vote (a stored label of 0 or below has no counter), and 0 when none does;
//   - 0 when `reject` is set and place 0's distance exceeds `bound` (the nearest sample alone
//     decides; a distance equal to the bound is accepted; with no sample there, the empty
//     place's distance counts).
// `votes` is scratch space, kept by the caller across feature vectors.
template <class Label>
double knnDecision(const Neighbour* places, int count, int k, LONG classMax, bool reject, double bound,
                   double emptyDistance, Label&& labelOf, std::vector<LONG>& votes) {
  const double nearest = count > 0 ? places[0].distance : emptyDistance;
  if (reject && bound < nearest) return 0;
  if (k <= 1) return count > 0 && places[0].position >= 0 ? labelOf(places[0].position) : 0.0;
  votes.clear();
  for (int p = 0; p < count && places[p].position >= 0; ++p) {
    const double index = std::trunc(labelOf(places[p].position) - 1.0);
    if (index >= 0 && index < static_cast<double>(classMax)) votes.push_back(static_cast<LONG>(index));
  }
  std::sort(votes.begin(), votes.end());
  LONG winner = -1;
  size_t most = 0;
  for (size_t first = 0; first < votes.size();) {
    size_t last = first;
    while (last < votes.size() && votes[last] == votes[first]) ++last;
    if (last - first >= most) {
      most = last - first;
      winner = votes[first];
    }
    first = last;
  }
  return winner + 1;
}

}  // namespace classifier
