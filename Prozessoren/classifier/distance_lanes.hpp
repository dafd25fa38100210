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
// allDistanceLanes is the same search handing the distances to stored vector j over as they lie
// in the registers, for sinks that go on working on whole lanes:
//
//   sink(count, j, acc)   acc[a][l], a < A and l < L, the distance of lane a * L + l to stored
//                         vector j; lanes at and past the block's count repeat its last vector
//
// The sink is a generic callable inlined into each instruction set's loop (mark it
// CLASSIFIER_LANES_INLINE), so that its vector work is compiled for that set.
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "neighbours.hpp"

#define CLASSIFIER_LANES_INLINE __attribute__((always_inline))

namespace classifier {

namespace dl {

// A block of L * A feature vectors, transposed as in neighbours.hpp, against every stored vector.
template <int L, int A, Metric M, FloatSquare Square, class TStored, class TDiff, class Sink>
__attribute__((always_inline)) inline void allLanes(const TDiff* q, size_t used, size_t n,
                                                    const TStored* const* stored, size_t count, Sink& sink) {
  using VD = nb::VecOf<double, L>;
  using VC = nb::VecOf<TDiff, L>;
  constexpr size_t kLanes = static_cast<size_t>(L) * A;
  for (size_t j = 0; j < count; ++j) {
    const TStored* w = stored[j];
    VD acc[A] = {};
    for (size_t e = 0; e < n; ++e) {
      VC s;
      nb::splat(s, static_cast<TDiff>(w[e]));
      const TDiff* qe = q + e * kLanes;
#pragma GCC unroll 8
      for (int a = 0; a < A; ++a) {
        VC x;
        nb::load(x, qe + a * L);
        nb::addTerm<M, Square, L>(acc[a], s - x);
      }
    }
    sink(used, j, static_cast<const VD(&)[A]>(acc));
  }
}

#define CLASSIFIER_ISA(suffix, target, bytes)                                                        \
  template <Metric M, FloatSquare Square, class TStored, class TDiff, class Sink>                 \
  target void all##suffix(bool wide, const TDiff* q, size_t used, size_t n,                      \
                          const TStored* const* stored, size_t count, Sink& sink) {               \
    if (wide)                                                                                      \
      allLanes<(bytes) / 8, 4, M, Square>(q, used, n, stored, count, sink);                       \
    else                                                                                           \
      allLanes<(bytes) / 8, 1, M, Square>(q, used, n, stored, count, sink);                       \
  }
CLASSIFIER_ISA(Avx512, __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"))), 64)
CLASSIFIER_ISA(Avx2, __attribute__((target("avx2"))), 32)
CLASSIFIER_ISA(Base, , 16)
#undef CLASSIFIER_ISA

}  // namespace dl

// The largest block the searches hand out in that instruction set.
inline size_t maxBlockLanes(Isa isa = widestIsa()) { return wideLanes(isa); }

template <class TBild, class TStored, FloatSquare Square, class Sink, class Done>
void allDistanceLanes(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                      size_t storedCount, size_t n, Metric metric, Sink&& sink, Done&& done, Isa isa = widestIsa()) {
  using TDiff = DiffType<TBild, TStored>;
  const size_t narrow = narrowLanes(isa), wide = wideLanes(isa);
  std::vector<TDiff> block(n * wide);
  for (size_t first = 0; first < featureCount;) {
    const size_t left = featureCount - first;
    const bool useWide = 2 * left >= wide;
    const size_t lanes = useWide ? wide : narrow;
    const size_t used = std::min(left, lanes);
    for (size_t l = 0; l < lanes; ++l) {
      const TBild* x = features[first + std::min(l, used - 1)];
      for (size_t e = 0; e < n; ++e) block[e * lanes + l] = static_cast<TDiff>(x[e]);
    }
    auto run = [&](auto fn) { fn(useWide, block.data(), used, n, stored, storedCount, sink); };
    auto search = [&](auto m) {
      constexpr Metric M = decltype(m)::value;
      switch (isa) {
        case Isa::Avx512: run(dl::allAvx512<M, Square, TStored, TDiff, std::remove_reference_t<Sink>>); break;
        case Isa::Avx2: run(dl::allAvx2<M, Square, TStored, TDiff, std::remove_reference_t<Sink>>); break;
        case Isa::Base: run(dl::allBase<M, Square, TStored, TDiff, std::remove_reference_t<Sink>>); break;
      }
    };
    if (metric == Metric::SquaredEuclid)
      search(std::integral_constant<Metric, Metric::SquaredEuclid>{});
    else
      search(std::integral_constant<Metric, Metric::CityBlock>{});
    done(first, used);
    first += used;
  }
}

template <class TBild, class TStored, FloatSquare Square, class Add, class Done>
void allDistances(const TBild* const* features, size_t featureCount, const TStored* const* stored,
                  size_t storedCount, size_t n, Metric metric, Add&& add, Done&& done, Isa isa = widestIsa()) {
  allDistanceLanes<TBild, TStored, Square>(
      features, featureCount, stored, storedCount, n, metric,
      [&](size_t used, size_t j, const auto& acc) CLASSIFIER_LANES_INLINE {
        constexpr size_t L = sizeof acc[0] / sizeof(double), A = sizeof acc / sizeof acc[0];
        for (size_t a = 0; a < A; ++a)
          for (size_t l = 0; l < L; ++l)
            if (a * L + l < used) add(a * L + l, j, acc[a][l]);
      },
      done, isa);
}

}  // namespace classifier
