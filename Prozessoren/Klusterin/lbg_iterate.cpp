// The clustering of "LBG-Clustering" on plain vectors.
#include <cmath>
#include <limits>

#include "lbg.hpp"
#include "platform/crtrand.h"
#include "platform/square_range.h"
#include "zkNumberText.h"

namespace klusterin {

std::string headerLine(const LbgSettings& s, int32_t samples, int32_t length) {
  return "schalter " + std::to_string(s.codeBookType) + " abstandsschalter " + std::to_string(s.distanceType) + "; N " +
         std::to_string(samples) + ", n " + std::to_string(s.count) + ", s " + zk::fixedText(s.limitCostFkt) + ", l " +
         std::to_string(s.iterations) + " length " + std::to_string(length) + "\n";
}

std::string codeBookLine(int32_t d, int32_t v, double value) {
  return "kbv[" + std::to_string(d) + "][" + std::to_string(v) + "] = " + zk::fixedText(value) + " \n";
}

namespace {

class Lbg {
 public:
  Lbg(const LbgSettings& s, const std::vector<double>& samples, int32_t sampleCount, int32_t length,
      const Protocol& protocol)
      : s_(s),
        x_(samples),
        N_(sampleCount),
        L_(length),
        n_(s.count),
        protocol_(protocol),
        minimum_(static_cast<size_t>(length), std::numeric_limits<double>::max()),
        maximum_(static_cast<size_t>(length), -std::numeric_limits<double>::max()),
        book_(static_cast<size_t>(n_) * static_cast<size_t>(length), 0.0),
        cell_(static_cast<size_t>(sampleCount), -1),
        count_(static_cast<size_t>(n_), 0),
        reseeded_(static_cast<size_t>(n_), false),
        distance_(static_cast<size_t>(n_)),
        wide_(static_cast<size_t>(n_)) {}

  std::vector<double> run() {
    range();
    start();
    for (int32_t t = 1; t <= s_.iterations; ++t) {
      protocol_("Iteration " + std::to_string(t) + "\n");
      assign();
      rank();
      update();
      reseed(0, 0.1 / 32767);
      reseed(1, 0.1 / 32767);
      reseed(2, 0.02 / 32767);
      protocol_("Kfkt = " + zk::fixedText(cost()) + " \n");
    }
    std::vector<double> byVector(book_.size());
    for (int32_t v = 0; v < n_; ++v)
      for (int32_t d = 0; d < L_; ++d) byVector[static_cast<size_t>(v) * L_ + d] = component(d, v);
    return byVector;
  }

 private:
  double sample(int32_t i, int32_t d) const { return x_[static_cast<size_t>(i) * L_ + d]; }
  // The code book is held dimension by dimension, so that the distances run along the vectors.
  double& component(int32_t d, int32_t v) { return book_[static_cast<size_t>(d) * n_ + v]; }
  // crtRand() * |maximum - minimum| * f, the spread of dimension d jittered: in long double where
  // the spread passes the double range (extremes of opposite sign near its ends), so that it
  // stays the finite value it is.
  double jitter(int32_t d, double f) const {
    const double hi = maximum_[static_cast<size_t>(d)], lo = minimum_[static_cast<size_t>(d)];
    const double r = plat::crtRand(), spread = std::fabs(hi - lo);
    if (std::isinf(spread) && std::isfinite(hi) && std::isfinite(lo))
      return static_cast<double>(r * std::fabs(plat::wideDifference(hi, lo)) * f);
    return r * spread * f;
  }
  // The middle of dimension d's range, halved first where the sum of its extremes passes the
  // double range.
  double middle(int32_t d) const {
    const double hi = maximum_[static_cast<size_t>(d)], lo = minimum_[static_cast<size_t>(d)];
    const double m = (hi + lo) * 0.5;
    return std::isinf(m) && std::isfinite(hi) && std::isfinite(lo) ? hi * 0.5 + lo * 0.5 : m;
  }
  bool euclidean() const { return s_.distanceType == 0; }

  void range() {
    for (int32_t i = 0; i < N_; ++i)
      for (int32_t d = 0; d < L_; ++d) {
        const double v = sample(i, d);
        if (v > maximum_[static_cast<size_t>(d)]) maximum_[static_cast<size_t>(d)] = v;
        if (v < minimum_[static_cast<size_t>(d)]) minimum_[static_cast<size_t>(d)] = v;
      }
    for (int32_t d = 0; d < L_; ++d)
      protocol_("ve " + std::to_string(d) + ": minda " + zk::fixedText(minimum_[static_cast<size_t>(d)]) + " , maxda " +
                zk::fixedText(maximum_[static_cast<size_t>(d)]) + "\n");
  }

  void start() {
    if (s_.codeBookType != 0 && s_.codeBookType != 1) return;
    for (int32_t v = 0; v < n_; ++v)
      for (int32_t d = 0; d < L_; ++d) {
        double& c = component(d, v);
        if (s_.codeBookType == 0)
          c = jitter(d, 0.2 / 32767) + middle(d);
        else
          c = v < N_ ? sample(v, d) : 0.0;
        protocol_(codeBookLine(d, v, c));
      }
  }

  // The index of the smallest of n_ distances, the first of equals; -1 where none is below
  // infinity.
  template <class T>
  int32_t nearest(const std::vector<T>& d) const {
    T best = std::numeric_limits<T>::infinity();
    int32_t cell = -1;
    for (int32_t v = 0; v < n_; ++v)
      if (d[static_cast<size_t>(v)] < best) best = d[static_cast<size_t>(v)], cell = v;
    return cell;
  }

