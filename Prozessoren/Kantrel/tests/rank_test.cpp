// "Median", "Minimum" and "Maximum": hand-checked windows through the exports, and the body
// against the rule written out for every element type and the widths that break vector loops,
// and the rows on every instruction set against the scalar operations.
#include "rank.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>

#include "kantrel_testing.h"
#include "zkEveryTarget.h"

namespace kantrel::testing {
namespace {

std::vector<double> centre(double v) { return {0, 0, 0, 0, v, 0, 0, 0, 0}; }

TEST(RankTest, AWindowOfNineToOne) {
  const Matrix window = matrix(zkBYTE, 3, 3, {9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(filtered("Median", window, zkBYTE), centre(5));
  EXPECT_EQ(filtered("Minimum", window, zkBYTE), centre(1));  // the value at the lower right takes part
  EXPECT_EQ(filtered("Maximum", window, zkBYTE), centre(9));
}

TEST(RankTest, RankValuesAreComparedInTheInputTypeAndConvertedWithoutClamping) {
  constexpr double kLongMin = std::numeric_limits<LONG>::min();
  struct Case {
    const char* fn;
    Matrix image;
    zkType out;
    double expected;
  } cases[] = {
      {"Maximum", matrix(zkLONG, 3, 3, std::vector<double>(9, kLongMin)), zkLONG, kLongMin},
      {"Median", matrix(zkLONG, 3, 3, {300, 300, 300, 300, 300, 0, 0, 0, 0}), zkBYTE, 44},
      {"Median", matrix(zkFLOAT, 3, 3, {2.9f, 2.9f, 2.9f, 2.9f, 2.9f, 0, 0, 0, 0}), zkBYTE, 2},
      {"Minimum", matrix(zkDOUBLE, 3, 3, {-1.5, 0, 0, 0, 0, 0, 0, 0, 0}), zkLONG, -1},
      {"Minimum", matrix(zkLONG, 3, 3, {-1, 5, 5, 5, 5, 5, 5, 5, 5}), zkBYTE, 255},
      {"Maximum", matrix(zkFLOAT, 3, 3, {0.1f, 0, 0, 0, 0, 0, 0, 0, 0}), zkDOUBLE, static_cast<double>(0.1f)},
  };
  for (const Case& c : cases) EXPECT_EQ(filtered(c.fn, c.image, c.out), centre(c.expected)) << c.fn;
}

TEST(RankTest, ImagesNarrowerOrLowerThanThreeGiveZeros) {
  for (const char* fn : {"Median", "Minimum", "Maximum", "Sobel", "Laplace", "Roberts"}) {
    EXPECT_EQ(filtered(fn, matrix(zkBYTE, 2, 4, std::vector<double>(8, 200)), zkBYTE), std::vector<double>(8, 0)) << fn;
    EXPECT_EQ(filtered(fn, matrix(zkDOUBLE, 5, 1, {1, 2, 3, 4, 5}), zkDOUBLE), std::vector<double>(5, 0)) << fn;
  }
}

// ---- the body ---------------------------------------------------------------------------------

// The rule written out: an exchange sort for the median, strict comparisons from the type's
// limits for the minimum and maximum.
template <Rank R, class T>
T reference(std::array<T, 9> v) {
  if constexpr (R == Rank::Median) {
    for (int i = 0; i < 8; ++i)
      for (int j = 8; j >= i; --j)
        if (v[i] > v[j]) std::swap(v[i], v[j]);
    return v[4];
  } else {
    T m = R == Rank::Minimum ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    for (T e : v)
      if (R == Rank::Minimum ? e < m : e > m) m = e;
    return m;
  }
}

template <class T>
std::vector<T> randomImage(LONG x, LONG y, std::mt19937& rng) {
  std::vector<T> v(static_cast<size_t>(x) * static_cast<size_t>(y));
  std::uniform_int_distribution<int> small(0, 12);  // repeated values, so ties occur
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  for (T& e : v) {
    if constexpr (std::is_same_v<T, BYTE>)
      e = static_cast<BYTE>(rng());
    else
      e = rng() % 2 ? static_cast<T>(small(rng)) : static_cast<T>(wide(rng));
  }
  return v;
}

template <Rank R, class TIn, class TOut>
void checkBody(LONG x, LONG y, std::mt19937& rng) {
  const std::vector<TIn> in = randomImage<TIn>(x, y, rng);
  std::vector<TOut> out(in.size(), TOut(7)), want(in.size(), TOut(7));
  rankFilter<R>(in.data(), out.data(), x, 0, 0, x, y);
  for (LONG r = 1; r < y - 1; ++r)
    for (LONG c = 1; c < x - 1; ++c) {
      std::array<TIn, 9> w;
      for (int k = 0; k < 9; ++k)
        w[static_cast<size_t>(k)] = in[static_cast<size_t>((r - 1 + k / 3) * x + c - 1 + k % 3)];
      want[static_cast<size_t>(r * x + c)] = zk::convert<TOut>(reference<R>(w));
    }
  EXPECT_EQ(out, want) << x << " x " << y;
}

template <class T>
struct Type {
  using type = T;
};

TEST(RankTest, TheBodyFollowsTheRuleForEveryTypePairAndWidth) {
  std::mt19937 rng(11);
  const auto types = std::make_tuple(Type<BYTE>{}, Type<LONG>{}, Type<float>{}, Type<double>{});
  std::apply(
      [&](auto... tin) {
        auto forInput = [&](auto tinTag) {
          using TIn = typename decltype(tinTag)::type;
          std::apply(
              [&](auto... tout) {
                auto forOutput = [&](auto toutTag) {
                  using TOut = typename decltype(toutTag)::type;
                  SCOPED_TRACE(std::string(typeid(TIn).name()) + " -> " + typeid(TOut).name());
                  for (LONG x : {3, 5, 18, 19, 67, 130, 300})
                    for (LONG y : {3, 4}) {
                      checkBody<Rank::Median, TIn, TOut>(x, y, rng);
                      checkBody<Rank::Minimum, TIn, TOut>(x, y, rng);
                      checkBody<Rank::Maximum, TIn, TOut>(x, y, rng);
                    }
                };
                (forOutput(tout), ...);
              },
              types);
        };
        (forInput(tin), ...);
      },
      types);
}

// Only the window's interior is written.
TEST(RankTest, TheBodyWritesTheInteriorOfItsWindowOnly) {
  const LONG x = 8, y = 6;
  std::mt19937 rng(2);
  const std::vector<LONG> in = randomImage<LONG>(x, y, rng);
  std::vector<LONG> out(in.size(), -9);
  rankFilter<Rank::Maximum>(in.data(), out.data(), x, 2, 1, 7, 5);
  for (LONG r = 0; r < y; ++r)
    for (LONG c = 0; c < x; ++c) {
      const bool inside = r >= 2 && r <= 3 && c >= 3 && c <= 5;
      EXPECT_EQ(out[static_cast<size_t>(r * x + c)] != -9, inside) << r << "," << c;
    }
}

// Values that make the comparisons hard: ties, the type's limits, and for floating types NaN,
// both zeros and infinities.
template <class T>
T hardValue(std::mt19937& rng) {
  using L = std::numeric_limits<T>;
  switch (rng() % 8) {
    case 0:
      return L::lowest();
    case 1:
      return L::max();
    case 2:
      if constexpr (L::has_quiet_NaN) return L::quiet_NaN();
      return T(0);
    case 3:
      if constexpr (L::has_infinity) return rng() % 2 ? L::infinity() : -L::infinity();
      return T(1);
    case 4:
      return std::is_signed_v<T> ? T(-0.0) : T(0);
    default:
      return static_cast<T>(rng() % 9);
  }
}

// The rows on every instruction set give the bits of the scalar operations window by window, for
// widths past the vector tails and the median's stretches, into aligned and unaligned outputs.
template <class T>
void checkRowsOnEveryTarget(std::mt19937& rng) {
  for (size_t n : {1, 2, 7, 16, 17, 63, 64, 65, 203, 1025, 4100}) {
    std::vector<T> rows(3 * (n + 2));
    for (T& v : rows) v = hardValue<T>(rng);
    const T* r[3] = {rows.data(), rows.data() + n + 2, rows.data() + 2 * (n + 2)};
    std::vector<T> want[3];
    for (size_t c = 0; c < n; ++c) {
      T p[9];
      for (int k = 0; k < 9; ++k) p[k] = r[k / 3][c + static_cast<size_t>(k % 3)];
      want[1].push_back(Minimum9(p));
      want[2].push_back(Maximum9(p));
      want[0].push_back(Median9(p));
    }
    auto same = [&](auto rank, size_t offset) {
      constexpr Rank R = decltype(rank)::value;
      std::vector<T> out(n + offset);
      rankRow<R>(r[0], r[1], r[2], n, out.data() + offset);
      EXPECT_EQ(std::memcmp(out.data() + offset, want[static_cast<int>(R)].data(), n * sizeof(T)), 0)
          << static_cast<int>(R) << " n=" << n << " offset=" << offset;
    };
    zk::testing::forEachTarget([&](const char* target) {
      SCOPED_TRACE(std::string(target) + " " + typeid(T).name());
      for (size_t offset : {0, 1}) {
        same(std::integral_constant<Rank, Rank::Median>{}, offset);
        same(std::integral_constant<Rank, Rank::Minimum>{}, offset);
        same(std::integral_constant<Rank, Rank::Maximum>{}, offset);
      }
    });
  }
}

TEST(RankTest, EveryInstructionSetGivesTheBitsOfTheScalarOperations) {
  std::mt19937 rng(5);
  checkRowsOnEveryTarget<BYTE>(rng);
  checkRowsOnEveryTarget<LONG>(rng);
  checkRowsOnEveryTarget<float>(rng);
  checkRowsOnEveryTarget<double>(rng);
  // A window of NaNs: the searches keep their start values; the median is one of the nine.
  double nan9[9];
  std::fill(nan9, nan9 + 9, std::nan(""));
  EXPECT_EQ(Minimum9(nan9), std::numeric_limits<double>::max());
  EXPECT_EQ(Maximum9(nan9), std::numeric_limits<double>::lowest());
  EXPECT_TRUE(std::isnan(Median9(nan9)));
}

}  // namespace
}  // namespace kantrel::testing
