// Sammon's mapping of 2000 points in 16 dimensions to 2: the whole run of 100 steps, and one
// step beside a plain loop over the same pair arrays doing the same arithmetic (raw pointers,
// two coordinates fixed at compile time), timed in the same run; "ratio" is step / plain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "sammon.hpp"

namespace {

using projizierer::SammonSettings;
using projizierer::SammonState;

constexpr int32_t kPoints = 2000, kDims = 16;

const std::vector<std::vector<double>>& data() {
  static const auto v = [] {
    std::mt19937 rng(7);
    std::normal_distribution<double> value(0, 1);
    std::vector<std::vector<double>> x(kPoints, std::vector<double>(kDims));
    for (size_t i = 0; i < x.size(); ++i)
      for (double& e : x[i]) e = value(rng) + (i % 5) * 2.0;  // five clusters
    return x;
  }();
  return v;
}

std::vector<const double*> pointers() {
  std::vector<const double*> p;
  for (const auto& v : data()) p.push_back(v.data());
  return p;
}

SammonSettings settings() {
  SammonSettings s;
  s.maxsteps = 100;
  s.minerr = -1;  // all 100 steps
  return s;
}

void SammonMapping(benchmark::State& state) {
  const auto p = pointers();
  projizierer::SammonResult r;
  for (auto _ : state) {
    r = projizierer::SammonIterate(settings(), kPoints, kDims, p.data());
    benchmark::DoNotOptimize(r.points.data());
  }
  if (r.steps != 100 || !std::isfinite(r.error)) state.SkipWithError("the run did not take 100 finite steps");
  state.counters["error"] = r.error;
}
BENCHMARK(SammonMapping)->Unit(benchmark::kMillisecond);

// The plain loop: one NLM step with the same terms per pair, then the error.
struct Plain {
  size_t n;
  std::vector<double> dist, inv, mapped, y, next, a, b;
  double dsum = 0;

  // From the same start as the step under test: the mapping amplifies any difference.
  Plain(const std::vector<double>& distances, const std::vector<double>& start)
      : n(kPoints), dist(distances), inv(dist.size()), mapped(dist.size()), y(start), next(2 * n), a(2 * n), b(2 * n) {
    for (size_t p = 0; p < dist.size(); ++p) inv[p] = 1.0 / (dist[p] == 0 ? 1.0 : dist[p]), dsum += dist[p];
    error();
  }
  void step(double lambda) {
    double* A = a.data();
    double* B = b.data();
    const double* Y = y.data();
    for (size_t k = 0; k < 2 * n; ++k) A[k] = B[k] = 0;
    const double* dm = mapped.data();
    const double* iv = inv.data();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j, ++dm, ++iv) {
        const double dd = *dm == 0 ? 1.0 : *dm;
        const double q = 1.0 / dd - *iv, cube = dd * dd * dd;
        for (size_t c = 0; c < 2; ++c) {
          const double delta = Y[2 * i + c] - Y[2 * j + c];
          const double qd = q * delta, curve = q - delta * delta / cube;
          B[2 * i + c] += qd;
          B[2 * j + c] -= qd;
          A[2 * i + c] += curve;
          A[2 * j + c] += curve;
        }
      }
    for (size_t k = 0; k < 2 * n; ++k) next[k] = Y[k] + lambda * B[k] / (std::fabs(A[k]) + 0.00001);
    y.swap(next);
    error();
  }
  double error() {
    double s = 0;
    size_t p = 0;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j, ++p) {
        const double dx = y[2 * i] - y[2 * j], dy = y[2 * i + 1] - y[2 * j + 1];
        const double dd = std::sqrt(dx * dx + dy * dy);
        mapped[p] = dd;
        double e = (dist[p] - dd) * (dist[p] - dd);
        if (dist[p] > 0) e /= dist[p];
        s += e;
      }
    return s / dsum;
  }
};

void SammonStepVsPlainLoop(benchmark::State& state) {
  const auto p = pointers();
  const std::vector<double> distances = projizierer::inputDistances(p.data(), kPoints, kDims);
  SammonState ours(settings(), kPoints, distances);
  Plain plain(distances, ours.points());
  double oursSeconds = 0, plainSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours.step();
    const auto t1 = Clock::now();
    plain.step(0.2);
    const auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // sanity: both walked the same configurations
  for (size_t k = 0; k < plain.y.size(); ++k)
    if (std::fabs(ours.points()[k] - plain.y[k]) > 1e-9 * (1 + std::fabs(plain.y[k])))
      state.SkipWithError("the plain loop and the step disagree");
  state.counters["ratio"] = oursSeconds / plainSeconds;
  state.counters["plain_ms"] = 1e3 * plainSeconds / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * int64_t{kPoints} * (kPoints - 1) / 2);
}
BENCHMARK(SammonStepVsPlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
