// The gradients and the co-occurrence windows give the same bytes on one thread and on several:
// every kernel in both forms, features and matrices.
#include "optavel_testing.h"
#include "zkThreadCounts.h"

namespace optavel::testing {
namespace {

TEST(OptavelThreads, GradientsAreTheSameOnEveryThreadCount) {
  struct Case {
    zkType input, output;
    LONG kernel, form;
  };
  const Case cases[] = {{zkBYTE, zkBYTE, 0, 1}, {zkFLOAT, zkDOUBLE, 1, 0}, {zkDOUBLE, zkLONG, 2, 1}, {zkLONG, zkFLOAT, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kernel " << c.kernel << ", form " << c.form);
    const Matrix picture = zk::testing::randomPicture(c.input, 257, 199, 1, 0, 255);
    zk::testing::expectSameOnEveryThreadCount([&] {
      return optavel().call("_NAG", {in(picture)}, {out(c.output)}, {par(c.kernel), par(c.form), par(20.0)});
    });
  }
}

TEST(OptavelThreads, CoocIsTheSameOnEveryThreadCount) {
  // outtype, winposx, winposy, winheight, winwidth, xincr, yincr, xcount, ycount, dist, depth
  const LONG features[] = {0, 2, 2, 16, 16, 5, 5, 40, 40, 2, 8};
  const LONG matrices[] = {1, 0, 1, 12, 20, 9, 7, 20, 20, 3, 4};
  for (const LONG* p : {features, matrices}) {
    SCOPED_TRACE(p[0] == 0 ? "features" : "matrices");
    std::vector<Param> params;
    for (int i = 0; i < 11; ++i) params.push_back(par(p[i]));
    const Matrix picture = zk::testing::randomPicture(zkBYTE, 211, 187, 1, 0, 255);
    zk::testing::expectSameOnEveryThreadCount([&] { return optavel().call("_Cooc", {in(picture)}, {out(zkDOUBLE)}, params); });
  }
}

}  // namespace
}  // namespace optavel::testing
