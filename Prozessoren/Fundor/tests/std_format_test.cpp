// "Std Format": the body against a naive reference, and the export through the kernel.
#include "std_format.hpp"

#include <cmath>
#include <limits>
#include <tuple>
#include <random>

#include "fundor_testing.h"

namespace fundor::testing {
namespace {

// The rule written out position by position: in-range values pass, the others become the mean
// of the in-range values of all matrices at that position (NaN where there are none).
template <class TIn, class TOut>
std::vector<std::vector<TOut>> reference(const std::vector<std::vector<TIn>>& in, double lo, double hi) {
  std::vector<std::vector<TOut>> out;
  for (const auto& matrix : in) {
    std::vector<TOut> o;
    for (size_t i = 0; i < matrix.size(); ++i) {
      double sum = 0, count = 0;
      for (const auto& other : in) {
        const double v = static_cast<double>(other[i]);
        if (v >= lo && v <= hi) sum += v, count += 1;
      }
      const double v = static_cast<double>(matrix[i]);
      o.push_back(v >= lo && v <= hi ? zk::convert<TOut>(matrix[i]) : zk::convert<TOut>(sum / count));
    }
    out.push_back(o);
  }
  return out;
}

template <class TIn, class TOut>
void checkBody(size_t positions, std::mt19937& rng) {
  std::uniform_real_distribution<double> value(-40.0, 290.0);
  std::vector<std::vector<TIn>> in(3, std::vector<TIn>(positions));
  for (auto& m : in)
    for (auto& v : m) v = zk::convert<TIn>(value(rng));
  if constexpr (std::is_floating_point_v<TIn>) in[1][0] = std::numeric_limits<TIn>::quiet_NaN();

  StdFormatStats stats(positions, 0.0, 150.0);
  const auto samples = [&](auto&& take) {
    for (const auto& m : in) take(m.data(), m.size());
  };
  samples([&](const TIn* m, size_t n) { stats.accumulate(m, n); });
  stats.finish(samples);
  const auto expected = reference<TIn, TOut>(in, 0.0, 150.0);
  for (size_t m = 0; m < in.size(); ++m) {
    std::vector<TOut> out(positions);
    stdFormatApply(in[m].data(), out.data(), positions, stats);
    for (size_t i = 0; i < positions; ++i) {
      if constexpr (std::is_floating_point_v<TOut>) {
        if (std::isnan(expected[m][i])) {
          EXPECT_TRUE(std::isnan(out[i]));
          continue;
        }
      }
      EXPECT_EQ(out[i], expected[m][i]) << "matrix " << m << " position " << i;
    }
  }
}

TEST(StdFormatBodyTest, MatchesTheReferenceForEveryInstanceAndSize) {
  std::mt19937 rng(7);
  for (int32_t in : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE})
    for (int32_t out : {zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE})
      for (size_t positions : {1u, 2u, 17u, 301u}) {
        SCOPED_TRACE(std::to_string(in) + " -> " + std::to_string(out) + ", " + std::to_string(positions));
        StdFormatPins::dispatchWith([&](zkPinSide side, int) { return side == zkPinSide::Input ? in : out; },
                                    [&](auto i, auto o) { checkBody<zk::TypeOf<decltype(i)>, zk::TypeOf<decltype(o)>>(positions, rng); });
      }
}

TEST(StdFormatBodyTest, MatricesOfDifferentLengthStayWithinTheirOwnElements) {
  const std::vector<double> longer = {1, 50, 3};
  const std::vector<double> shorter = {5};
  StdFormatStats stats(3, 0, 10);
  const auto samples = [&](auto&& take) {
    take(longer.data(), longer.size());
    take(shorter.data(), shorter.size());
  };
  samples([&](const double* m, size_t n) { stats.accumulate(m, n); });
  stats.finish(samples);
  std::vector<LONG> out(3);
  stdFormatApply(longer.data(), out.data(), 3, stats);
  EXPECT_EQ(out, (std::vector<LONG>{1, 0, 3}));  // position 1 has no in-range value: NaN -> 0
  std::vector<double> one(1);
  stdFormatApply(shorter.data(), one.data(), 1, stats);
  EXPECT_EQ(one[0], 5);
}

TEST(StdFormatTest, ReplacesOutOfRangeValuesByTheMeanAndKeepsNamesAndUserData) {
  Matrix a = matrix(zkBYTE, 2, 1, {10, 200});
  a.name = "erste";
  a.path = "C:\\bild1.bmp";
  Matrix b = matrix(zkBYTE, 2, 1, {20, 100});
  b.name = "zweite";
  auto r = fundor().call("_StdFormat", {in(zkBYTE, {a, b})}, {out(zkBYTE)}, {par(0.0), par(150.0)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{10, 100}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{20, 100}));
  EXPECT_EQ(r.outputs[0][0].name, "erste");
  EXPECT_EQ(r.outputs[0][0].path, "C:\\bild1.bmp");
  EXPECT_EQ(r.outputs[0][1].name, "zweite");

  // A mean of 70000 stored into a short keeps its low 16 bits.
  r = fundor().call("_StdFormat", {in(zkDOUBLE, {matrix(zkDOUBLE, 1, 1, {70000}), matrix(zkDOUBLE, 1, 1, {1e9})})},
                    {out(zkSHORT)}, {par(0.0), par(1e5)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{4464}));
}

// In-range values whose sum passes the double range have their finite mean: 2^1023 and
// 1.5 * 2^1023 summed in double were infinite, and so was the value replaced by their mean.
TEST(StdFormatTest, MeansOfValuesAtTheEndsOfTheDoubleRangeStayFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::ldexp(1.0, 1023);
  auto r = fundor().call("_StdFormat",
                         {in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {big, -1.5 * big, 1}),
                                        matrix(zkDOUBLE, 3, 1, {1.5 * big, -1.75 * big, 3}),
                                        matrix(zkDOUBLE, 3, 1, {nan, nan, nan})})},
                         {out(zkDOUBLE)}, {par(-1.75 * big), par(1.5 * big)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{big, -1.5 * big, 1}));
  EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{1.25 * big, -1.625 * big, 2}));
}

