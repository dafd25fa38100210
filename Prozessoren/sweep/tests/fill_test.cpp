// The sweep tells an output nobody wrote by running each call under two fill patterns of fresh
// memory: each child's pattern must reach the memory a processor takes during its call.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_call.h"
#include "zkTestHarness.h"

namespace norvalis::sweep {
namespace {

using namespace korvund::testing;
using namespace std::chrono_literals;

TEST(SweepFills, EachChildsPatternReachesTheScratchMemoryOfACall) {
#ifdef NORVALIS_SWEEP_LEAN
  GTEST_SKIP() << "the sanitizers' heap takes no fill pattern";
#endif
  Harness harness(NORVALIS_SWEEP_FIXTURE_LIBRARY);
  for (int fill : {0x5a, 0xc3}) {
    SCOPED_TRACE(fill);
    const ChildOutcome o = runInChild(
        [&](const Answering& answer) {
          const Result r = harness.call("_Unwritten", {}, {out(zkBYTE)});
          std::string bytes;
          if (r.returned == 1 && !r.outputs.empty() && !r.outputs[0].empty())
            for (double v : r.outputs[0][0].values) bytes += static_cast<char>(static_cast<int>(v));
          answer(bytes);
        },
        fill, 10s);
    ASSERT_EQ(o.kind, ChildOutcome::Kind::Answered) << o.cause;
    ASSERT_EQ(o.answers.size(), 1u);
    // Fresh memory holds the pattern's complement, freed memory the pattern.
    EXPECT_EQ(o.answers[0], std::string(12, static_cast<char>(fill ^ 0xff)));
  }
}

}  // namespace
}  // namespace norvalis::sweep
