// The chain a workspace builds: enlarge, transform, filter, transform back, restore.
#include <random>

#include "fft_testing.h"

namespace fftlib::testing {
namespace {

// Runs one export on a stream made of the matrices of the previous step, read back as doubles.
std::vector<Matrix> step(const char* name, const std::vector<Matrix>& input, zkType outType, const std::vector<Param>& params,
                         int output = 0) {
  std::vector<Matrix> typed = input;
  for (Matrix& m : typed) m.type = zkDOUBLE;
  auto r = library().call(name, {in(zkDOUBLE, typed)}, {out(outType), out(zkLONG)}, params);
  EXPECT_EQ(r.error, "") << name;
  return r.outputs.at(output);
}

TEST(ChainTest, AnAllPassFilterGivesTheByteImageBack) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<double> pixels(13 * 7 * 3);
  for (double& v : pixels) v = value(rng);
  const Matrix image = matrix(zkBYTE, 13, 7, pixels, 3);
  auto r = library().call("_expandFkt", {in(image)}, {out(zkBYTE), out(zkLONG)});
  ASSERT_EQ(r.error, "");
  const std::vector<Matrix> sizes = r.outputs[1];
  for (LONG form : {LONG{0}, LONG{1}}) {
    SCOPED_TRACE(form);
    auto spectrum = step("_fftFkt", r.outputs[0], zkDOUBLE, {par(form)});
    auto filtered = step("_filterFkt", spectrum, zkDOUBLE,
                         {par(form), par(LONG{1}), par(LONG{0}), par(1e6), par(20.0), par(60.0), par(LONG{0})});
    auto back = step("_ifftFkt", filtered, zkDOUBLE, {par(form)});
    auto typedBack = back;
    typedBack[0].type = zkDOUBLE;
    auto restored = library().call("_compressFkt", {in(typedBack[0]), in(sizes[0])}, {out(zkBYTE)});
    ASSERT_EQ(restored.error, "");
    const Matrix& m = restored.outputs[0][0];
    ASSERT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{13, 7, 3}));
    for (size_t i = 0; i < pixels.size(); ++i) {
      // Truncation may turn a value computed as 254.9999 into 254.
      const double d = pixels[i] - m.values[i];
      EXPECT_TRUE(d == 0 || d == 1 || (pixels[i] == 0 && m.values[i] == 255)) << i << ": " << pixels[i] << " -> " << m.values[i];
    }
  }
}

}  // namespace
}  // namespace fftlib::testing
