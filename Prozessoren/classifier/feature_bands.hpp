#pragma once
// The recalls' work per feature vector split into bands over the program's threads, with the
// results handed over in order on the calling thread (which alone talks to the kernel):
//
//   inFeatureBands<double>(featureCount, K, lanes, work, compute, emit);
//
// compute(f0, f1, results) fills results[(i - f0) * width + w], w < width, for the feature
// vectors f0 <= i < f1 (several bands at once; f0 is a multiple of `block`); emit(i, row) then
// receives row i, for every i in ascending order. The features are taken in chunks of at most
// about a million results, so the buffer stays bounded however many vectors a stream holds.
// Each feature vector's results must not depend on the others in its band (the lanes of the
// distance kernels sum alone), so they are the same bits on any thread count.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "zkRowBands.h"

namespace classifier {

template <class T, class Compute, class Emit>
void inFeatureBands(size_t featureCount, size_t width, size_t block, double workPerFeature, Compute&& compute,
                    Emit&& emit) {
  if (featureCount == 0) return;
  const size_t w = std::max<size_t>(width, 1);
  const size_t chunk = std::max<size_t>(1, (size_t{1} << 20) / w / block) * block;
  std::vector<T> results(std::min(chunk, featureCount) * w);
  for (size_t c0 = 0; c0 < featureCount; c0 += chunk) {
    const size_t c1 = std::min(featureCount, c0 + chunk);
    const auto blocks = static_cast<ptrdiff_t>((c1 - c0 + block - 1) / block);
    zk::forRowBands(0, blocks, workPerFeature * static_cast<double>(block), [&](ptrdiff_t b0, ptrdiff_t b1) {
      const size_t f0 = c0 + static_cast<size_t>(b0) * block, f1 = std::min(c1, c0 + static_cast<size_t>(b1) * block);
      compute(f0, f1, results.data() + (f0 - c0) * w);
    });
    for (size_t i = c0; i < c1; ++i) emit(i, static_cast<const T*>(results.data() + (i - c0) * w));
  }
}

}  // namespace classifier
