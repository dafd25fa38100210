#pragma once
// "Separ": how well a labelled feature set separates its classes, by the number of samples a
// condensed nearest-neighbour chain needs to classify every sample correctly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "distance.hpp"
#include "pins.hpp"

namespace classifier {

// "Merkmale" and "Klassen" in: BYTE, LONG, float or double each; no output.
using SeparabilityPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>>;

struct Condensed {
  std::vector<LONG> chain;  // the retained samples, in chain order
  bool conflict = false;    // two samples of one feature vector carry different classes
};

// Condenses M samples of L features (squaredDistanceInRange, so that samples whose squared
// distances pass the double range still compare by their true size) with their class values into the retained
// chain. The chain starts with sample 0; passes over the samples in order repeat until one
// changes nothing. For each sample b the chain is walked from its head:
//   - a retained sample at distance 0 is b's twin (b itself, or one of the same features; the
//     last one in chain order counts); a twin of another class value sets the conflict, and from
//     then on nothing changes;
//   - of the others the nearest gives the nearest class (on equal distances the one nearer the
//     head).
// A twin is unlinked when the nearest class is b's own; without a twin, b is appended when the
// nearest class is another than its own, or when no retained sample lies at a measurable distance
// other than 0. Class values are compared exactly (a floating class by its full value; NaN is one
// class with NaN). The
// features must be finite numbers: a sample then always finds itself as its twin.
template <class T, class TK>
Condensed condense(const T* const* x, const TK* classes, size_t M, size_t L) {
  // Two class values are one class when they are equal, or both NaN (no class): a NaN label, as
  // IEEE compares it, differed from itself, so its sample was a twin of another class and the
  // whole set a conflict.
  auto differ = [](TK a, TK b) {
    if constexpr (std::is_floating_point_v<TK>)
      if (a != a && b != b) return false;
    return a != b;
  };
  Condensed result;
  if (M == 0) return result;
  std::vector<LONG> next(M, -1);
  LONG head = 0;  // the chain never empties: a twin is unlinked only beside another sample
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t bi = 0; bi < M; ++bi) {
      const auto b = static_cast<LONG>(bi);
      long double nearest = std::numeric_limits<long double>::infinity();
      bool found = false;
      TK nearestClass{};
      LONG twin = -1, twinBefore = -1, before = -1;
      for (LONG e = head; e != -1; before = e, e = next[static_cast<size_t>(e)]) {
        const long double d = squaredDistanceInRange(x[e], x[b], L);
        if (d == 0) {
          if (differ(classes[e], classes[b])) result.conflict = true;
          twin = e;
          twinBefore = before;
        } else if (d < nearest) {
          nearest = d;
          nearestClass = classes[e];
          found = true;
        }
      }
      if (result.conflict) continue;
      if (twin >= 0) {
        if (found && !differ(classes[b], nearestClass)) {
          if (twinBefore == -1)
            head = next[static_cast<size_t>(twin)];
          else
            next[static_cast<size_t>(twinBefore)] = next[static_cast<size_t>(twin)];
          next[static_cast<size_t>(twin)] = -1;
          changed = true;
        }
      } else if (!found || differ(classes[b], nearestClass)) {
        next[static_cast<size_t>(before)] = b;
        next[bi] = -1;
        changed = true;
      }
    }
  }
  for (LONG e = head; e != -1; e = next[static_cast<size_t>(e)]) result.chain.push_back(e);
  return result;
}

struct Separability {
  double qs = 0;
  double qsi = 0;
};

// The two measures of a condensed set of M samples whose class numbers (truncated toward zero)
// are classNumbers. With C the class maximum (the largest class number, 0 when none is above 0),
// n_c the samples and k_c the retained samples of class c, and K the chain's length:
//   qs  = (C - K + M) / M
//   qsi = the mean over the classes that samples carry of (n_c - k_c + 1) / n_c; 0 when there
//         is none (a class number no sample carries would divide by n_c = 0).
// Both are 1 when the chain needs one sample per class present, and both 0 after a conflict.
// Class 0 (rejected samples) and negative numbers form no class.
inline Separability separability(const Condensed& condensed, const LONG* classNumbers, size_t M) {
  if (condensed.conflict || M == 0) return {};
  std::vector<LONG> classes;
  for (size_t s = 0; s < M; ++s)
    if (classNumbers[s] > 0) classes.push_back(classNumbers[s]);
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  std::vector<int64_t> samples(classes.size()), retained(classes.size());
  auto slotOf = [&](LONG c) { return static_cast<size_t>(std::lower_bound(classes.begin(), classes.end(), c) - classes.begin()); };
  for (size_t s = 0; s < M; ++s)
    if (classNumbers[s] > 0) ++samples[slotOf(classNumbers[s])];
  for (const LONG e : condensed.chain)
    if (classNumbers[e] > 0) ++retained[slotOf(classNumbers[e])];

  const auto classCount = static_cast<int64_t>(classes.size());
  const int64_t classMax = classes.empty() ? 0 : classes.back();
  Separability q;
  q.qs = static_cast<double>(classMax - static_cast<int64_t>(condensed.chain.size()) + static_cast<int64_t>(M)) /
         static_cast<double>(M);
  if (classCount > 0) {
    double sum = 0;
    for (size_t c = 0; c < classes.size(); ++c)
      sum += static_cast<double>(samples[c] - retained[c] + 1) / static_cast<double>(samples[c]);
    q.qsi = sum / static_cast<double>(classCount);
  }
  return q;
}

}  // namespace classifier
