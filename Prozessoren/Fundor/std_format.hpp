#pragma once
// "Std Format": cleans a stream of matrices position by position. At every element position the
// values of all matrices that lie in the closed interval [lower, upper] are averaged; every value
// outside the interval is replaced by that mean, values inside pass unchanged. Where no matrix
// has an in-range value at a position the mean is NaN (0 in an integer output).
//
// The body works in two passes over plain buffers, knowing neither the kernel nor Qt:
//
//   StdFormatStats stats(n);                       // n positions
//   for each input matrix:  stats.accumulate(in, count);
//   stats.finish(samples);                         // sums become means
//   for each input matrix:  stdFormatApply(in, out, count, stats);
//
// where samples(f) calls f(in, count) once for every input matrix, as accumulate took them.
//
// A matrix may hold fewer or more elements than n: accumulate and apply look only at the positions
// both have, and positions beyond the statistics count as having no in-range value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fundor {

// Input BYTE, LONG, float or double (SHORT is refused although the record's mask admits it);
// output any numeric type.
using StdFormatPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::AllNumeric>>;

class StdFormatStats {
 public:
  StdFormatStats(size_t positions, double lower, double upper)
      : lower_(lower), upper_(upper), sum_(positions, 0.0), count_(positions, 0.0) {}

  double lower() const { return lower_; }
  double upper() const { return upper_; }
  size_t positions() const { return sum_.size(); }

  template <class TIn>
  void accumulate(const TIn* in, size_t n) {
    n = std::min(n, sum_.size());
    double* sum = sum_.data();
    double* count = count_.data();
    const double lower = lower_, upper = upper_;  // locals: the stores below could alias members
    // Branch-free: adding 0.0 leaves a sum unchanged (a sum is never -0.0), and the select keeps
    // mispredicted jumps out of a loop whose condition follows the data.
    for (size_t i = 0; i < n; ++i) {
      const double v = static_cast<double>(in[i]);
      const bool take = lower <= v && v <= upper;
      sum[i] += take ? v : 0.0;
      count[i] += take ? 1.0 : 0.0;
    }
  }

  // Turns the sums into the means; a position without in-range values gets 0 / 0 = NaN. Where a
  // double sum passes the double range (in-range values near its ends, 1e308 and 1.5e308),
  // samples(f) is called once to give every matrix again as accumulate took it, f(in, n), and
  // those positions are summed again in long double, whose range no sum of doubles passes: their
  // means are the finite ones. The sums of the other positions, and of BYTE, LONG and float
  // inputs, which cannot pass the range, stay as they were.
  template <class Samples>
  void finish(Samples&& samples) {
    std::vector<size_t> passed;
    for (size_t i = 0; i < sum_.size(); ++i)
      if (!std::isfinite(sum_[i])) passed.push_back(i);
    std::vector<long double> wide(passed.size(), 0.0L);
    if (!passed.empty())
      samples([&](const auto* in, size_t n) {
        for (size_t k = 0; k < passed.size() && passed[k] < n; ++k) {
          const double v = static_cast<double>(in[passed[k]]);
          if (lower_ <= v && v <= upper_) wide[k] += v;
        }
      });
    for (size_t i = 0; i < sum_.size(); ++i) sum_[i] = sum_[i] / count_[i];
    for (size_t k = 0; k < passed.size(); ++k)
      sum_[passed[k]] = static_cast<double>(wide[k] / static_cast<long double>(count_[passed[k]]));
  }

  // The mean of position i after finish(); NaN for a position beyond the statistics.
  double mean(size_t i) const {
    return i < sum_.size() ? sum_[i] : std::numeric_limits<double>::quiet_NaN();
  }
  const double* means() const { return sum_.data(); }

 private:
  double lower_;
  double upper_;
  std::vector<double> sum_;
  std::vector<double> count_;
};

template <class TIn, class TOut>
void stdFormatApply(const TIn* in, TOut* out, size_t n, const StdFormatStats& stats) {
  const size_t known = std::min(n, stats.positions());
  const double* mean = stats.means();
  const double lower = stats.lower(), upper = stats.upper();
  // Converting the element through double gives the same result as converting it directly: every
  // element type widens to double exactly.
  for (size_t i = 0; i < known; ++i) {
    const double v = static_cast<double>(in[i]);
    out[i] = zk::convert<TOut>(lower <= v && v <= upper ? v : mean[i]);
  }
  const double none = stats.mean(stats.positions());
  for (size_t i = known; i < n; ++i) {
    const double v = static_cast<double>(in[i]);
    out[i] = zk::convert<TOut>(lower <= v && v <= upper ? v : none);
  }
}

}  // namespace fundor
