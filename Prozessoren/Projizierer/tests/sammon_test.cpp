// Sammon's mapping: the iteration against a step-by-step reference written from the rules, its
// start, schedules and weights, the parameter adjustment and refusals, and "Sammon" through the
// kernel.
#include "sammon.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "projizierer_testing.h"
#include "sammon_params.hpp"
#include "zkConvert.h"
#include "zkNumberText.h"

namespace projizierer::testing {
namespace {

using Points = std::vector<std::vector<double>>;

// The run as the rules state it, one coordinate at a time over the full pair loop, each pair
// visited from both of its objects.
struct Reference {
  std::vector<double> y;
  double error = std::numeric_limits<double>::max();
  int32_t steps = 0;
};

Reference referenceRun(const SammonSettings& s, const Points& x) {
  const size_t n = x.size(), d = static_cast<size_t>(s.ziel_dim), N = n * d;
  auto pair = [n](size_t i, size_t j) { return i < j ? pairIndex(n, i, j) : pairIndex(n, j, i); };
  std::vector<double> D(n * (n > 0 ? n - 1 : 0) / 2), Dm(D.size()), W(n, 0.0);
  double Dmax = 0, Dsum = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      double sum = 0;
      for (size_t l = 0; l < x[i].size(); ++l) sum += (x[i][l] - x[j][l]) * (x[i][l] - x[j][l]);
      D[pair(i, j)] = std::sqrt(sum);
      Dmax = std::max(Dmax, D[pair(i, j)]);
      Dsum += D[pair(i, j)];
    }
  if (s.RefPoint != 0) {
    const size_t r = static_cast<size_t>(s.refIndex);
    double lo = std::numeric_limits<double>::max(), hi = 0;
    for (size_t j = 0; j < n; ++j)
      if (j != r) lo = std::min(lo, D[pair(r, j)]), hi = std::max(hi, D[pair(r, j)]);
    for (size_t j = 0; j < n; ++j) W[j] = j == r ? 1.0 : D[pair(r, j)] <= hi - 2 * lo ? 1.0 : 0.02;
  }
  Reference ref;
  ref.y.resize(N);
  for (size_t k = 0; k < N; ++k) ref.y[k] = N > 1 ? static_cast<double>(k) / static_cast<double>(N - 1) * 0.3 : 0.0;
  auto distances = [&](const std::vector<double>& y) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        double sum = 0;
        for (size_t a = 0; a < d; ++a) sum += (y[i * d + a] - y[j * d + a]) * (y[i * d + a] - y[j * d + a]);
        Dm[pair(i, j)] = std::sqrt(sum);
      }
  };
  distances(ref.y);
  double sigma = s.maxwidth + 0.00001, lambda = s.MAGIC;
  while (ref.steps < s.maxsteps && ref.error > s.minerr) {
    const double t = ref.steps, con = s.coniter, span = s.MAGIC - s.minlearnrate;
    if (s.ENLM != 0)
      lambda = s.ldexp == 0   ? s.minlearnrate + span * std::exp(-t / (10 * con))
               : s.ldexp == 1 ? (t > con ? s.minlearnrate : s.minlearnrate + span * (con - t) / con)
                              : s.MAGIC;
    std::vector<double> next(N);
    for (size_t m = 0; m < n; ++m)
      for (size_t a = 0; a < d; ++a) {
        double A = 0, B = 0;
        for (size_t j = 0; j < n; ++j) {
          if (j == m) continue;
          const double delta = ref.y[m * d + a] - ref.y[j * d + a];
          double Ds = D[pair(m, j)], dd = Dm[pair(m, j)], w = 1;
          if (s.ENLM != 0 && s.nfgaussian == 1) {
            w = 1 - Ds / (sigma * Dmax);
            if (!(w >= 0)) w = 0;
          } else if (s.ENLM != 0) {
            w = std::exp(-0.5 * std::pow(Ds / Dmax / sigma, 2));
          }
          if (s.RefPoint != 0) w *= std::min(W[m], W[j]);
          if (Ds == 0) Ds = 1;
          if (dd == 0) dd = 1;
          const double q = w * (1 / dd - 1 / Ds);
          B += q * delta;
          A += q - w * delta * delta / (dd * dd * dd);
        }
        next[m * d + a] = ref.y[m * d + a] + lambda * B / (std::fabs(A) + 0.00001);
      }
    ref.y = next;
    distances(ref.y);
    double S = 0;
    for (size_t p = 0; p < D.size(); ++p) S += D[p] > 0 ? (D[p] - Dm[p]) * (D[p] - Dm[p]) / D[p] : Dm[p] * Dm[p];
    ++ref.steps;
    ref.error = S / Dsum;
    if (s.ENLM != 0)
      sigma = ref.steps > s.coniter ? s.minwidth : s.minwidth + (s.maxwidth - s.minwidth) * (con - ref.steps) / con;
  }
  return ref;
}

