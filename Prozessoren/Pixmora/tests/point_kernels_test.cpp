// The vector parts of the point loops give the scalar rule's bits on every instruction set the
// machine has: each rule over BYTE and double buffers of lengths around the vector widths, with
// the special values of doubles (zeros of both signs, infinities, NaN) among the elements.
#include <array>
#include <cstring>
#include <limits>

#include "binarise.hpp"
#include "negate.hpp"
#include "normalise.hpp"
#include "pixmora_testing.h"
#include "scalar_ops.hpp"
#include "two_image.hpp"
#include "zkEveryTarget.h"

namespace pixmora::testing {
namespace {

const std::vector<size_t> kRowLengths = {1, 7, 63, 64, 65, 257, 1000};

std::vector<double> doublesWithSpecials(size_t n, std::mt19937& rng) {
  std::vector<double> v = randomElements<double>(n, rng);
  const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             255.0, 1e300, -1e-300};
  for (size_t j = 0; j < n; j += 5) v[j] = specials[(j / 5) % std::size(specials)];
  return v;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// mapElements with the rule against the rule applied element by element.
template <class T, class Rule>
void checkMap(Rule rule, const std::vector<T>& in) {
  std::vector<T> out(in.size());
  mapElements(in.data(), out.data(), in.size(), rule);
  for (size_t j = 0; j < in.size(); ++j) {
    const T expected = zk::convert<T>(rule(in[j]));
    if (!sameBits(static_cast<double>(out[j]), static_cast<double>(expected)) ||
        (std::is_integral_v<T> && out[j] != expected)) {
      ADD_FAILURE() << "length " << in.size() << ", element " << j << ": " << +in[j] << " gives " << +out[j]
                    << ", expected " << +expected;
      return;
    }
  }
}

TEST(PointKernelsTest, OneImageRulesGiveTheScalarBitsOnEveryTarget) {
  std::vector<std::string> targets;
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    targets.push_back(target);
    std::mt19937 rng(3);
    for (size_t n : kRowLengths) {
      const std::vector<BYTE> bytes = randomElements<BYTE>(n, rng);
      const std::vector<double> doubles = doublesWithSpecials(n, rng);
      checkMap(NegateRule<BYTE>(), bytes);
      checkMap(SquareRule<BYTE>(), bytes);
      checkMap(BinRule<BYTE, BYTE>(200, 7, 100), bytes);
      checkMap(ScalarRule<AddOp, BYTE>(300), bytes);
      checkMap(ScalarRule<MulOp, BYTE>(1.7), bytes);
      checkMap(ScalarRule<DivOp, BYTE>(-0.3), bytes);
      checkMap(NormRule<BYTE>(3, 250), bytes);
      checkMap(CopyRule<double>(), doubles);
      checkMap(NegateRule<double>(), doubles);
      checkMap(SquareRule<double>(), doubles);
      checkMap(BinRule<double, double>(255, -1, 0.0), doubles);
      checkMap(ScalarRule<AddOp, double>(0.1), doubles);
      checkMap(ScalarRule<SubOp, double>(-7.25), doubles);
      checkMap(ScalarRule<MulOp, double>(1.7), doubles);
      checkMap(ScalarRule<DivOp, double>(3.0), doubles);
      checkMap(NormRule<double>(-3.5, 200.25), doubles);
    }
  });
  EXPECT_GE(targets.size(), 2u) << "the scalar fallback and at least one vector set";
}

// A rule with no form but its table: every byte to an entry of a random table.
struct AnyTableRule {
  static constexpr bool kPure = true;
  int32_t operator()(BYTE x) const { return table[x]; }
  std::array<BYTE, 256> table;
};

// Every byte value, in an order that puts each one into every lane position of a vector, before
// the lengths around the vector widths: the direct forms and the table at its block edges
// (15/16, 127/128, 255) and at thresholds and scalars of the edge values.
TEST(PointKernelsTest, ByteRulesGiveTheScalarByteOfEveryValueOnEveryTarget) {
  std::mt19937 rng(11);
  std::vector<BYTE> every;
  for (int round = 0; round < 67; ++round)
    for (int v = 0; v < 256; ++v) every.push_back(static_cast<BYTE>(v * 7 + round));
  std::vector<std::vector<BYTE>> inputs = {every};
  for (size_t n : kRowLengths) inputs.push_back(randomElements<BYTE>(n, rng));
  AnyTableRule anyTable{};
  for (auto& e : anyTable.table) e = static_cast<BYTE>(rng());
  AnyTableRule ramp{};
  for (int v = 0; v < 256; ++v) ramp.table[static_cast<size_t>(v)] = static_cast<BYTE>(v);
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    for (const auto& in : inputs) {
      checkMap(CopyRule<BYTE>(), in);
      checkMap(NegateRule<BYTE>(), in);
      checkMap(SquareRule<BYTE>(), in);
      checkMap(anyTable, in);
      checkMap(ramp, in);
      for (BYTE hi : {0, 1, 200, 255}) checkMap(NotRule<BYTE>({7, hi}), in);
      for (double threshold : {0.0, 1.0, 127.0, 128.0, 255.0, 256.0, 300.7, -1.0})
        checkMap(BinRule<BYTE, BYTE>(200, 7, threshold), in);
      for (double s : {0.0, 1.0, 255.0, 300.0, -10.0}) {
        checkMap(ScalarRule<AddOp, BYTE>(s), in);
        checkMap(ScalarRule<SubOp, BYTE>(s), in);
      }
    }
  });
}

