#pragma once
// The probabilistic neural net's recall "PNN (R)": for every feature vector, one score per class,
// the sum over the stored samples of that class of exp(-0.5 * d / s), d the distance of the
// sample to the vector (distance.hpp, the square of a float difference formed in float) and s the
// divisor of the parameters; then the scores normalised, and either the class with the best
// score or the scores themselves. ("PNN (L)" stores the samples as "kNN (L)" does.)
//
// Classes are numbered 1 to K, K the largest stored label truncated toward zero; class k sits at
// position k - 1 of the score and count arrays. A stored label below 1 belongs to no class: it
// neither counts nor scores (a rejected sample stored with label 0, say). A label above the class
// limit of class_labels.hpp ends the call before any array is sized.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "class_labels.hpp"
#include "distance_lanes.hpp"
#include "feature_bands.hpp"
#include "knn.hpp"
#include "pins.hpp"

namespace classifier {

// Features, stored samples and classes BYTE, LONG, float or double.
using PnnRecallPins = TwoInOnePins;

struct PnnClasses {
  LONG count = 0;              // K; 0 when no stored label is 1 or more
  std::vector<LONG> indexOf;   // per stored sample: its class position, or -1 for none
  std::vector<double> samples; // per class: the number of stored samples it holds
};

// The classes of the stored samples' labels (limitedClassNumber).
template <class TW>
PnnClasses pnnClasses(const std::vector<TW>& labels) {
  PnnClasses c;
  c.indexOf.reserve(labels.size());
  for (const TW label : labels) {
    const LONG number = limitedClassNumber(label);
    c.indexOf.push_back(number - 1);
    c.count = std::max(c.count, number);
  }
  c.samples.assign(static_cast<size_t>(c.count), 0.0);
  for (const LONG index : c.indexOf)
    if (index >= 0) c.samples[static_cast<size_t>(index)] += 1;
  return c;
}

// How the scores of a feature vector are normalised: with `apriori` each score is divided by the
// stored-sample count of its class (a class without samples keeps 0); otherwise every score
// becomes K * score / M, M the number of stored samples, so that a feature vector gets the same
// scores in every batch it is classified in.
struct PnnNormalisation {
  bool apriori = false;
  double storedSamples = 1;  // M
};

// The kernel weights of stored vectors j < count to the lanes of a block, added to their classes'
// sums (pnn_kernels.cpp): sums[c * stride + l] += e^(-0.5 * d / divisor) (vector_exp.hpp), d the
// distance distances[j * lanes + l], for every j whose classOf[j] = c is not negative, in
// ascending j. `lanes` is a whole number of vectors of the instruction set in use (a block's).
void addKernelWeights(const double* distances, size_t lanes, size_t count, const LONG* classOf, double divisor,
                      double* sums, size_t stride);

// The scores of every feature vector, in order on the calling thread: out(i, scores) with the K
// normalised scores of feature vector i. The kernel weights of a block of feature vectors are
// formed side by side (addKernelWeights) and summed per class in the order of the stored samples,
// blocks in bands over the program's threads (feature_bands.hpp).
template <class TM, class TW, class Out>
void pnnScores(const TM* const* features, size_t featureCount, const std::vector<const TW*>& stored,
               const PnnClasses& classes, size_t n, Metric metric, double divisor, PnnNormalisation norm,
               Out&& out) {
  const size_t K = static_cast<size_t>(classes.count);
  const size_t stride = maxBlockLanes();
  const double factor = static_cast<double>(K);
  // The scores of feature vectors f0 .. f1 - 1, K each, in bands over the program's threads.
  auto score = [&](size_t f0, size_t f1, double* scores) {
    std::vector<double> sums(K * stride, 0.0);  // class k of lane l at k * stride + l
    allDistanceLanes<TM, TW, FloatSquare::InFloat>(
        features + f0, f1 - f0, stored.data(), stored.size(), n, metric,
        [&](size_t, size_t j0, size_t count, size_t lanes, const double* d) {
          addKernelWeights(d, lanes, count, classes.indexOf.data() + j0, divisor, sums.data(), stride);
        },
        [&](size_t first, size_t count) {
          for (size_t l = 0; l < count; ++l) {
            double* s = scores + (first + l) * K;
            for (size_t k = 0; k < K; ++k) {
              const double sum = sums[k * stride + l];
              if (!norm.apriori)
                s[k] = factor * sum / norm.storedSamples;
              else
                s[k] = classes.samples[k] > 0 ? sum / classes.samples[k] : sum;
            }
          }
          std::fill(sums.begin(), sums.end(), 0.0);
        });
  };
  inFeatureBands<double>(featureCount, K, stride, static_cast<double>(stored.size()) * static_cast<double>(n + 8),
                         score, out);
}

// The class of the stored sample nearest to a feature vector of n elements, by the distance the
// scores are formed of; of samples at equal distance the higher class; 0 when no stored sample
// belongs to a class.
template <class TM, class TW>
LONG pnnNearestClass(const TM* feature, const std::vector<const TW*>& stored, const PnnClasses& classes, size_t n,
                     Metric metric) {
  LONG best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  allDistances<TM, TW, FloatSquare::InFloat>(
      &feature, 1, stored.data(), stored.size(), n, metric,
      [&](size_t, size_t j, double d) {
        const LONG number = classes.indexOf[j] + 1;
        if (number < 1) return;
        if (d < bestDistance || (d == bestDistance && number > best)) {
          best = number;
          bestDistance = d;
        }
      },
      [](size_t, size_t) {});
  // Distances beyond the double range compare with nothing: the stored samples are then told
  // apart by their distances in long double. Only finite ones compare: an infinite feature keeps
  // the answer above.
  if (std::isinf(bestDistance)) {
    LONG nearest = 0;
    long double bestWide = std::numeric_limits<long double>::infinity();
    for (size_t j = 0; j < stored.size(); ++j) {
      const LONG number = classes.indexOf[j] + 1;
      const long double d = wideDistance<DiffType<TM, TW>>(metric, feature, stored[j], n);
      if (number < 1 || !std::isfinite(d)) continue;
      if (d < bestWide || (d == bestWide && number > nearest)) {
        nearest = number;
        bestWide = d;
      }
    }
    if (nearest > 0) best = nearest;
  }
  return best;
}

// The class number of a feature vector from its K scores: the position of the best score + 1,
// taken walking upward with "greater or equal", so equal scores go to the higher class. When no
// score is above 0 (each kernel weight underflowed, the vector far from every sample, or every
// score NaN, from a NaN feature) the scores tell no class apart: the class is nearestClass(), the
// class of the nearest stored sample (pnnNearestClass; 0 for a NaN feature, whose distances
// compare with none), asked only then. 0 when `reject` is set and the best score lies below
// `threshold` (a score equal to it is accepted), and 0 when there are no classes.
template <class Nearest>
LONG pnnDecision(const double* scores, LONG K, bool reject, double threshold, Nearest&& nearestClass) {
  if (K <= 0) return 0;
  LONG best = 0;
  double bestScore = 0;
  for (LONG k = 0; k < K; ++k) {
    if (scores[k] >= bestScore) {
      best = k;
      bestScore = scores[k];
    }
  }
  if (reject && bestScore < threshold) return 0;
  return bestScore > 0 ? best + 1 : nearestClass();
}

}  // namespace classifier
