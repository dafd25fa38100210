// "PNN (R)" over 10^4 stored samples of 10 classes and 10^3 feature vectors of 16 features: the
// recall's scores and decision beside a plain loop over the same data (every distance summed in
// double, one exponential per pair), and with OpenCV present beside its all-pairs squared
// distances (cv::batchDistance, single-threaded) followed by cv::exp and the class sums, on the
// float data (its distances take float or byte data only). Each benchmark of the recall times its
// peers in the same run and reports the ratio as a counter (recall time / peer time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "pnn.hpp"
#include "norvalis/bench/timing.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

using norvalis::bench::secondsPerRun;

constexpr size_t kStored = 10000;
constexpr size_t kQueries = 1000;
constexpr size_t kFeatures = 16;
constexpr int kClasses = 10;
constexpr double kSigma = 20;

template <class T>
struct Data {
  std::vector<T> stored;   // kStored rows of kFeatures + 1: the features, then the label
  std::vector<T> queries;  // kQueries rows of kFeatures
  std::vector<const T*> storedRows, queryRows;
  std::vector<T> labels;

  Data() : stored(kStored * (kFeatures + 1)), queries(kQueries * kFeatures) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> value(0, 100);
    std::uniform_int_distribution<int> label(1, kClasses);
    for (size_t j = 0; j < kStored; ++j) {
      T* row = stored.data() + j * (kFeatures + 1);
      for (size_t e = 0; e < kFeatures; ++e) row[e] = static_cast<T>(value(rng));
      row[kFeatures] = static_cast<T>(label(rng));
      storedRows.push_back(row);
      labels.push_back(row[kFeatures]);
    }
    for (size_t i = 0; i < kQueries; ++i) {
      for (size_t e = 0; e < kFeatures; ++e) queries[i * kFeatures + e] = static_cast<T>(value(rng));
      queryRows.push_back(queries.data() + i * kFeatures);
    }
  }
};

// The recall's scores and decision, as the export runs them on the buffers it reads in place.
template <class T>
void recall(const Data<T>& d, std::vector<double>& classes) {
  static const classifier::PnnClasses pnnClasses = classifier::pnnClasses(d.labels);
  classifier::pnnScores(d.queryRows.data(), kQueries, d.storedRows, pnnClasses, kFeatures,
                        classifier::Metric::SquaredEuclid, kSigma * kSigma, {false, double(kStored)},
                        [&](size_t i, const double* scores) {
                          classes[i] = classifier::pnnDecision(scores, kClasses, false, 0, [&] {
                            return classifier::pnnNearestClass(d.queryRows[i], d.storedRows, pnnClasses, kFeatures,
                                                               classifier::Metric::SquaredEuclid);
                          });
                        });
}

// The class with the best of the K scores, the higher class on ties.
LONG best(const double* scores) {
  LONG c = 0;
  for (LONG k = 0; k < kClasses; ++k)
    if (scores[k] >= scores[c]) c = k;
  return c + 1;
}

// The loop a user would write: the squared distance summed in double (a float difference squared
// in float, as the recall does), its exponential added to the sample's class.
template <class T>
void plainLoop(const Data<T>& d, std::vector<double>& classes) {
  const double s = kSigma * kSigma;
  for (size_t i = 0; i < kQueries; ++i) {
    const T* x = d.queryRows[i];
    double scores[kClasses] = {};
    for (size_t j = 0; j < kStored; ++j) {
      const T* w = d.storedRows[j];
      double sum = 0;
      for (size_t e = 0; e < kFeatures; ++e) {
        const T diff = w[e] - x[e];
        sum += static_cast<double>(diff * diff);
      }
      scores[static_cast<size_t>(w[kFeatures]) - 1] += std::exp(-0.5 * sum / s);
    }
    for (double& score : scores) score = kClasses * score / double(kStored);
    classes[i] = best(scores);
  }
}

#if NORVALIS_BENCH_OPENCV
// All squared distances at once, their exponentials, then the class sums of every row.
struct BatchScores {
  cv::Mat queries, train, distances;
  std::vector<int> classOf;

  explicit BatchScores(const Data<float>& d)
      : queries(kQueries, kFeatures, CV_32F), train(kStored, kFeatures, CV_32F), classOf(kStored) {
    cv::setNumThreads(1);
    for (size_t i = 0; i < kQueries; ++i)
      for (size_t e = 0; e < kFeatures; ++e) queries.at<float>(int(i), int(e)) = d.queryRows[i][e];
    for (size_t j = 0; j < kStored; ++j) {
      for (size_t e = 0; e < kFeatures; ++e) train.at<float>(int(j), int(e)) = d.storedRows[j][e];
      classOf[j] = int(d.labels[j]) - 1;
    }
  }
  void run(std::vector<double>& classes) {
    cv::batchDistance(queries, train, distances, CV_32F, cv::noArray(), cv::NORM_L2SQR);
    distances *= -0.5 / (kSigma * kSigma);
    cv::exp(distances, distances);
    for (int i = 0; i < int(kQueries); ++i) {
      const float* row = distances.ptr<float>(i);
      double scores[kClasses] = {};
      for (size_t j = 0; j < kStored; ++j) scores[classOf[j]] += row[j];
      classes[size_t(i)] = best(scores);
    }
  }
};
#endif

template <class T>
void PnnRecallBench(benchmark::State& state) {
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);  // beside one-threaded peers
  static const Data<T> data;
  std::vector<double> classes(kQueries), plain(kQueries);
  recall(data, classes);
  plainLoop(data, plain);
  if (classes != plain) state.SkipWithError("the recall differs from the plain loop");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    recall(data, classes);
    benchmark::DoNotOptimize(classes.data());
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["vs_plain"] = ours / secondsPerRun([&] { plainLoop(data, plain); }, 3);
#if NORVALIS_BENCH_OPENCV
  if constexpr (std::is_same_v<T, float>) {
    BatchScores peer(data);
    std::vector<double> theirs(kQueries);
    peer.run(theirs);
    size_t agree = 0;
    for (size_t i = 0; i < kQueries; ++i) agree += theirs[i] == classes[i];
    if (agree < kQueries * 99 / 100) state.SkipWithError("the batch scores decide otherwise");
    state.counters["vs_opencv"] = ours / secondsPerRun([&] { peer.run(theirs); }, 3);
  }
#endif
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kQueries * kStored));
}

BENCHMARK(PnnRecallBench<double>)->Unit(benchmark::kMillisecond);
BENCHMARK(PnnRecallBench<float>)->Unit(benchmark::kMillisecond);

}  // namespace
