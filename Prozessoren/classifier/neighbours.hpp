#pragma once
// The nearest stored vectors of feature vectors: the search that the distance classifiers share
// (the class means with one place, the stored samples with k places).
//
//   nearestNeighbours<TBild, TStored, Square>(features, featureCount, stored, storedCount, n,
//                                             metric, k, start, decide);
//
// For every feature vector i in order it measures the distance (distance.hpp) to every stored
// vector j in order and keeps the k nearest in places 0 .. k-1 by ascending distance: a stored
// vector enters when its distance is strictly below the distance of place k-1, so among equal
// distances the one that comes first stays ahead, and one at the distance of the k-th nearest
// does not enter. Places start empty at the distance `start` (position -1): a stored vector at
// `start` or beyond, or at a distance that is not a number, never enters. Then it calls
//
//   decide(i, places, count)
//
// with the `count` = min(k, storedCount) places of feature vector i (the places past the stored
// vectors could never be filled). Feature vectors are read as n elements, stored vectors as their
// first n elements; both are read in place and never copied whole.
//
// The work runs on blocks of feature vectors side by side in the lanes of vector registers, each
// lane forming its sums in exactly the order a single vector would, so the widest instruction set
// the processor offers (chosen once per load) gives the same bits as the base one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "distance.hpp"