  void assign() {
    for (int32_t i = 0; i < N_; ++i) {
      const double* x = x_.data() + static_cast<size_t>(i) * L_;
      const size_t length = static_cast<size_t>(L_), n = static_cast<size_t>(n_);
      if (distances(euclidean(), x, book_.data(), length, n, distance_.data())) {
        cell_[static_cast<size_t>(i)] = nearest(distance_);
      } else {
        wideDistances(euclidean(), x, book_.data(), length, n, wide_.data());
        cell_[static_cast<size_t>(i)] = nearest(wide_);
      }
    }
    for (auto& m : members_) m.clear();
    members_.resize(static_cast<size_t>(n_));
    for (int32_t i = 0; i < N_; ++i)
      if (cell_[static_cast<size_t>(i)] >= 0) members_[static_cast<size_t>(cell_[static_cast<size_t>(i)])].push_back(i);
    for (int32_t v = 0; v < n_; ++v)
      count_[static_cast<size_t>(v)] = static_cast<int32_t>(members_[static_cast<size_t>(v)].size());
  }

  void rank() {
    for (auto& r : ranking_) r.count = 0;
    for (int32_t v = 0; v < n_; ++v) {
      const int32_t m = count_[static_cast<size_t>(v)];
      if (m > ranking_[0].count) {
        ranking_[2] = ranking_[1];
        ranking_[1] = ranking_[0];
        ranking_[0] = {m, v};
      } else if (m > ranking_[1].count) {
        ranking_[2] = ranking_[1];
        ranking_[1] = {m, v};
      } else if (m > ranking_[2].count) {
        ranking_[2] = {m, v};
      }
    }
  }

  void update() {
    std::fill(book_.begin(), book_.end(), 0.0);
    for (int32_t i = 0; i < N_; ++i) {
      const int32_t cell = cell_[static_cast<size_t>(i)];
      if (cell < 0) continue;
      for (int32_t d = 0; d < L_; ++d) component(d, cell) += sample(i, d);
    }
    for (int32_t v = 0; v < n_; ++v)
      if (count_[static_cast<size_t>(v)] > 0)
        for (int32_t d = 0; d < L_; ++d) {
          // A sum beyond the double range (1.7e308 and 1e308): the mean of the sum in long double.
          double& c = component(d, v);
          c = std::isinf(c) ? wideMean(d, v) : c / count_[static_cast<size_t>(v)];
        }
    std::fill(reseeded_.begin(), reseeded_.end(), false);
  }

  // The mean of dimension d over the members of cell v, summed in long double: finite wherever
  // the members are (the sum of two doubles can pass the double range, their mean cannot).
  double wideMean(int32_t d, int32_t v) const {
    long double sum = 0;
    for (int32_t i : members_[static_cast<size_t>(v)]) sum += sample(i, d);
    return static_cast<double>(sum / count_[static_cast<size_t>(v)]);
  }

  void reseed(int place, double f) {
    int32_t empty = 0;
    while (empty < n_ && (count_[static_cast<size_t>(empty)] != 0 || reseeded_[static_cast<size_t>(empty)])) ++empty;
    if (empty == n_) return;
    const int32_t donor = ranking_[static_cast<size_t>(place)].cell;
    for (int32_t d = 0; d < L_; ++d) {
      component(d, empty) = jitter(d, f) + component(d, donor);
      component(d, donor) = jitter(d, f) + component(d, donor);
    }
    reseeded_[static_cast<size_t>(empty)] = true;
  }

  double cost() {
    double k = 0;
    for (int32_t d = 0; d < L_; ++d) {
      const double before = k;
      for (int32_t v = 0; v < n_; ++v)
        for (int32_t i : members_[static_cast<size_t>(v)]) {
          const double diff = sample(i, d) - component(d, v);
          k += euclidean() ? diff * diff : std::fabs(diff);
        }
      if (euclidean()) {
        k = std::sqrt(k);
        if (!std::isfinite(k) && std::isfinite(before)) k = rootBeyondRange(d, before);
      }
    }
    return k;
  }

  // The root of one dimension's sum of the cost where its squares passed the double range: the
  // Euclidean length of the root of the sum before it and the dimension's differences, formed
  // without squares (platform/square_range.h), so that samples 1e200 from their cells show their
  // cost.
  double rootBeyondRange(int32_t d, double before) {
    std::vector<double> terms{std::sqrt(before)};
    for (int32_t v = 0; v < n_; ++v)
      for (int32_t i : members_[static_cast<size_t>(v)]) terms.push_back(sample(i, d) - component(d, v));
    return plat::euclideanLength(terms.size(), [&](size_t e) { return terms[e]; });
  }

  struct Place {
    int32_t count = 0;
    int32_t cell = 0;
  };

  const LbgSettings& s_;
  const std::vector<double>& x_;
  int32_t N_, L_, n_;
  const Protocol& protocol_;
  std::vector<double> minimum_, maximum_, book_;
  std::vector<int32_t> cell_, count_;
  std::vector<std::vector<int32_t>> members_;  // the samples of each cell, in order
  std::vector<bool> reseeded_;
  std::vector<double> distance_;
  std::vector<long double> wide_;
  Place ranking_[3];
};

}  // namespace

std::vector<double> lbgCodeBook(const LbgSettings& s, const std::vector<double>& samples, int32_t sampleCount,
                                int32_t length, const Protocol& protocol) {
  return Lbg(s, samples, sampleCount, length, protocol).run();
}

}  // namespace klusterin
