#pragma once
// "Post Classifier": the class labels of the tiles of one picture voted into one class. The tiles
// of a picture are T consecutive objects of a class-label stream, T = XCount x YCount of the tile
// grid that "Extrakt Mult" records in its stream's user data (group 0, items 2 and 6).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "post_class_params.hpp"
#include "zkPinDispatch.h"

namespace classifier {

// "Klassen" in and "Klassen" out: BYTE, LONG, float or double each.
using PostClassPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The class of one picture from the labels of its tiles (each 0 or above; 0 stands for a
// rejected tile). `labels` is sorted in place.
//   - All tiles carry one class: that class (0 included) when All is 1, else ClassA.
//   - They disagree, by Diff: 0 the most frequent class, ties to the lowest, rejected tiles
//     taking part; 1 the least frequent class above 0, ties to the lowest; 2 ClassD.
inline LONG votedClass(std::vector<LONG>& labels, const PostClassParams& params) {
  std::sort(labels.begin(), labels.end());
  if (labels.empty() || labels.front() == labels.back()) {
    if (params.All != 1 || labels.empty()) return params.ClassA;
    return labels.front();
  }
  if (params.Diff == 2) return params.ClassD;
  LONG best = 0;
  size_t bestCount = 0;
  for (size_t first = 0; first < labels.size();) {
    size_t last = first;
    while (last < labels.size() && labels[last] == labels[first]) ++last;
    const size_t count = last - first;
    if (params.Diff == 0 ? count > bestCount : labels[first] > 0 && (bestCount == 0 || count < bestCount)) {
      best = labels[first];
      bestCount = count;
    }
    first = last;
  }
  return best;
}

}  // namespace classifier
