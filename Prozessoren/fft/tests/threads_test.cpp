// The two-dimensional transform and its inverse give the same bytes on one thread and on several,
// square and oblong, one plane and three, cartesian and polar.
#include "fft_testing.h"
#include "zkThreadCounts.h"

namespace fftlib::testing {
namespace {

TEST(FftThreads, TransformsAreTheSameOnEveryThreadCount) {
  struct Case {
    int32_t x, y, planes;
    LONG polar;
  };
  for (const Case c : {Case{256, 256, 1, 0}, Case{128, 512, 3, 1}, Case{512, 64, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << " x " << c.y << ", planes " << c.planes << ", polar " << c.polar);
    const Matrix image = zk::testing::randomPicture(zkBYTE, c.x, c.y, c.planes, 0, 255);
    zk::testing::expectSameOnEveryThreadCount(
        [&] { return library().call("_fftFkt", {in(image)}, {out(zkDOUBLE)}, {par(c.polar)}); });
    const Result spectrum = library().call("_fftFkt", {in(image)}, {out(zkDOUBLE)}, {par(c.polar)});
    ASSERT_EQ(spectrum.error, "");
    zk::testing::expectSameOnEveryThreadCount(
        [&] { return library().call("_ifftFkt", {in(spectrum.outputs[0][0])}, {out(zkFLOAT)}, {par(c.polar)}); });
  }
}

}  // namespace
}  // namespace fftlib::testing
