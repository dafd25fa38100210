#pragma once
// The reduced nearest-neighbour training "RNN (L)": a labelled sample set reduced in passes to a
// retained list of samples.
//
// A pass visits the samples in input order, members of the list included. The first sample of the
// run starts the list. Every other sample i measures its distance (double_distance.hpp) to every
// member in list order and notes
//   - its identical member: a member at distance 0 (a later one replaces an earlier one), and
//     whether any member at distance 0 carries another label (a conflict: the sample contradicts
//     the list and is passed over, as is whoever it would replace);
//   - its nearest member: the first member at the smallest distance above 0, and that member's
//     label held in the weights type.
// Then, for sample i:
//   - without an identical member, it is appended to the list when rejection is on and even its
//     nearest member lies beyond the radius, when no member could be measured against it, or
//     when its label differs from the nearest label;
//   - with an identical member and no conflict, that member leaves the list when rejection is on,
//     the nearest member carries sample i's label and lies within the radius (strictly).
// Passes repeat until one changes nothing. Labels are compared by value in the usual arithmetic
// of their two types (sample label TK, nearest label TW); the conflict test compares in TK.
//
// The conflict belongs to the sample that meets it: the next sample scans afresh. A sample is
// appended only while it is not a member, so a sample that cannot be measured against itself (a
// feature that is not a number) cannot enter the list twice.
#include <cstddef>
#include <limits>
#include <vector>

#include "double_distance.hpp"
#include "pins.hpp"
#include "zkConvert.h"

namespace classifier {

// Features, classes and the retained samples BYTE, LONG, float or double.
using RnnTrainPins = TwoInOnePins;

struct RnnRule {
  Metric metric = Metric::SquaredEuclid;
  bool reject = true;
  double radius = 10000;  // "Distanz" x "Radius", compared with the distance as it is formed
};

// The retained samples of `count` samples, as indices in list order. `features` holds the samples'
// n features one after another, already converted to the weights type TW; `labels` their labels.
template <class TW, class TK>
std::vector<LONG> reduceSamples(const TW* features, const TK* labels, size_t count, size_t n, const RnnRule& rule) {
  constexpr LONG kNone = -1;
  std::vector<LONG> next(count, kNone);
  std::vector<char> member(count, 0);
  LONG head = kNone, tail = kNone;
  auto append = [&](size_t i) {
    if (member[i]) return false;
    (tail == kNone ? head : next[static_cast<size_t>(tail)]) = static_cast<LONG>(i);
    next[i] = kNone;
    tail = static_cast<LONG>(i);
    member[i] = 1;
    return true;
  };
  std::vector<LONG> members;
  std::vector<const TW*> rows;
  std::vector<double> distances;
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = 0; i < count; ++i) {
      if (head == kNone) {
        append(i);
        continue;
      }
      members.clear();
      rows.clear();
      for (LONG k = head; k != kNone; k = next[static_cast<size_t>(k)]) {
        members.push_back(k);
        rows.push_back(features + static_cast<size_t>(k) * n);
      }
      distances.resize(members.size());
      doubleDistances(rule.metric, features + i * n, rows.data(), rows.size(), n, distances.data());

      long double minimum = std::numeric_limits<long double>::infinity();
      LONG nearest = kNone, identical = kNone, beforeIdentical = kNone;
      bool conflict = false;
      TW nearestLabel{};
      for (size_t p = 0; p < members.size(); ++p) {
        const size_t k = static_cast<size_t>(members[p]);
        const long double d = distanceInRange(rule.metric, features + i * n, rows[p], n, distances[p]);
        if (d == 0) {
          identical = members[p];
          beforeIdentical = p > 0 ? members[p - 1] : kNone;
          if (labels[k] != labels[i]) conflict = true;
        } else if (d < minimum) {
          minimum = d;
          nearest = members[p];
          nearestLabel = zk::convert<TW>(labels[k]);
        }
      }

      if (identical == kNone) {
        if ((rule.reject && minimum > rule.radius) || nearest == kNone || labels[i] != nearestLabel)
          changed |= append(i);
      } else if (!conflict && nearest != kNone && labels[i] == nearestLabel && rule.reject &&
                 rule.radius > minimum) {
        const size_t gone = static_cast<size_t>(identical);
        if (beforeIdentical == kNone)
          head = next[gone];
        else
          next[static_cast<size_t>(beforeIdentical)] = next[gone];
        if (tail == identical) tail = beforeIdentical;
        next[gone] = kNone;
        member[gone] = 0;
        changed = true;
      }
    }
  }
  std::vector<LONG> retained;
  for (LONG k = head; k != kNone; k = next[static_cast<size_t>(k)]) retained.push_back(k);
  return retained;
}

}  // namespace classifier