// A NaN threshold is refused naming it: no value would lie in range and every value would be
// replaced. An infinite threshold is an open end of the interval.
TEST(StdFormatTest, ANaNThresholdIsRefusedAndAnInfiniteOneIsAnOpenEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto stream = [] {
    return in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {-1e300, 5}), matrix(zkDOUBLE, 2, 1, {7, 1e300})});
  };
  for (const auto& [down, up, name] : {std::tuple{nan, 10.0, "DownThreshold"}, std::tuple{0.0, nan, "UpThreshold"},
                                       std::tuple{nan, nan, "DownThreshold"}}) {
    SCOPED_TRACE(name);
    const auto r = fundor().call("_StdFormat", {stream()}, {out(zkDOUBLE)}, {par(down), par(up)});
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: Der Parameter \"") + name + "\" muss eine Zahl sein (angegeben: nan).");
  }
  const auto open = fundor().call("_StdFormat", {stream()}, {out(zkDOUBLE)}, {par(-inf), par(10.0)});
  ASSERT_EQ(open.error, "");
  ASSERT_EQ(open.outputs[0].size(), 2u);
  EXPECT_EQ(open.outputs[0][0].values, (std::vector<double>{-1e300, 5}));
  EXPECT_EQ(open.outputs[0][1].values, (std::vector<double>{7, 5}));
}

TEST(StdFormatTest, RefusesShortInputThoughTheRecordAdmitsIt) {
  auto r = fundor().call("_StdFormat", {in(matrix(zkSHORT, 1, 1, {1}))}, {out(zkSHORT)}, {par(0.0), par(1.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = fundor().call("_StdFormat", {in(matrix(zkDOUBLE, 1, 1, {1}))}, {out(zkSTRING)}, {par(0.0), par(1.0)});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

// A run does not repair the box's parameters (only the dialog does): a threshold the kernel cannot
// give ends the run with its text, no matrix is written and the list stays as the box holds it.
TEST(StdFormatTest, UnreadableParametersEndTheRunAndTheBoxKeepsItsList) {
  const std::vector<std::vector<Param>> lists = {{par(LONG{5})}, {}};
  for (const std::vector<Param>& given : lists) {
    SCOPED_TRACE(given.size());
    auto r = fundor().call("_StdFormat", {in(matrix(zkLONG, 3, 1, {0, 4, 0}))}, {out(zkLONG)}, given);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
    EXPECT_TRUE(r.outputs[0].empty());
    EXPECT_EQ(r.params, given);
  }
}

TEST(StdFormatTest, MatricesOfDifferentSizeFailWithTheInputCheckOn) {
  auto r = fundor().call("_StdFormat",
                         {in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {1, 2}), matrix(zkDOUBLE, 1, 1, {1})})},
                         {out(zkDOUBLE)}, {par(0.0), par(1.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
            "(Fehlgeschlagen am 1. Input-Pin).");
}

}  // namespace
}  // namespace fundor::testing
