// The turn by any angle gives the same bytes on one thread and on several: one plane and three,
// with and without a pre-turn.
#include "pixmora_testing.h"
#include "zkThreadCounts.h"

namespace pixmora::testing {
namespace {

TEST(PixmoraThreads, TurnIsTheSameOnEveryThreadCount) {
  struct Case {
    zkType input, output;
    int32_t planes;
    double degrees;
  };
  const Case cases[] = {
      {zkBYTE, zkBYTE, 1, 30}, {zkBYTE, zkBYTE, 1, -100}, {zkFLOAT, zkLONG, 3, 200}, {zkBYTE, zkBYTE, 3, -17.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, planes " << c.planes);
    const Matrix image = zk::testing::randomPicture(c.input, 389, 263, c.planes, 0, 255);
    zk::testing::expectSameOnEveryThreadCount([&] {
      return pixmora().call("_TransformImage", {in(image)}, {out(c.output)}, {par(LONG{2}), par(c.degrees)});
    });
  }
}

}  // namespace
}  // namespace pixmora::testing