SammonResult run(const SammonSettings& s, const Points& x) {
  std::vector<const double*> ptrs;
  for (const auto& v : x) ptrs.push_back(v.data());
  return SammonIterate(s, static_cast<int32_t>(x.size()), x.empty() ? 0 : static_cast<int32_t>(x[0].size()),
                       ptrs.data());
}

// Eight vectors in four dimensions; objects 2 and 5 are the same vector (a pair at distance 0).
const Points kFixture = {{0, 0, 0, 0}, {1, 0, 2, 0}, {3, 1, 0, 1}, {0, 4, 1, 2},
                         {2, 2, 2, 2}, {3, 1, 0, 1}, {5, 0, 1, 3}, {1, 3, 4, 0}};

SammonSettings settingsWith(auto change) {
  SammonSettings s;
  s.maxsteps = 25;
  s.minerr = -1;  // every step runs
  s.coniter = 15;
  change(s);
  return s;
}

TEST(SammonIterateTest, FollowsTheReferenceForEveryVariant) {
  struct Case {
    const char* what;
    SammonSettings s;
  } cases[] = {
      {"NLM", settingsWith([](SammonSettings&) {})},
      {"NLM, three dimensions", settingsWith([](SammonSettings& s) { s.ziel_dim = 3; })},
      {"NLM, one dimension", settingsWith([](SammonSettings& s) { s.ziel_dim = 1; })},
      {"ENLM Gaussian, exponential decay", settingsWith([](SammonSettings& s) { s.ENLM = 1; })},
      {"ENLM pyramid, linear decay, narrow", settingsWith([](SammonSettings& s) {
         s.ENLM = 1, s.nfgaussian = 1, s.ldexp = 1, s.maxwidth = 0.6, s.minwidth = 0.3;
       })},
      {"ENLM no decay", settingsWith([](SammonSettings& s) { s.ENLM = 1, s.ldexp = 2; })},
      {"NLM, reference point", settingsWith([](SammonSettings& s) { s.RefPoint = 1, s.refIndex = 3; })},
      {"ENLM pyramid, reference point",
       settingsWith([](SammonSettings& s) { s.ENLM = 1, s.nfgaussian = 1, s.RefPoint = 1, s.refIndex = 0; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SammonResult r = run(c.s, kFixture);
    const Reference ref = referenceRun(c.s, kFixture);
    EXPECT_EQ(r.steps, 25);
    ASSERT_EQ(r.points.size(), ref.y.size());
    // The mapping amplifies differences in the last bit from step to step, so the one order of
    // operations both follow is compared exactly.
    EXPECT_EQ(r.points, ref.y);
    EXPECT_EQ(r.error, ref.error);
    for (double v : r.points) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(SammonIterateTest, StartConfigurationAndDegenerateSets) {
  const SammonSettings none = settingsWith([](SammonSettings& s) { s.maxsteps = 0; });
  SammonResult r = run(none, kFixture);
  ASSERT_EQ(r.points.size(), 16u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(r.points[2 * i], 0.3 * (2.0 * i) / 15);
    EXPECT_DOUBLE_EQ(r.points[2 * i + 1], 0.3 * (2.0 * i + 1) / 15);
  }
  EXPECT_EQ(r.error, std::numeric_limits<double>::max());
  EXPECT_EQ(r.steps, 0);
  r = run(settingsWith([](SammonSettings& s) { s.maxsteps = 0, s.ziel_dim = 1; }), kFixture);
  EXPECT_DOUBLE_EQ(r.points[7], 0.3);
  EXPECT_DOUBLE_EQ(r.points[3], 0.3 * 3 / 7);

  // No pair: the one point stays, and the error, 0/0, ends the loop after one step.
  r = run(settingsWith([](SammonSettings&) {}), {{4, 2}});
  EXPECT_EQ(r.points, (std::vector<double>{0, 0.3}));
  EXPECT_TRUE(std::isnan(r.error));
  EXPECT_EQ(r.steps, 1);
  r = run(settingsWith([](SammonSettings&) {}), {});
  EXPECT_TRUE(r.points.empty());
  EXPECT_TRUE(std::isnan(r.error));
  // Only equal vectors: every pair at distance 0 is taken as 1 in the update, and adds its
  // mapped distance squared to the error, which Dsum 0 makes infinite.
  r = run(settingsWith([](SammonSettings&) {}), {{1, 1}, {1, 1}, {1, 1}});
  EXPECT_EQ(r.error, std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.steps, 25);
  for (double v : r.points) EXPECT_TRUE(std::isfinite(v));
  // The enhanced variant weighs such pairs as pairs at distance 0, in either neighbourhood, and
  // places them on numbers too.
  for (int32_t pyramid : {0, 1}) {
    SCOPED_TRACE(pyramid);
    r = run(settingsWith([pyramid](SammonSettings& s) { s.ENLM = 1, s.nfgaussian = pyramid; }), {{1, 1}, {1, 1}, {1, 1}});
    ASSERT_EQ(r.points.size(), 6u);
    for (double v : r.points) EXPECT_TRUE(std::isfinite(v));
  }
}

// The points a of a mapping of n objects are those of b, scaled up by 2^e, but for a translation:
// every pair's coordinate differences, a's scaled down, agree with b's to 1e-12 of the largest
// coordinate of b.
void expectAlike(const std::vector<double>& a, const std::vector<double>& b, size_t n, int e) {
  ASSERT_EQ(a.size(), b.size());
  const size_t d = n > 0 ? a.size() / n : 0;
  double largest = 0;
  for (double v : b) largest = std::max(largest, std::fabs(v));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t c = 0; c < d; ++c)
        EXPECT_NEAR(std::ldexp(a[i * d + c], -e) - std::ldexp(a[j * d + c], -e), b[i * d + c] - b[j * d + c],
                    largest * 1e-12)
            << i << " " << j << " " << c;
  for (double v : a) EXPECT_TRUE(std::isfinite(v));
}

// Objects at the ends of the double range lie farther apart than the largest double: the
// mapping ran on infinite distances and gave NaN for the error or for every coordinate. They are
// mapped as the same objects scaled down by 2^1023 are, the points scaled back up about their
// middle: the error, a ratio of distances, and every mapped distance are those of the copies.
TEST(SammonIterateTest, ObjectsAtTheEndsOfTheDoubleRangeMapAsTheirScaledDownCopies) {
  const Points far = {{1.7e308, 0}, {-1.7e308, 1e308}, {0, -1.7e308}, {1e308, 1e308}};
  Points near = far;
  for (auto& v : near)
    for (double& e : v) e = std::ldexp(e, -1023);
  for (int32_t enlm : {0, 1}) {
    SCOPED_TRACE(enlm);
    const SammonSettings s = settingsWith([enlm](SammonSettings& s) { s.ENLM = enlm; });
    const SammonResult a = run(s, far), b = run(s, near);
    EXPECT_TRUE(std::isfinite(a.error));
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.steps, b.steps);
    expectAlike(a.points, b.points, far.size(), 1023);
  }
}

TEST(SammonIterateTest, SchedulesAndStop) {
  const double e = std::exp(-1.0);
  SammonSettings s = settingsWith([](SammonSettings& s) {
    s.ENLM = 1, s.ldexp = 1, s.coniter = 10, s.MAGIC = 0.5, s.minlearnrate = 0.1, s.maxwidth = 3, s.minwidth = 1;
  });
  SammonState linear(s, 8, std::vector<double>(28, 1.0));
  EXPECT_DOUBLE_EQ(linear.width(), 3.00001);
  std::vector<double> lambdas, widths;
  for (int t = 0; t < 12; ++t) {
    linear.step();
    lambdas.push_back(linear.learningRate());
    widths.push_back(linear.width());
  }
  EXPECT_DOUBLE_EQ(lambdas[0], 0.5);
  EXPECT_DOUBLE_EQ(lambdas[5], 0.3);
  EXPECT_DOUBLE_EQ(lambdas[10], 0.1);
  EXPECT_DOUBLE_EQ(lambdas[11], 0.1);
  EXPECT_DOUBLE_EQ(widths[0], 1 + 0.9 * 2);  // the width of step 1
  EXPECT_DOUBLE_EQ(widths[9], 1);
  EXPECT_DOUBLE_EQ(widths[11], 1);

  s.ldexp = 0;
  s.maxsteps = 200;
  SammonState exponential(s, 8, std::vector<double>(28, 1.0));
  for (int t = 0; t <= 100; ++t) exponential.step();
  EXPECT_NEAR(exponential.learningRate() - 0.1, e * 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(exponential.width(), 1);

  s.ldexp = 2;
  SammonState constant(s, 8, std::vector<double>(28, 1.0));
  for (int t = 0; t < 3; ++t) constant.step();
  EXPECT_DOUBLE_EQ(constant.learningRate(), 0.5);
  EXPECT_DOUBLE_EQ(constant.width(), 1 + 0.7 * 2);

  // The run ends with the first step whose error is at or below minerr.
  std::vector<double> errors;
  const SammonSettings plain = settingsWith([](SammonSettings&) {});
  std::vector<const double*> ptrs;
  for (const auto& v : kFixture) ptrs.push_back(v.data());
  SammonState walk(plain, 8, inputDistances(ptrs.data(), 8, 4));
  for (int t = 0; t < 6; ++t) walk.step(), errors.push_back(walk.error());
  SammonSettings stopping = plain;
  stopping.minerr = errors[3];
  const SammonResult r = run(stopping, kFixture);
  const auto first = std::find_if(errors.begin(), errors.end(), [&](double err) { return err <= errors[3]; });
  EXPECT_EQ(r.steps, first - errors.begin() + 1);
  EXPECT_EQ(r.error, *first);
}

TEST(SammonIterateTest, ReferenceWeightsUseTheLargestMinusTwiceTheSmallestDistance) {
  const Points line = {{0}, {1}, {2}, {10}};
  std::vector<const double*> ptrs;
  for (const auto& v : line) ptrs.push_back(v.data());
  auto weights = [&](int32_t r) {
    SammonSettings s = settingsWith([r](SammonSettings& s) { s.RefPoint = 1, s.refIndex = r; });
    return SammonState(s, 4, inputDistances(ptrs.data(), 4, 1)).referenceWeights();
  };
  EXPECT_EQ(weights(0), (std::vector<double>{1, 1, 1, 0.02}));        // distances 1, 2, 10: up to 8
  EXPECT_EQ(weights(3), (std::vector<double>{0.02, 0.02, 0.02, 1}));  // 10, 9, 8: up to -6
}

// --- parameters ----------------------------------------------------------------------------

TEST(SammonParamsTest, AdjustmentsAndRefusals) {
  SammonParams p;
  p.maxwidth = 0;
  p.minwidth = 1;
  p.maxsteps = 50;
  p.minlearnrate = 0.5;
  p.RefpointNumber = 3;
  SammonSettings s = p.settings();
  EXPECT_EQ(s.maxwidth, 0.0001);
  EXPECT_EQ(s.minwidth, 0.0001);
  EXPECT_EQ(s.coniter, 50);
  EXPECT_EQ(s.minlearnrate, 0.2);
  EXPECT_EQ(s.refIndex, 2);

  struct Case {
    void (*change)(SammonParams&);
    std::string error;
  } cases[] = {
      {[](SammonParams& p) { p.ziel_dim = -2; },
       error("Der Parameter \"ziel_dim\" darf nicht negativ sein (angegeben: -2).")},
      {[](SammonParams& p) { p.ziel_dim = 65537; },
       error("Der Parameter \"ziel_dim\" darf 65536 nicht überschreiten (angegeben: 65537).")},
      {[](SammonParams& p) { p.ziel_dim = 2147483647; },
       error("Der Parameter \"ziel_dim\" darf 65536 nicht überschreiten (angegeben: 2147483647).")},
      {[](SammonParams& p) { p.ENLM = 1, p.coniter = 0; },
       error("Der Parameter \"coniter\" muss beim Enhanced NLM mindestens 1 sein (angegeben: 0).")},
      {[](SammonParams& p) { p.ENLM = 1, p.minwidth = 0; },
       error("Der Parameter \"minwidth\" muss beim Enhanced NLM größer als 0 sein (angegeben: 0.000000).")},
  };
  for (const Case& c : cases) {
    SammonParams q;
    c.change(q);
    try {
      q.settings();
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (zkEx* e) {
      EXPECT_EQ(e->GetInfoTxt(), c.error);
      delete e;
    }
  }
  SammonParams plain;
  plain.coniter = 0;
  plain.minwidth = 0;
  EXPECT_NO_THROW(plain.settings()) << "the plain mapping has no schedules";
}


// --- through the kernel ----------------------------------------------------------------------

std::vector<Param> sammonParams(auto change) {
  SammonParams p;
  change(p);
  return {par(p.minerr),
          par(LONG{p.maxsteps}),
          par(LONG{p.ziel_dim}),
          par(p.MAGIC),
          par(LONG{p.coniter}),
          par(p.maxwidth),
          par(p.minlearnrate),
          par(p.minwidth),
          par(LONG{p.nfgaussian}),
          par(LONG{p.ldexp}),
          par(LONG{p.ENLM}),
          par(LONG{p.RefPoint}),
          par(LONG{p.RefpointNumber})};
}

std::vector<double> allValues(const std::vector<Matrix>& stream) {
  std::vector<double> v;
  for (const Matrix& m : stream) v.insert(v.end(), m.values.begin(), m.values.end());
  return v;
}

InputPin namedObjects(zkType type, const Points& x) {
  InputPin pin = objects(type, x);
  for (size_t i = 0; i < pin.matrices.size(); ++i) pin.matrices[i].name = std::string(1, static_cast<char>('a' + i));
  return pin;
}

// A learning rate or width of NaN or an infinity ran the whole mapping on numbers that are none.
TEST(SammonMapTest, RealsOfNoFiniteNumberAreRefusedByTheirValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto r = projizierer().call("_SammonMap", {namedObjects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                              sammonParams([&](SammonParams& p) { p.MAGIC = nan; }));
  EXPECT_EQ(r.error, procError("Der Parameter \"MAGIC\" muss eine endliche Zahl sein (angegeben: nan)."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = projizierer().call("_SammonMap", {namedObjects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                         sammonParams([&](SammonParams& p) { p.maxwidth = inf; }));
  EXPECT_EQ(r.error, procError("Der Parameter \"maxwidth\" muss eine endliche Zahl sein (angegeben: inf)."));
  r = projizierer().call("_SammonMap", {namedObjects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                         sammonParams([&](SammonParams& p) { p.minerr = nan; }));
  EXPECT_EQ(r.error, procError("Der Parameter \"minerr\" muss eine Zahl sein (angegeben: nan)."));
}

// An infinite error bound, as a workspace may hold one, is a bound: -inf never stops the mapping
// before its last step, as a negative bound does; +inf stops it before the first, as no step does.
TEST(SammonMapTest, AnInfiniteErrorBoundStopsNeverOrAtOnce) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const auto mapped = [](void (*change)(SammonParams&)) {
    const auto r = projizierer().call("_SammonMap", {namedObjects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                                      sammonParams(change));
    EXPECT_EQ(r.error, "");
    return allValues(r.outputs[0]);
  };
  const auto never = mapped([](SammonParams& p) { p.minerr = -inf; });
  EXPECT_EQ(never, mapped([](SammonParams& p) { p.minerr = -1; }));
  EXPECT_NE(never, mapped([](SammonParams& p) { p.maxsteps = 0; }));
  EXPECT_EQ(mapped([](SammonParams& p) { p.minerr = inf; }), mapped([](SammonParams& p) { p.maxsteps = 0; }));
}

TEST(SammonMapTest, WritesOnePointPerObjectAndTheErrorLine) {
  const SammonResult expected = run(SammonParams().settings(), kFixture);
  auto r = projizierer().call("_SammonMap", {namedObjects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                              sammonParams([](SammonParams&) {}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.protocol, "NLM Mapping Error: " + zk::fixedText(expected.error) + "\r\n");
  ASSERT_EQ(r.outputs[0].size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const Matrix& m = r.outputs[0][i];
    EXPECT_EQ(m.name, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(m.x * 10 + m.y * 100 + m.planes, 112);
    EXPECT_EQ(m.values, (std::vector<double>{expected.points[2 * i], expected.points[2 * i + 1]}));
  }

  // Large distances give coordinates beyond 1: LONG keeps them truncated, BYTE their low bits.
  Points wide = kFixture;
  for (auto& v : wide)
    for (double& e : v) e *= 90;
  const SammonResult spread = run(SammonParams().settings(), wide);
  for (zkType type : {zkLONG, zkBYTE}) {
    r = projizierer().call("_SammonMap", {objects(zkFLOAT, wide)}, {out(type)}, sammonParams([](SammonParams&) {}));
    ASSERT_EQ(r.error, "");
    for (size_t k = 0; k < 16; ++k)
      EXPECT_EQ(r.outputs[0][k / 2].values[k % 2],
                type == zkLONG ? zk::convert<LONG>(spread.points[k]) : zk::convert<BYTE>(spread.points[k]));
  }

  r = projizierer().call("_SammonMap", {objects(zkBYTE, kFixture)}, {out(zkDOUBLE)},
                         sammonParams([](SammonParams& p) { p.ENLM = 1; }));
  EXPECT_EQ(r.protocol.rfind("ENLM Mapping Error: ", 0), 0u) << r.protocol;
}

// Through the kernel, objects at 1.7e308 and -1.7e308 give the error and the points of their
// copies scaled down by 2^1023, where the protocol said "NLM Mapping Error: -nan" or every
// coordinate was NaN.
TEST(SammonMapTest, ObjectsAtTheEndsOfTheDoubleRangeGiveAFiniteErrorAndPoints) {
  const auto far = projizierer().call("_SammonMap", {objects(zkDOUBLE, {{1.7e308}, {-1.7e308}, {1e308}})},
                                      {out(zkDOUBLE)}, sammonParams([](SammonParams&) {}));
  const auto near = projizierer().call(
      "_SammonMap", {objects(zkDOUBLE, {{std::ldexp(1.7e308, -1023)}, {std::ldexp(-1.7e308, -1023)}, {std::ldexp(1e308, -1023)}})},
      {out(zkDOUBLE)}, sammonParams([](SammonParams&) {}));
  ASSERT_EQ(far.error, "");
  EXPECT_EQ(far.protocol, near.protocol);
  EXPECT_EQ(far.protocol.find("nan"), std::string::npos) << far.protocol;
  expectAlike(allValues(far.outputs[0]), allValues(near.outputs[0]), 3, 1023);
}

TEST(SammonMapTest, AReferenceObjectOutsideTheSetWarnsAndRunsWithoutTheMethod) {
  const auto plain = projizierer().call("_SammonMap", {objects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                                        sammonParams([](SammonParams&) {}));
  for (LONG number : {0, 9}) {
    const auto r =
        projizierer().call("_SammonMap", {objects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                           sammonParams([number](SammonParams& p) { p.RefPoint = 1, p.RefpointNumber = number; }));
    EXPECT_EQ(r.warning, "Referenzpunkt: Index außerhalb des gültigen Bereiches.\r\nReferenzpunkt wird ignoriert.");
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_EQ(allValues(r.outputs[0]), allValues(plain.outputs[0]));
  }
  const auto last = projizierer().call("_SammonMap", {objects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                                       sammonParams([](SammonParams& p) { p.RefPoint = 1, p.RefpointNumber = 8; }));
  EXPECT_EQ(last.warningCount, 0);
  EXPECT_NE(allValues(last.outputs[0]), allValues(plain.outputs[0]));
}

// The four choices run every value by their rule: ENLM and RefPoint are on when not 0, the
// neighbourhood is the pyramid at 1 and the Gaussian otherwise, the decay is none outside 0 and 1
// (an empty radio group writes -1). A plain mapping never reads the enhanced variant's choices.
TEST(SammonMapTest, EveryChoiceValueRunsByItsRule) {
  const auto run = [](auto change) {
    const auto r = projizierer().call("_SammonMap", {objects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)}, sammonParams(change));
    EXPECT_EQ(r.error, "");
    return std::pair{allValues(r.outputs[0]), r.protocol.substr(0, r.protocol.find(':'))};
  };
  struct Case {
    const char* what;
    void (*given)(SammonParams&);
    void (*same)(SammonParams&);
  } cases[] = {
      {"plain NLM, unread choices", [](SammonParams& p) { p.nfgaussian = 5, p.ldexp = -1; }, [](SammonParams&) {}},
      {"plain NLM, unread choices below", [](SammonParams& p) { p.nfgaussian = -7, p.ldexp = 3; },
       [](SammonParams&) {}},
      {"Gaussian as -1", [](SammonParams& p) { p.ENLM = 1, p.nfgaussian = -1; },
       [](SammonParams& p) { p.ENLM = 1, p.nfgaussian = 0; }},
      {"no decay as -1", [](SammonParams& p) { p.ENLM = 1, p.ldexp = -1; }, [](SammonParams& p) { p.ENLM = 1, p.ldexp = 2; }},
      {"no decay as 3", [](SammonParams& p) { p.ENLM = 1, p.ldexp = 3; }, [](SammonParams& p) { p.ENLM = 1, p.ldexp = 2; }},
      {"reference point as -1", [](SammonParams& p) { p.RefPoint = -1, p.RefpointNumber = 2; },
       [](SammonParams& p) { p.RefPoint = 1, p.RefpointNumber = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.given), run(c.same));
  }
  // ENLM 2 runs the enhanced variant and writes the plain line.
  const auto two = run([](SammonParams& p) { p.ENLM = 2; });
  const auto one = run([](SammonParams& p) { p.ENLM = 1; });
  EXPECT_EQ(two.first, one.first);
  EXPECT_EQ(two.second, "NLM Mapping Error");
  EXPECT_EQ(one.second, "ENLM Mapping Error");
}

// An enhanced mapping without learning-rate decay never divides by coniter: the width is minwidth
// from the first step on for every coniter below 2, so such a run is the run with coniter 1,
// where coniter 0 was refused. With a decay, coniter 0 and below stay refused.
TEST(SammonMapTest, AnEnhancedRunWithoutDecayTakesEveryConiter) {
  const auto mapped = [](LONG ldexp, LONG coniter) {
    return projizierer().call("_SammonMap", {objects(zkDOUBLE, kFixture)}, {out(zkDOUBLE)},
                              sammonParams([&](SammonParams& p) { p.ENLM = 1, p.ldexp = ldexp, p.coniter = coniter; }));
  };
  const auto reference = mapped(2, 1);
  ASSERT_EQ(reference.error, "");
  for (LONG ldexp : {2, -1, 7})
    for (LONG coniter : {0, -5, INT32_MIN}) {
      SCOPED_TRACE(::testing::Message() << "ldexp " << ldexp << ", coniter " << coniter);
      const auto r = mapped(ldexp, coniter);
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(allValues(r.outputs[0]), allValues(reference.outputs[0]));
      EXPECT_EQ(r.protocol, reference.protocol);
    }
  for (LONG ldexp : {0, 1})
    EXPECT_EQ(mapped(ldexp, 0).error,
              error("Der Parameter \"coniter\" muss beim Enhanced NLM mindestens 1 sein (angegeben: 0)."))
        << ldexp;
}

TEST(SammonMapTest, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    zkType in, out;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {"coniter 0", zkDOUBLE, zkDOUBLE, sammonParams([](SammonParams& p) { p.ENLM = 1, p.coniter = 0; }),
       error("Der Parameter \"coniter\" muss beim Enhanced NLM mindestens 1 sein (angegeben: 0).")},
      {"short input", zkSHORT, zkDOUBLE, sammonParams([](SammonParams&) {}), refusal("Input", 1)},
      {"short output", zkDOUBLE, zkSHORT, sammonParams([](SammonParams&) {}), refusal("Output", 1)},
      {"ziel_dim 0", zkDOUBLE, zkDOUBLE, sammonParams([](SammonParams& p) { p.ziel_dim = 0; }),
       error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = projizierer().call("_SammonMap", {objects(c.in, kFixture)}, {out(c.out)}, c.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.protocol, "");
    EXPECT_TRUE(r.outputs[0].empty());
  }
  const auto r = projizierer().call("_SammonMap", {in(zkDOUBLE, {})}, {out(zkDOUBLE)},
                                    sammonParams([](SammonParams& p) { p.ziel_dim = 0; }));
  EXPECT_EQ(r.returned, 1) << "no object, no output request";
  EXPECT_EQ(r.protocol.rfind("NLM Mapping Error: ", 0), 0u);
}

// With the input checks off, both mappings read every vector with the first one's length: a
// shorter one is refused instead of read past its end, and nothing is written.
TEST(SammonMapTest, WithoutInputChecksAShorterVectorIsRefused) {
  projizierer();  // the harness switches the checks on when it is made
  vbSafetyOnOff(0);
  const Points ragged = {{0, 1, 2}, {3, 4, 5}, {6, 7}, {1, 1, 1}};
  auto r = projizierer().call("_SammonMap", {objects(zkDOUBLE, ragged)}, {out(zkDOUBLE)}, sammonParams([](SammonParams&) {}));
  const std::string third = error("Das 3. Objekt am 1. Input-Pin hat 2 Elemente; benötigt werden 3.");
  EXPECT_EQ(r.error, third);
  EXPECT_TRUE(r.outputs[0].empty());
  r = projizierer().call("_VISORMap", {objects(zkDOUBLE, ragged)}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, third);
  EXPECT_TRUE(r.outputs[0].empty());
  vbSafetyOnOff(1);
}

// An element that is no finite number gave both mappings success: Sammon with every coordinate
// NaN (a NaN element) or placed from infinite distances with the error line "-nan" (an infinite
// one), Visor with the other objects at NaN around an infinite one, 0 in a LONG output. Both
// refuse it now, naming the object; where no distance is formed (one object, or Visor's vectors
// of two elements, copied as they are) the element stays what the mapping gives.
TEST(SammonMapTest, BothMappingsRefuseAnElementThatIsNoFiniteNumber) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::vector<Param> params = sammonParams([](SammonParams&) {});
  const struct {
    const char* exportName;
    zkType in, out;
    Points x;
    const char *object, *value;
  } cases[] = {
      {"_SammonMap", zkDOUBLE, zkDOUBLE, {{0, 1, 2}, {3, NAN, 5}, {6, 7, 9}}, "2", "nan"},
      {"_SammonMap", zkDOUBLE, zkLONG, {{0, 1, 2}, {3, 4, 5}, {6, 7, inf}}, "3", "inf"},
      {"_SammonMap", zkFLOAT, zkDOUBLE, {{0, 1}, {-inf, 4}}, "2", "-inf"},
      {"_VISORMap", zkDOUBLE, zkDOUBLE, {{0, 1, 2}, {3, 4, 5}, {inf, 7, 9}, {1, 1, 1}}, "3", "inf"},
      {"_VISORMap", zkFLOAT, zkLONG, {{0, 1, 2}, {3, 4, 5}, {-inf, 7, 9}}, "3", "-inf"},
      {"_VISORMap", zkDOUBLE, zkDOUBLE, {{0, 1, 2}, {3, 4, 5}, {NAN, 7, 9}}, "3", "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.exportName << " " << c.value);
    const std::string object = c.object;
    const auto r = projizierer().call(c.exportName, {objects(c.in, c.x)}, {out(c.out)},
                                      std::string(c.exportName) == "_SammonMap" ? params : std::vector<Param>{});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, error("Das " + object + ". Objekt am 1. Input-Pin enthält den Wert " + c.value +
                             ", der keine endliche Zahl ist: Die Objekte lassen sich nicht abbilden."));
    EXPECT_EQ(r.protocol, "");
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = projizierer().call("_SammonMap", {objects(zkDOUBLE, {{NAN, 2}})}, {out(zkDOUBLE)}, params);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(allValues(r.outputs[0]), (std::vector<double>{0, 0.3})) << "one object keeps its start";
  r = projizierer().call("_VISORMap", {objects(zkDOUBLE, {{inf, 2}, {3, 4}, {5, 6}})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(allValues(r.outputs[0]), (std::vector<double>{inf, 2, 3, 4, 5, 6})) << "two elements are copied";
}

}  // namespace
}  // namespace projizierer::testing