template <class Op, class T>
void checkCombine(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> out(a.size());
  const ArithRule<Op, T> rule;
  ASSERT_EQ(combineElements(a.data(), b.data(), out.data(), a.size(), rule), a.size());
  for (size_t j = 0; j < a.size(); ++j)
    if (!sameBits(static_cast<double>(out[j]), static_cast<double>(rule(a[j], b[j])))) {
      ADD_FAILURE() << "length " << a.size() << ", element " << j << ": " << +a[j] << ", " << +b[j] << " give "
                    << +out[j] << ", expected " << +rule(a[j], b[j]);
      return;
    }
}

TEST(PointKernelsTest, TwoImageRulesGiveTheScalarBitsOnEveryTarget) {
  zk::testing::forEachTarget([](const char* target) {
    SCOPED_TRACE(target);
    std::mt19937 rng(5);
    for (size_t n : kRowLengths) {
      const std::vector<BYTE> a = randomElements<BYTE>(n, rng), b = randomElements<BYTE>(n, rng);
      std::vector<double> x = doublesWithSpecials(n, rng), y = doublesWithSpecials(n, rng);
      std::rotate(y.begin(), y.begin() + static_cast<ptrdiff_t>(n / 3), y.end());
      checkCombine<AddOp>(a, b);
      checkCombine<SubOp>(a, b);
      checkCombine<MulOp>(a, b);
      checkCombine<AbsDiffOp>(a, b);
      checkCombine<AddOp>(x, y);
      checkCombine<SubOp>(x, y);
      checkCombine<MulOp>(x, y);
      checkCombine<AbsDiffOp>(x, y);
    }
  });
}

// The scalar loop: from the first element that is a number on, a later element takes the place
// only when it is strictly less (greater).
template <class T>
Extremes<T> scalarExtremes(const std::vector<T>& v) {
  size_t first = 0;
  while (first + 1 < v.size() && v[first] != v[first]) ++first;
  Extremes<T> e{v[first], v[first]};
  for (T x : v) {
    if (x < e.lo) e.lo = x;
    if (x > e.hi) e.hi = x;
  }
  return e;
}

TEST(PointKernelsTest, ExtremesAreTheKernelsOnEveryTarget) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> cases = {
      {nan, 1, 2},                     // a NaN first element takes no part either
      {nan, nan},                      // all NaN: NaN for both
      {1, nan, -2, 5},                 // a later NaN takes no part
      {0.0, -0.0, 3},                  // the first of equal zeros stays
      {5, -0.0, 1, 0.0, -0.0, 7},      // ... wherever it is
      {-1, 0.0, 2, -0.0, 9, -5, 0.0},  // zeros neither least nor greatest
  };
  std::mt19937 rng(9);
  for (size_t n : kRowLengths) cases.push_back(doublesWithSpecials(n, rng));
  // The same patterns past a vector's width.
  for (size_t k = 1; k < 5; ++k) {
    std::vector<double> v(100, 4.0);
    for (size_t j = 0; j < cases[k].size(); ++j) v[70 + j] = cases[k][j];
    v[0] = cases[k][0];
    cases.push_back(v);
  }
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    for (const auto& v : cases) {
      const Extremes<double> got = extremesInOrder(v.data(), v.size()), want = scalarExtremes(v);
      EXPECT_TRUE(sameBits(got.lo, want.lo) && sameBits(got.hi, want.hi))
          << "length " << v.size() << ": " << got.lo << ", " << got.hi << " instead of " << want.lo << ", " << want.hi;
    }
    for (size_t n : kRowLengths) {
      const std::vector<BYTE> b = randomElements<BYTE>(n, rng);
      const Extremes<BYTE> got = extremesInOrder(b.data(), b.size()), want = scalarExtremes(b);
      EXPECT_EQ(+got.lo, +want.lo);
      EXPECT_EQ(+got.hi, +want.hi);
      const std::vector<LONG> l = randomElements<LONG>(n, rng);
      EXPECT_EQ(extremesInOrder(l.data(), n).lo, scalarExtremes(l).lo);
      EXPECT_EQ(extremesInOrder(l.data(), n).hi, scalarExtremes(l).hi);
    }
  });
}

}  // namespace
}  // namespace pixmora::testing
