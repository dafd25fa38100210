// "EAK (L)" over 10^5 training samples of 16 features in 10 classes: the sums and means of the
// training (ClassMeans, as the export runs it on the buffers it reads in place) for double, float
// and BYTE features, single-threaded. The samples of these features are not summed again: that
// happens only where a double sum passes the double range.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "class_mean.hpp"

namespace {

constexpr size_t kSamples = 100000;
constexpr size_t kFeatures = 16;
constexpr size_t kClasses = 10;

template <class T>
void ClassMeansBench(benchmark::State& state) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> value(0, 255);
  std::vector<T> x(kSamples * kFeatures);
  for (T& v : x) v = static_cast<T>(value(rng));
  std::vector<size_t> label(kSamples);
  for (size_t& c : label) c = 1 + rng() % kClasses;
  for (auto _ : state) {
    classifier::ClassMeans<T> means(kClasses, kFeatures);
    auto eachSample = [&](auto&& take) {
      for (size_t i = 0; i < kSamples; ++i) take(label[i], x.data() + i * kFeatures);
    };
    eachSample([&](size_t c, const T* v) { means.add(c, v); });
    means.finish(eachSample);
    benchmark::DoNotOptimize(means.row(0));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
}

BENCHMARK_TEMPLATE(ClassMeansBench, double)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(ClassMeansBench, float)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(ClassMeansBench, BYTE)->Unit(benchmark::kMicrosecond);

}  // namespace
