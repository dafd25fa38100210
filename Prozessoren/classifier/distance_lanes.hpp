#pragma once
// Every distance between feature vectors and stored vectors, for the recalls that need more than
// the nearest few (the kernel sums of the probabilistic net, the per-class minimum distances):
//
//   allDistances<TBild, TStored, Square>(features, featureCount, stored, storedCount, n, metric,
//                                        add, done);
//
// The feature vectors are taken in blocks of at most maxBlockLanes() vectors. For a block that
// begins at feature vector `first` and holds `count` vectors, it calls
//
//   add(lane, j, d)       the distance d of feature vector first + lane to stored vector j,
//                         for every stored vector j in ascending order
//   done(first, count)    once the block has met every stored vector
//
// and then goes on with the next block; only the last block can hold fewer vectors than lanes.
// The distance and the arithmetic of each term are those of distance.hpp, formed as neighbours.hpp
// forms them: the vectors of a block lie side by side in the lanes of vector registers, each lane
// summing in element order, so every instruction set gives the bits of a single loop. Feature
// vectors are read as n elements, stored vectors as their first n; both are read in place.
//
// allDistanceLanes is the same search handing the distances over a run of stored vectors at a
// time, as the block's lanes hold them, for sinks that go on working on whole lanes:
//
//   sink(used, j0, count, lanes, d)   d[(j - j0) * lanes + l], l < lanes, the distance of lane l
//                                     to stored vector j, j0 <= j < j0 + count; the block holds
//                                     `used` feature vectors, lanes at and past it repeat the last
#include <algorithm>
#include <cstddef>
#include <vector>

#include "neighbours.hpp"

namespace classifier {

// The largest block the searches hand out in the instruction set in use.
inline size_t maxBlockLanes() { return 4 * kernels::doubleLanes(); }

template <class TBild, class TStored, FloatSquare Square, class Sink, class Done>
void allDistanceLanes(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                      size_t storedCount, size_t n, Metric metric, Sink&& sink, Done&& done) {
  using TDiff = DiffType<TBild, TStored>;
  // Stored vectors per run: the distances of a wide block stay within the first-level cache.
  constexpr size_t kRun = 64;
  const size_t narrow = kernels::doubleLanes(), wide = 4 * narrow;
  std::vector<TDiff> block(n * wide);
  std::vector<double> distances(kRun * wide);
  for (size_t first = 0; first < featureCount;) {
    const size_t left = featureCount - first;
    const bool useWide = 2 * left >= wide;
    const size_t lanes = useWide ? wide : narrow;
    const size_t used = std::min(left, lanes);
    transposeBlock(features, first, used, lanes, n, block.data());
    withKind<TStored, TDiff, Square>(metric, [&](auto kind) {
      for (size_t j0 = 0; j0 < storedCount; j0 += kRun) {
        const size_t count = std::min(kRun, storedCount - j0);
        kernels::distanceBlock<decltype(kind)>(useWide, block.data(), n, stored + j0, count, distances.data());
        sink(used, j0, count, lanes, static_cast<const double*>(distances.data()));
      }
    });
    done(first, used);
    first += used;
  }
}

template <class TBild, class TStored, FloatSquare Square, class Add, class Done>
void allDistances(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                  size_t storedCount, size_t n, Metric metric, Add&& add, Done&& done) {
  allDistanceLanes<TBild, TStored, Square>(
      features, featureCount, stored, storedCount, n, metric,
      [&](size_t used, size_t j0, size_t count, size_t lanes, const double* d) {
        for (size_t j = 0; j < count; ++j)
          for (size_t l = 0; l < used; ++l) add(l, j0 + j, d[j * lanes + l]);
      },
      done);
}

}  // namespace classifier
