#pragma once
// The class-mean classifier: "EAK (L)" sums the feature vectors of every class and stores the
// class means (ClassMeanWeights); "EAK (R)" gives every feature vector the number of its nearest
// mean (neighbours.hpp with one place).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Grundel.h"
#include "pins.hpp"

namespace classifier {

// Both processors: features, classes or means, and their output BYTE, LONG, float or double.
using ClassMeanPins = TwoInOnePins;

// The sums and means of the training: one row per class of n sums and the sample count. BYTE and
// LONG sums and counts in 64-bit integers, so that neither wraps, and integer means truncated
// toward zero; float and double sums and counts in double, a float feature's mean rounded to
// float, the precision of its features (summed in single precision, 10,000 samples of 0.1 had
// the mean 0.0999903, and a count stopped at 2^24). Where a double feature's sum passes the double
// range (1.7e308 and 1e308), the samples are summed again in long double for its mean, which is
// finite wherever the features are (float sums in double cannot pass the range). A class without
// samples has no mean: empty() tells it, and its row is left as it is rather than divided by 0.
template <class TBild>
class ClassMeans {
 public:
  using Acc = std::conditional_t<std::is_integral_v<TBild>, int64_t, double>;
  static constexpr bool kWide = std::is_same_v<TBild, double>;

  ClassMeans(size_t classes, size_t n) : n_(n), rows_(classes * (n + 1), Acc(0)) {}

  // Adds the n features of one sample to class c (1 .. classes).
  void add(size_t c, const TBild* x) {
    Acc* row = rows_.data() + (c - 1) * (n_ + 1);
    for (size_t j = 0; j < n_; ++j) row[j] += static_cast<Acc>(x[j]);
    row[n_] += Acc(1);
  }

  // Turns every class's sums into its means. Where a double sum is not finite, samples(f) is
  // called once to give every sample again as add() took it, f(c, x); the sums of those features
  // are then made in long double.
  template <class Samples>
  void finish(Samples&& samples) {
    std::vector<long double> wide;
    if constexpr (kWide) {
      bool passed = false;
      for (size_t r = 0; r < rows_.size() && !passed; r += n_ + 1)
        for (size_t j = 0; j < n_ && !passed; ++j) passed = !std::isfinite(rows_[r + j]);
      if (passed) {
        wide.assign(rows_.size(), 0.0L);
        samples([&](size_t c, const TBild* x) {
          long double* row = wide.data() + (c - 1) * (n_ + 1);
          for (size_t j = 0; j < n_; ++j) row[j] += x[j];
        });
      }
    }
    for (size_t r = 0; r < rows_.size(); r += n_ + 1) {
      Acc* row = rows_.data() + r;
      const Acc count = row[n_];
      if (count == Acc(0)) continue;
      for (size_t j = 0; j < n_; ++j)
        row[j] = !wide.empty() && !std::isfinite(row[j]) ? static_cast<Acc>(wide[r + j] / count)
                                                           : static_cast<Acc>(static_cast<TBild>(row[j] / count));
    }
  }

  // The n sums (before finish) or means (after) of class k + 1.
  const Acc* row(size_t k) const { return rows_.data() + k * (n_ + 1); }
  // True when no sample belongs to class k + 1.
  bool empty(size_t k) const { return row(k)[n_] == Acc(0); }

 private:
  size_t n_;
  std::vector<Acc> rows_;
};

}  // namespace classifier
