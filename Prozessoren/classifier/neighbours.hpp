#pragma once
// The nearest stored vectors of feature vectors: the search that the distance classifiers share
// (the class means with one place, the stored samples with k places).
//
//   nearestNeighbours<TBild, TStored, Square>(features, featureCount, stored, storedCount, n,
//                                             metric, k, start, beyond, decide);
//
// For every feature vector i in order it measures the distance (distance.hpp) to every stored
// vector j in order and keeps the k nearest in places 0 .. k-1 by ascending distance: a stored
// vector enters when its distance is strictly below the distance of place k-1, so among equal
// distances the one that comes first stays ahead, and one at the distance of the k-th nearest
// does not enter. Places start empty at the distance `start` (position -1): a stored vector at
// `start` or beyond, or at a distance that is not a number, never enters; without a bound (start
// DBL_MAX or infinity) and with BeyondRange::Place a distance beyond the double range still
// places its stored vector by its distance in long double (placeBeyondRange), and places whose
// squared distances underflowed are taken again by their true distances (placeTiny). Then it
// calls
//
//   decide(i, places, count)
//
// with the `count` = min(k, storedCount) places of feature vector i (the places past the stored
// vectors could never be filled), in order on the calling thread; the searches run in bands of
// feature vectors over the program's threads (feature_bands.hpp). Feature vectors are read as n elements, stored vectors as their
// first n elements; both are read in place and never copied whole.
//
// The work runs on blocks of feature vectors side by side in the lanes of vector registers
// (neighbours_kernels.cpp, every instruction set the processor offers, the widest one chosen at
// the first call), each lane forming its sums in exactly the order a single vector would, so every
// instruction set gives the same bits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "distance.hpp"
#include "feature_bands.hpp"

namespace classifier {

struct Neighbour {
  double distance;
  LONG position;  // of the stored vector, from 0; -1 for an empty place
};

// ---- the block kernels (neighbours_kernels.cpp) ---------------------------------------------------

namespace kernels {

// The rule of one block kernel: the metric, the float square, the stored element type and the
// type of the differences (DiffType).
template <Metric M, FloatSquare S, class TStored, class TDiff>
struct Kind {
  static constexpr Metric metric = M;
  static constexpr FloatSquare square = S;
  using Stored = TStored;
  using Diff = TDiff;
};

// The doubles in one vector of the instruction set in use. A block holds that many feature
// vectors (narrow) or four times as many (wide).
size_t doubleLanes();

// The block's feature vectors lie transposed in q: element e of lane l at q[e * lanes + l],
// `lanes` doubleLanes() or, when `wide`, four times that.

// The neighbour search of one block against `count` stored vectors (the description at the top),
// places of lane l at places[l * k], set to the empty places by the caller.
template <class K>
void searchBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored,
                 size_t count, double start, int k, Neighbour* places);

// The distances of one block to `count` stored vectors: out[j * lanes + l], lane l to stored[j].
template <class K>
void distanceBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored,
                   size_t count, double* out);

}  // namespace kernels

// Enters a distance below place k-1's into places 0 .. k-1, behind the equal ones.
inline void insertNeighbour(Neighbour* places, int k, double d, LONG j) {
  int p = k - 1;
  while (p > 0 && d < places[p - 1].distance) {
    places[p] = places[p - 1];
    --p;
  }
  places[p] = {d, j};
}

// Feature vectors first .. first + used - 1 into `lanes` transposed lanes of block (element e of
// lane l at block[e * lanes + l]); lanes past the last vector repeat it.
template <class TDiff, class TBild>
void transposeBlock(const TBild* const* features, size_t first, size_t used, size_t lanes, size_t n, TDiff* block) {
  for (size_t l = 0; l < lanes; ++l) {
    const TBild* x = features[first + std::min(l, used - 1)];
    for (size_t e = 0; e < n; ++e) block[e * lanes + l] = static_cast<TDiff>(x[e]);
  }
}

// f(kind) with the block kernels' Kind of the metric chosen at run time.
template <class TStored, class TDiff, FloatSquare Square, class F>
void withKind(Metric metric, F&& f) {
  if (metric == Metric::SquaredEuclid)
    f(kernels::Kind<Metric::SquaredEuclid, Square, TStored, TDiff>{});
  else
    f(kernels::Kind<Metric::CityBlock, Square, TStored, TDiff>{});
}

// The places of one feature vector that the search left empty although no bound limits it (start
// beyond every finite distance): these are the stored vectors whose distance lies beyond the
// double range, which compare with nothing. They fill the empty places nearest first by their
// distance in long double (wideDistance), the first in order among equals, each at the distance
// infinity; those whose difference is NaN or infinite (an infinite feature) compare with none and
// stay out.
template <class TDiff, class TBild, class TStored>
void placeBeyondRange(Metric metric, const TBild* feature, const TStored* const* stored, size_t storedCount, size_t n,
                      Neighbour* places, int count) {
  int filled = 0;
  while (filled < count && places[filled].position >= 0) ++filled;
  std::vector<std::pair<long double, LONG>> far;
  for (size_t j = 0; j < storedCount; ++j) {
    if (std::any_of(places, places + filled, [&](const Neighbour& p) { return p.position == static_cast<LONG>(j); }))
      continue;
    const long double d = wideDistance<TDiff>(metric, feature, stored[j], n);
    if (std::isfinite(d)) far.emplace_back(d, static_cast<LONG>(j));
  }
  std::stable_sort(far.begin(), far.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t f = 0; f < far.size() && filled < count; ++f, ++filled)
    places[filled] = {std::numeric_limits<double>::infinity(), far[f].second};
}

