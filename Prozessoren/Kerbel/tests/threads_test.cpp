// "Filter" gives the same bytes on one thread and on several, for the single-precision byte sums,
// the double sums read in place, widened on load and widened into the ring, with its border.
#include "kerbel_testing.h"
#include "zkThreadCounts.h"

namespace kerbel::testing {
namespace {

TEST(KerbelThreads, FilterIsTheSameOnEveryThreadCount) {
  struct Case {
    zkType image, kernel, output;
    int n;
    int32_t planes;
  };
  const Case cases[] = {
      {zkBYTE, zkBYTE, zkBYTE, 11, 1},    // exact single-precision sums
      {zkBYTE, zkFLOAT, zkFLOAT, 3, 3},   // double sums over widened rows, three planes
      {zkFLOAT, zkFLOAT, zkFLOAT, 5, 1},  // float rows widened on load
      {zkFLOAT, zkDOUBLE, zkLONG, 11, 1}, // float rows widened into the ring
      {zkDOUBLE, zkLONG, zkDOUBLE, 7, 1}, // double rows read in place, border cut pixel by pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "image " << c.image << ", window " << c.n);
    const Matrix image = zk::testing::randomPicture(c.image, 203, 157, c.planes, 0, 255);
    const Matrix kernel = zk::testing::randomPicture(c.kernel, c.n, c.n, 1, -3, 9, 7);
    zk::testing::expectSameOnEveryThreadCount([&] { return kerbel().call("_filFkt", {in(image), in(kernel)}, {out(c.output)}); });
  }
}

}  // namespace
}  // namespace kerbel::testing
