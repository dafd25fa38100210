// The line vote gives the same accumulator on one thread and on several, in each threshold mode
// and with the cleaning, for byte and double gradient images.
#include <cmath>

#include "zodir_testing.h"
#include "zkThreadCounts.h"

namespace zodir::testing {
namespace {

TEST(ZodirThreads, TheLineVoteIsTheSameOnEveryThreadCount) {
  for (const zkType type : {zkBYTE, zkDOUBLE}) {
    SCOPED_TRACE(::testing::Message() << "type " << type);
    // Magnitudes 0 .. 255 and directions 1 .. 180 in half degrees.
    Matrix gradient = zk::testing::randomPicture(type, 263, 211, 2, 0, 255);
    for (size_t i = 1; i < gradient.values.size(); i += 2) gradient.values[i] = 1 + std::fmod(std::floor(gradient.values[i]), 180);
    for (const LONG regional : {LONG{0}, LONG{1}}) {
      std::vector<Param> params = zodirParams();
      params[kRadio1] = par(regional);
      zk::testing::expectSameOnEveryThreadCount([&] { return zodirLib().call("_zodirFkt", {in(gradient)}, {out(zkDOUBLE)}, params); });
    }
  }
}

}  // namespace
}  // namespace zodir::testing
