// The row copy of the cutting and joining processors gives, element for element and bit for bit,
// the processors' element conversion, at every length and for every served type pair.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "copy_rows.hpp"
#include "feldrun_testing.h"

namespace feldrun::testing {
namespace {

template <class T>
std::vector<T> values(size_t n, std::mt19937& rng) {
  std::uniform_real_distribution<double> d(-5e9, 5e9);
  std::vector<T> v(n);
  for (auto& e : v) e = zk::convert<T>(d(rng));
  if constexpr (std::is_floating_point_v<T>) {
    const T special[] = {std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(), T(-0.0), T(255.9), T(-1.5),
                         std::numeric_limits<T>::max()};
    for (size_t k = 0; k < n && k < std::size(special); ++k) v[k * 7 % n] = special[k];
  }
  return v;
}

template <class TIn, class TOut>
void expectSameAsConversion(std::mt19937& rng) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{3}, size_t{17}, size_t{255}, size_t{1001}}) {
    const std::vector<TIn> in = values<TIn>(n, rng);
    std::vector<TOut> out(n), expected(n);
    copyRow(in.data(), out.data(), n);
    for (size_t k = 0; k < n; ++k) expected[k] = zk::convert<TOut>(in[k]);
    EXPECT_TRUE(n == 0 || std::memcmp(out.data(), expected.data(), n * sizeof(TOut)) == 0) << "length " << n;
  }
}

TEST(CopyRowsTest, EveryPairCopiesAsTheElementConversion) {
  std::mt19937 rng(7);
  auto forType = [&](auto in) {
    using TIn = typename decltype(in)::type;
    expectSameAsConversion<TIn, BYTE>(rng);
    expectSameAsConversion<TIn, LONG>(rng);
    expectSameAsConversion<TIn, float>(rng);
    expectSameAsConversion<TIn, double>(rng);
  };
  forType(std::type_identity<BYTE>{});
  forType(std::type_identity<LONG>{});
  forType(std::type_identity<float>{});
  forType(std::type_identity<double>{});
}

}  // namespace
}  // namespace feldrun::testing