namespace classifier {

struct Neighbour {
  double distance;
  LONG position;  // of the stored vector, from 0; -1 for an empty place
};

// The instruction sets of the search: base (16-byte vectors), AVX2 (32), AVX-512 (64).
enum class Isa { Base, Avx2, Avx512 };

namespace nb {

#define CLASSIFIER_INLINE __attribute__((always_inline)) inline

template <class T, int L>
struct Vec {
  typedef T type __attribute__((vector_size(L * sizeof(T))));
};
template <class T, int L>
using VecOf = typename Vec<T, L>::type;

template <class V, class T>
CLASSIFIER_INLINE void load(V& v, const T* p) {
  std::memcpy(&v, p, sizeof v);
}
template <class V, class T>
CLASSIFIER_INLINE void splat(V& v, T x) {
  for (size_t l = 0; l < sizeof v / sizeof x; ++l) v[l] = x;
}

// Adds one distance term of L lanes of differences to the sums, in double.
template <Metric M, FloatSquare Square, int L, class VD>
CLASSIFIER_INLINE void addTerm(VecOf<double, L>& acc, const VD& d) {
  using V = VecOf<double, L>;
  using TDiff = std::remove_cvref_t<decltype(d[0])>;
  if constexpr (M == Metric::CityBlock) {
    const V x = __builtin_convertvector(d, V);
    acc += x < 0.0 ? -x : x;
  } else if constexpr (std::is_same_v<TDiff, double>) {
    acc += d * d;
  } else if constexpr (std::is_same_v<TDiff, int32_t> ||
                       (std::is_same_v<TDiff, float> && Square == FloatSquare::InFloat)) {
    acc += __builtin_convertvector(d * d, V);
  } else {
    const V x = __builtin_convertvector(d, V);
    acc += x * x;
  }
}

// Enters a distance below place k-1's into places 0 .. k-1, behind the equal ones.
inline void insert(Neighbour* places, int k, double d, LONG j) {
  int p = k - 1;
  while (p > 0 && d < places[p - 1].distance) {
    places[p] = places[p - 1];
    --p;
  }
  places[p] = {d, j};
}

// A block of L * A feature vectors, transposed: element e of lane l at q[e * L * A + l]. Places
// of lane l at places[l * k], reset by the caller.
template <int L, int A, Metric M, FloatSquare Square, class TStored, class TDiff>
CLASSIFIER_INLINE void searchLanes(const TDiff* q, size_t n, const TStored* const* stored, size_t count,
                                   double start, int k, Neighbour* places) {
  using VD = VecOf<double, L>;
  using VC = VecOf<TDiff, L>;
  using VM = VecOf<int64_t, L>;
  constexpr size_t kLanes = static_cast<size_t>(L) * A;
  VD worst[A];
#pragma GCC unroll 8
  for (int a = 0; a < A; ++a) splat(worst[a], start);
  for (size_t j = 0; j < count; ++j) {
    const TStored* w = stored[j];
    VD acc[A] = {};
    for (size_t e = 0; e < n; ++e) {
      VC s;
      splat(s, static_cast<TDiff>(w[e]));
      const TDiff* qe = q + e * kLanes;
#pragma GCC unroll 8
      for (int a = 0; a < A; ++a) {
        VC x;
        load(x, qe + a * L);
        addTerm<M, Square, L>(acc[a], s - x);
      }
    }
    VM below = acc[0] < worst[0];
#pragma GCC unroll 8
    for (int a = 1; a < A; ++a) below |= acc[a] < worst[a];
    int64_t any = 0;
#pragma GCC unroll 16
    for (int l = 0; l < L; ++l) any |= below[l];
    if (any == 0) continue;
    for (int a = 0; a < A; ++a)
      for (int l = 0; l < L; ++l)
        if (acc[a][l] < worst[a][l]) {
          Neighbour* p = places + static_cast<size_t>(a * L + l) * static_cast<size_t>(k);
          insert(p, k, acc[a][l], static_cast<LONG>(j));
          worst[a][l] = p[k - 1].distance;
        }
  }
}

// One entry point per instruction set: `wide` blocks of four vectors, or of one.
#define CLASSIFIER_ISA(suffix, target, bytes)                                                        \
  template <Metric M, FloatSquare Square, class TStored, class TDiff>                             \
  target void search##suffix(bool wide, const TDiff* q, size_t n, const TStored* const* stored,   \
                             size_t count, double start, int k, Neighbour* places) {              \
    if (wide)                                                                                      \
      searchLanes<(bytes) / 8, 4, M, Square>(q, n, stored, count, start, k, places);              \
    else                                                                                           \
      searchLanes<(bytes) / 8, 1, M, Square>(q, n, stored, count, start, k, places);              \
  }
CLASSIFIER_ISA(Avx512, __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"))), 64)
CLASSIFIER_ISA(Avx2, __attribute__((target("avx2"))), 32)
CLASSIFIER_ISA(Base, , 16)
#undef CLASSIFIER_ISA
#undef CLASSIFIER_INLINE

}  // namespace nb

// The instruction sets this processor offers, base first.
inline std::vector<Isa> availableIsas() {
  __builtin_cpu_init();
  std::vector<Isa> isas = {Isa::Base};
  if (__builtin_cpu_supports("avx2")) isas.push_back(Isa::Avx2);
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
    isas.push_back(Isa::Avx512);
  return isas;
}

inline Isa widestIsa() {
  static const Isa isa = availableIsas().back();
  return isa;
}

// Feature vectors searched side by side: one vector's lanes of doubles, and four vectors' worth.
inline size_t narrowLanes(Isa isa) { return isa == Isa::Avx512 ? 8 : isa == Isa::Avx2 ? 4 : 2; }
inline size_t wideLanes(Isa isa) { return 4 * narrowLanes(isa); }

// The search described at the top of this file. `features` and `stored` hold one pointer per
// vector; `isa` is the instruction set, the widest one by default (tests run each).
template <class TBild, class TStored, FloatSquare Square, class Decide>
void nearestNeighbours(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                       size_t storedCount, size_t n, Metric metric, int k, double start, Decide&& decide,
                       Isa isa = widestIsa()) {
  using TDiff = DiffType<TBild, TStored>;
  const int places = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(k, 1)), storedCount));
  if (places == 0) {
    for (size_t i = 0; i < featureCount; ++i) decide(i, static_cast<const Neighbour*>(nullptr), 0);
    return;
  }
  // With many places the insertions outweigh the distances; narrow blocks then keep the lists
  // small.
  const size_t narrow = narrowLanes(isa), wide = places > 1024 ? narrow : wideLanes(isa);
  std::vector<TDiff> block(n * wide);
  std::vector<Neighbour> lists(wide * static_cast<size_t>(places));
  for (size_t first = 0; first < featureCount;) {
    const size_t left = featureCount - first;
    const bool useWide = wide > narrow && 2 * left >= wide;
    const size_t lanes = useWide ? wide : narrow;
    const size_t used = std::min(left, lanes);
    // Lanes past the last feature vector repeat it; their places are not handed out.
    for (size_t l = 0; l < lanes; ++l) {
      const TBild* x = features[first + std::min(l, used - 1)];
      for (size_t e = 0; e < n; ++e) block[e * lanes + l] = static_cast<TDiff>(x[e]);
    }
    std::fill(lists.begin(), lists.begin() + static_cast<ptrdiff_t>(lanes * static_cast<size_t>(places)),
              Neighbour{start, -1});
    auto run = [&](auto fn) { fn(useWide, block.data(), n, stored, storedCount, start, places, lists.data()); };
    auto search = [&](auto m) {
      constexpr Metric M = decltype(m)::value;
      switch (isa) {
        case Isa::Avx512: run(nb::searchAvx512<M, Square, TStored, TDiff>); break;
        case Isa::Avx2: run(nb::searchAvx2<M, Square, TStored, TDiff>); break;
        case Isa::Base: run(nb::searchBase<M, Square, TStored, TDiff>); break;
      }
    };
    if (metric == Metric::SquaredEuclid)
      search(std::integral_constant<Metric, Metric::SquaredEuclid>{});
    else
      search(std::integral_constant<Metric, Metric::CityBlock>{});
    for (size_t l = 0; l < used; ++l)
      decide(first + l, static_cast<const Neighbour*>(lists.data() + l * static_cast<size_t>(places)), places);
    first += used;
  }
}

}  // namespace classifier
