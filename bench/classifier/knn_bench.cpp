// "kNN (R)" over 10^4 stored samples and 10^3 feature vectors of 16 features: the recall's search
// and decision beside a plain brute-force loop over the same data, and with OpenCV present beside
// its brute-force matcher (L2, k nearest, single-threaded) on the float data. Each benchmark of
// the recall times its peers in the same run and reports the ratio as a counter
// (recall time / peer time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <random>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "knn.hpp"
#include "norvalis/bench/timing.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#endif

namespace {

using norvalis::bench::secondsPerRun;

constexpr size_t kStored = 10000;
constexpr size_t kQueries = 1000;
constexpr size_t kFeatures = 16;
constexpr int kClasses = 10;

template <class T>
struct Data {
  std::vector<T> stored;   // kStored rows of kFeatures + 1: the features, then the label
  std::vector<T> queries;  // kQueries rows of kFeatures
  std::vector<const T*> storedRows, queryRows;

  Data() : stored(kStored * (kFeatures + 1)), queries(kQueries * kFeatures) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> value(0, 100);
    std::uniform_int_distribution<int> label(1, kClasses);
    for (size_t j = 0; j < kStored; ++j) {
      T* row = stored.data() + j * (kFeatures + 1);
      for (size_t e = 0; e < kFeatures; ++e) row[e] = static_cast<T>(value(rng));
      row[kFeatures] = static_cast<T>(label(rng));
      storedRows.push_back(row);
    }
    for (size_t i = 0; i < kQueries; ++i) {
      for (size_t e = 0; e < kFeatures; ++e) queries[i * kFeatures + e] = static_cast<T>(value(rng));
      queryRows.push_back(queries.data() + i * kFeatures);
    }
  }
};

// The recall's search and decision, as the export runs them on the buffers it reads in place.
template <class T>
void recall(const Data<T>& d, int k, std::vector<double>& classes) {
  std::vector<LONG> votes;
  auto labelOf = [&](LONG j) { return static_cast<double>(d.storedRows[static_cast<size_t>(j)][kFeatures]); };
  classifier::nearestNeighbours<T, T, classifier::FloatSquare::InFloat>(
      d.queryRows.data(), kQueries, d.storedRows.data(), kStored, kFeatures, classifier::Metric::SquaredEuclid, k,
      DBL_MAX, classifier::BeyondRange::Place, [&](size_t i, const classifier::Neighbour* places, int count) {
        classes[i] = classifier::knnDecision(places, count, k, kClasses, false, 0, DBL_MAX, labelOf, votes);
      });
}

// The loop a user would write: every distance summed in double (a float difference squared in
// float, as the recall does), the k nearest by insertion, then a vote.
template <class T>
void plainBruteForce(const Data<T>& d, int k, std::vector<double>& classes) {
  std::vector<double> dist(static_cast<size_t>(k) + 1);
  std::vector<size_t> pos(static_cast<size_t>(k) + 1);
  for (size_t i = 0; i < kQueries; ++i) {
    const T* x = d.queryRows[i];
    std::fill(dist.begin(), dist.end(), DBL_MAX);
    for (size_t j = 0; j < kStored; ++j) {
      const T* w = d.storedRows[j];
      double sum = 0;
      for (size_t e = 0; e < kFeatures; ++e) {
        const T diff = w[e] - x[e];
        sum += static_cast<double>(diff * diff);
      }
      size_t p = static_cast<size_t>(k);
      while (p > 0 && sum < dist[p - 1]) {
        dist[p] = dist[p - 1];
        pos[p] = pos[p - 1];
        --p;
      }
      dist[p] = sum;
      pos[p] = j;
    }
    int count[kClasses + 1] = {};
    for (int p = 0; p < k; ++p) ++count[static_cast<int>(d.storedRows[pos[static_cast<size_t>(p)]][kFeatures])];
    int best = 1;
    for (int c = 1; c <= kClasses; ++c)
      if (count[c] >= count[best]) best = c;
    classes[i] = k == 1 ? static_cast<double>(d.storedRows[pos[0]][kFeatures]) : best;
  }
}

#if NORVALIS_BENCH_OPENCV
struct Matcher {
  cv::Mat queries, train;
  cv::BFMatcher matcher{cv::NORM_L2};
  std::vector<std::vector<cv::DMatch>> matches;

  explicit Matcher(const Data<float>& d) : queries(kQueries, kFeatures, CV_32F), train(kStored, kFeatures, CV_32F) {
    cv::setNumThreads(1);
    for (size_t i = 0; i < kQueries; ++i)
      for (size_t e = 0; e < kFeatures; ++e) queries.at<float>(static_cast<int>(i), static_cast<int>(e)) = d.queryRows[i][e];
    for (size_t j = 0; j < kStored; ++j)
      for (size_t e = 0; e < kFeatures; ++e) train.at<float>(static_cast<int>(j), static_cast<int>(e)) = d.storedRows[j][e];
  }
  void run(int k) { matcher.knnMatch(queries, train, matches, k); }
};
#endif

template <class T>
void KnnRecallBench(benchmark::State& state) {
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);  // beside one-threaded peers
  const int k = static_cast<int>(state.range(0));
  static const Data<T> data;
  std::vector<double> classes(kQueries), plain(kQueries);
  recall(data, k, classes);
  plainBruteForce(data, k, plain);
  if (classes != plain) state.SkipWithError("the recall differs from the plain loop");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    recall(data, k, classes);
    benchmark::DoNotOptimize(classes.data());
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["vs_plain"] = ours / secondsPerRun([&] { plainBruteForce(data, k, plain); }, 3);
#if NORVALIS_BENCH_OPENCV
  if constexpr (std::is_same_v<T, float>) {
    Matcher m(data);
    m.run(k);
    for (size_t i = 0; i < kQueries; i += 97)
      if (k == 1 && static_cast<double>(data.storedRows[static_cast<size_t>(m.matches[i][0].trainIdx)][kFeatures]) != classes[i])
        state.SkipWithError("the matcher finds another nearest sample");
    state.counters["vs_opencv"] = ours / secondsPerRun([&] { m.run(k); }, 3);
  }
#endif
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kQueries * kStored));
}

template <class T>
void PlainBruteForceBench(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  static const Data<T> data;
  std::vector<double> classes(kQueries);
  for (auto _ : state) {
    plainBruteForce(data, k, classes);
    benchmark::DoNotOptimize(classes.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kQueries * kStored));
}

BENCHMARK(KnnRecallBench<double>)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(KnnRecallBench<float>)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainBruteForceBench<double>)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

#if NORVALIS_BENCH_OPENCV
void OpenCvBFMatcherBench(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  static const Data<float> data;
  Matcher m(data);
  for (auto _ : state) {
    m.run(k);
    benchmark::DoNotOptimize(m.matches.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kQueries * kStored));
}
BENCHMARK(OpenCvBFMatcherBench)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
