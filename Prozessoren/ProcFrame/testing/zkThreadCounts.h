#pragma once
// For the tests of processors that split their work into row bands (zkRowBands.h): the same call
// through the kernel on one thread and on several gives the same bytes.
//
//   zk::testing::expectSameOnEveryThreadCount([] {
//     return lib().call("_filFkt", {in(image), in(kernel)}, {out(zkFLOAT)});
//   });
//
// The picture must be large enough to be split (some hundred thousand element operations).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include <oneapi/tbb/global_control.h>

#include "zkTestHarness.h"

namespace zk::testing {

// Limits the pool to n threads while it lives; the limit before it comes back when it goes.
class ThreadLimit {
 public:
  explicit ThreadLimit(size_t n) : control_(tbb::global_control::max_allowed_parallelism, n) {}

 private:
  tbb::global_control control_;
};

// A picture of x by y pixels of `planes` elements, each a whole number drawn evenly from lo to hi
// (a fraction added for float and double pictures), the same for the same seed.
inline korvund::testing::Matrix randomPicture(zkType type, int32_t x, int32_t y, int32_t planes, double lo, double hi,
                                              unsigned seed = 62) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int64_t> whole(static_cast<int64_t>(lo), static_cast<int64_t>(hi));
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  std::vector<double> values(static_cast<size_t>(x) * static_cast<size_t>(y) * static_cast<size_t>(planes));
  const bool real = type == zkFLOAT || type == zkDOUBLE;
  for (double& v : values) v = static_cast<double>(whole(rng)) + (real ? fraction(rng) : 0.0);
  return korvund::testing::matrix(type, x, y, std::move(values), planes);
}

// The thread counts a band-splitting processor is compared on.
inline constexpr size_t kThreadCounts[] = {2, 3, 8};

// Every output matrix alike: type, sizes and values bit for bit.
inline void expectSameOutputs(const korvund::testing::Result& expected, const korvund::testing::Result& actual) {
  ASSERT_EQ(actual.outputs.size(), expected.outputs.size());
  for (size_t pin = 0; pin < expected.outputs.size(); ++pin) {
    ASSERT_EQ(actual.outputs[pin].size(), expected.outputs[pin].size()) << "pin " << pin;
    for (size_t m = 0; m < expected.outputs[pin].size(); ++m) {
      const auto& e = expected.outputs[pin][m];
      const auto& a = actual.outputs[pin][m];
      ASSERT_EQ(a.type, e.type);
      ASSERT_EQ(a.x, e.x);
      ASSERT_EQ(a.y, e.y);
      ASSERT_EQ(a.planes, e.planes);
      ASSERT_EQ(a.values.size(), e.values.size());
      EXPECT_EQ(std::memcmp(a.values.data(), e.values.data(), e.values.size() * sizeof(double)), 0)
          << "pin " << pin << ", matrix " << m;
    }
  }
}

// Runs `call` on one thread and on each of kThreadCounts, and expects every run to succeed with
// the outputs of the one on one thread.
inline void expectSameOnEveryThreadCount(const std::function<korvund::testing::Result()>& call) {
  korvund::testing::Result one;
  {
    const ThreadLimit limit(1);
    one = call();
  }
  ASSERT_EQ(one.error, "");
  ASSERT_EQ(one.returned, 1);
  for (const size_t n : kThreadCounts) {
    SCOPED_TRACE(::testing::Message() << n << " threads");
    const ThreadLimit limit(n);
    const korvund::testing::Result r = call();
    ASSERT_EQ(r.error, "");
    expectSameOutputs(one, r);
  }
}

}  // namespace zk::testing
