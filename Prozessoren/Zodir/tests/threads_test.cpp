// The line vote gives the same accumulator on one thread and on several, in each threshold mode
// and with the cleaning, for byte and double gradient images; "Kontur Erkennung" gives the same
// pictures and features, its regions labelled in bands and joined across the band edges.
#include <cmath>
#include <limits>

#include "contour_testing.h"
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

// A comb: teeth of grey value 1 in the even columns, joined only by the bottom row, so that the
// first region in raster order is known in full only at the last row; the odd columns above the
// bottom row are regions of grey value 2, one each.
Matrix comb(zkType type, int32_t x, int32_t y) {
  std::vector<double> v(static_cast<size_t>(x) * static_cast<size_t>(y));
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c) v[static_cast<size_t>(r) * x + c] = r == y - 1 || c % 2 == 0 ? 1 : 2;
  return matrix(type, x, y, std::move(v));
}

TEST(ZodirThreads, KonturErkennungIsTheSameOnEveryThreadCount) {
  constexpr int32_t kX = 600, kY = 480;  // enough pixels for the labelling to be split
  std::vector<double> marks(256, 1.0);
  marks[2] = 255;
  const Matrix histogram = matrix(zkBYTE, 1, 256, marks);
  struct Case {
    const char* name;
    Matrix image;
    bool withHistogram;
    std::vector<Param> params;
  };
  const Case cases[] = {
      // Noise of four grey values: thousands of small regions, many of them cut by band edges.
      {"noise, spots", zk::testing::randomPicture(zkBYTE, kX, kY, 1, 0, 3), false, konturParams({{kMorph, 0}})},
      {"noise, contours, histogram", zk::testing::randomPicture(zkDOUBLE, kX, kY, 1, 0, 3), true,
       konturParams({{kAusgabe, 1}, {kMorph, 0}})},
      {"noise, opened", zk::testing::randomPicture(zkBYTE, kX, kY, 1, 0, 3), false, konturParams()},
      {"comb, spots", comb(zkBYTE, kX, kY), false, konturParams({{kMorph, 0}})},
      {"comb, features", comb(zkFLOAT, kX, kY), false, konturParams({{kAusgabe, 2}, {kMorph, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InputPin> inputs = {in(c.image), c.withHistogram ? in(histogram) : unconnectedIn(zkBYTE)};
    zk::testing::expectSameOnEveryThreadCount(
        [&] { return zodirLib().call("_konturFkt", inputs, {out(zkBYTE)}, c.params); });
  }
}

// A value that is no grey value, found by one band of several, fails the call as on one thread.
TEST(ZodirThreads, KonturErkennungRefusesABadPixelInAnyBand) {
  constexpr int32_t kX = 600, kY = 480;
  for (const bool withHistogram : {false, true}) {
    Matrix image = zk::testing::randomPicture(zkDOUBLE, kX, kY, 1, 0, 3);
    image.values[image.values.size() - 7] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> marks(256, 1.0);
    marks[2] = -1;
    const std::vector<InputPin> inputs = {in(image),
                                          withHistogram ? in(matrix(zkDOUBLE, 1, 256, marks)) : unconnectedIn(zkDOUBLE)};
    for (const size_t n : {size_t{1}, size_t{8}}) {
      const zk::testing::ThreadLimit limit(n);
      const Result r = zodirLib().call("_konturFkt", inputs, {out(zkBYTE)}, konturParams());
      EXPECT_EQ(r.error, error("Es muß sich um Grauwertbilder handeln.")) << n << " threads, histogram " << withHistogram;
    }
  }
}

}  // namespace
}  // namespace zodir::testing
