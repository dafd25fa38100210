// convertRow's vector part gives the element conversions' results on every instruction set the
// machine has, for every pair of BYTE, LONG, float and double, values at the edges of the 32- and
// 64-bit ranges, NaN and infinities among them, over rows around the vector widths: edge values
// close together, and far apart so that long runs of ordinary values lie between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "zkConvert.h"
#include "zkEveryTarget.h"

namespace {

// n values with an edge value every `spacing` elements.
template <class T>
std::vector<T> values(size_t n, size_t spacing, std::mt19937& rng) {
  std::vector<T> v(n);
  std::uniform_real_distribution<double> any(-70000.0, 70000.0);
  for (auto& e : v) e = zk::convert<T>(any(rng));
  if constexpr (std::is_floating_point_v<T>) {
    const double edges[] = {std::nan(""), INFINITY, -INFINITY, -0.0, 2147483647.5, 2147483648.0, -2147483648.0,
                            -2147483649.0, 4294967296.0 + 300.7, 1e19, -1e19, 1e30, -1.5, 300.7, 255.99, -0.99};
    for (size_t j = spacing - 1; j < n; j += spacing) v[j] = static_cast<T>(edges[(j / spacing) % std::size(edges)]);
  } else if constexpr (std::is_same_v<T, LONG>) {
    for (size_t j = spacing - 1; j < n; j += spacing)
      v[j] = j / spacing % 2 == 0 ? INT32_MIN : INT32_MAX - static_cast<LONG>(j);
  }
  return v;
}

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class From, class To>
void checkPair(std::mt19937& rng) {
  for (size_t spacing : {3, 211})
    for (size_t n : {1, 15, 16, 17, 63, 64, 65, 1000}) {
      const std::vector<From> in = values<From>(n, spacing, rng);
      std::vector<To> out(n);
      zk::convertRow(in.data(), out.data(), n);
      for (size_t j = 0; j < n; ++j)
        if (!sameBits(out[j], zk::convert<To>(in[j]))) {
          ADD_FAILURE() << "length " << n << ", element " << j << ": " << +in[j] << " gives " << +out[j] << ", expected "
                        << +zk::convert<To>(in[j]);
          return;
        }
    }
}

template <class From>
void checkFrom(std::mt19937& rng) {
  checkPair<From, BYTE>(rng);
  checkPair<From, LONG>(rng);
  checkPair<From, float>(rng);
  checkPair<From, double>(rng);
}

TEST(ConvertRowTest, VectorsGiveTheElementConversionsOnEveryTarget) {
  zk::testing::forEachTarget([](const char* target) {
    SCOPED_TRACE(target);
    std::mt19937 rng(21);
    checkFrom<BYTE>(rng);
    checkFrom<LONG>(rng);
    checkFrom<float>(rng);
    checkFrom<double>(rng);
  });
}

}  // namespace
