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