// The squared distances below which the sum of squares of two vectors may have underflowed: its
// squares taken in double (a double difference), in float (a float difference squared in float),
// or none (every other square holds its value).
template <class TDiff, FloatSquare Square>
constexpr double kTinySquares = std::is_same_v<TDiff, double>                                   ? 0x1p-900
                                : std::is_same_v<TDiff, float> && Square == FloatSquare::InFloat ? 0x1p-100
                                                                                                 : 0.0;

// Whether stored vector `s` holds the feature vector's n elements, difference by difference as
// DiffType forms them.
template <class TDiff, class TBild, class TStored>
bool sameVector(const TBild* f, const TStored* s, size_t n) {
  for (size_t e = 0; e < n; ++e)
    if (!(static_cast<TDiff>(s[e]) - static_cast<TDiff>(f[e]) == 0)) return false;
  return true;
}

// Whether the places of one feature vector may be out of order because squares underflowed: a
// place at a squared distance below kTinySquares whose stored vector is not the feature vector
// itself (0 is then its true distance, and nothing comes nearer).
template <class TDiff, FloatSquare Square, class TBild, class TStored>
bool tinyPlaces(const TBild* feature, const TStored* const* stored, size_t n, const Neighbour* places, int count) {
  if constexpr (kTinySquares<TDiff, Square> == 0.0) {
    return false;
  } else {
    for (int p = 0; p < count; ++p)
      if (places[p].position >= 0 && places[p].distance < kTinySquares<TDiff, Square> &&
          !sameVector<TDiff>(feature, stored[static_cast<size_t>(places[p].position)], n))
        return true;
    return false;
  }
}

// The places of one feature vector taken again from every stored vector by its squared distance
// in long double (wideDistance), where tinyPlaces found squares that underflowed: nearest first,
// the first in order among equals, a vector entering below `start` (or, unbounded, at any finite
// distance); each place keeps that distance rounded to double.
template <class TDiff, class TBild, class TStored>
void placeTiny(const TBild* feature, const TStored* const* stored, size_t storedCount, size_t n, double start,
               bool unbounded, Neighbour* places, int count) {
  std::vector<std::pair<long double, LONG>> all;
  for (size_t j = 0; j < storedCount; ++j) {
    const long double d = wideDistance<Metric::SquaredEuclid, TDiff>(feature, stored[j], n);
    if (d < start || (unbounded && std::isfinite(d))) all.emplace_back(d, static_cast<LONG>(j));
  }
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int p = 0; p < count; ++p)
    places[p] = static_cast<size_t>(p) < all.size()
                    ? Neighbour{static_cast<double>(all[static_cast<size_t>(p)].first), all[static_cast<size_t>(p)].second}
                    : Neighbour{start, -1};
}

// Whether places left empty by squared distances beyond the double range are filled
// (placeBeyondRange) and places of squares that underflowed taken again (placeTiny): the recalls,
// which must name the nearest class, and "Ovl", which must find the nearest samples, do so;
// LeaveEmpty keeps the places as the double search leaves them.
enum class BeyondRange { LeaveEmpty, Place };

// The search described at the top of this file. `features` and `stored` hold one pointer per
// vector.
template <class TBild, class TStored, FloatSquare Square, class Decide>
void nearestNeighbours(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                       size_t storedCount, size_t n, Metric metric, int k, double start, BeyondRange beyond,
                       Decide&& decide) {
  using TDiff = DiffType<TBild, TStored>;
  const int places = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(k, 1)), storedCount));
  if (places == 0) {
    for (size_t i = 0; i < featureCount; ++i) decide(i, static_cast<const Neighbour*>(nullptr), 0);
    return;
  }
  // With many places the insertions outweigh the distances; narrow blocks then keep the lists
  // small.
  const size_t narrow = kernels::doubleLanes(), wide = places > 1024 ? narrow : 4 * narrow;
  const auto width = static_cast<size_t>(places);
  auto search = [&](size_t f0, size_t f1, Neighbour* found) {
    std::vector<TDiff> block(n * wide);
    std::vector<Neighbour> lists(wide * width);
    for (size_t first = f0; first < f1;) {
      const size_t left = f1 - first;
      const bool useWide = wide > narrow && 2 * left >= wide;
      const size_t lanes = useWide ? wide : narrow;
      const size_t used = std::min(left, lanes);
      transposeBlock(features, first, used, lanes, n, block.data());
      std::fill(lists.begin(), lists.begin() + static_cast<ptrdiff_t>(lanes * width), Neighbour{start, -1});
      withKind<TStored, TDiff, Square>(metric, [&](auto kind) {
        kernels::searchBlock<decltype(kind)>(useWide, block.data(), n, stored, storedCount, start, places, lists.data());
      });
      std::copy_n(lists.data(), used * width, found + (first - f0) * width);
      first += used;
    }
  };
  const bool place = beyond == BeyondRange::Place;
  const bool unbounded = place && start >= std::numeric_limits<double>::max();
  std::vector<Neighbour> refilled;
  inFeatureBands<Neighbour>(featureCount, width, wide, static_cast<double>(storedCount) * static_cast<double>(n + 1),
                            search, [&](size_t i, const Neighbour* row) {
                              if (place && metric == Metric::SquaredEuclid &&
                                  tinyPlaces<TDiff, Square>(features[i], stored, n, row, places)) {
                                refilled.resize(static_cast<size_t>(places));
                                placeTiny<TDiff>(features[i], stored, storedCount, n, start, unbounded,
                                                 refilled.data(), places);
                                row = refilled.data();
                              } else if (unbounded && row[places - 1].position < 0) {
                                refilled.assign(row, row + places);
                                placeBeyondRange<TDiff>(metric, features[i], stored, storedCount, n, refilled.data(), places);
                                row = refilled.data();
                              }
                              decide(i, row, places);
                            });
}

}  // namespace classifier
