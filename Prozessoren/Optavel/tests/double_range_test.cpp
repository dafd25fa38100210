// Double pictures at the ends of the double range: every processor whose result is a ratio, an
// angle, a mean or a distance gives for a picture scaled by a power of two near the largest double
// what it gives for the picture itself, scaled alike, where the responses, sums and squares of the
// scaled picture pass the double range on the way.
#include <cmath>
#include <random>

#include "optavel_testing.h"

namespace optavel::testing {
namespace {

// 2^1015: pictures of values up to 255 become values up to 1.1e308.
const double kNearTheEnd = std::ldexp(1.0, 1015);

// A picture of x by y pixels (and planes) holding whole values from -255 to 255.
Matrix rangePicture(int32_t x, int32_t y, unsigned seed, double scale = 1.0, int32_t planes = 1) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> v(-255, 255);
  std::vector<double> values(static_cast<size_t>(x) * y * planes);
  for (double& e : values) e = v(rng) * scale;
  return matrix(zkDOUBLE, x, y, values, planes);
}

std::vector<double> times(std::vector<double> v, double k) {
  for (double& e : v) e *= k;
  return v;
}

// got within 1e-13 of the largest magnitude of want, element by element.
void expectClose(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  double largest = 0;
  for (double e : want) largest = std::max(largest, std::fabs(e));
  for (size_t k = 0; k < got.size(); ++k) ASSERT_NEAR(got[k], want[k], 1e-13 * largest) << k;
}

const Matrix& only(const Result& r) {
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0].size(), 1u);
  return r.outputs[0][0];
}

// The magnitude, the direction codes and the x/y form are ratios and angles: the same bits for
// every kernel, though the responses of the scaled picture pass the double range (the 1 x 3
// kernel's differences of opposite values) and their squares do for every kernel.
TEST(DoubleRangeTest, GradientsOfAPictureNearTheLargestDoubleAreThoseOfThePicture) {
  const Matrix plain = rangePicture(13, 9, 3), scaled = rangePicture(13, 9, 3, kNearTheEnd);
  for (LONG kernel = 0; kernel < 4; ++kernel)
    for (LONG form : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "kernel " << kernel << ", form " << form);
      const Matrix want =
          only(optavel().call("_NAG", {in(plain)}, {out(zkDOUBLE)}, {par(kernel), par(form), par(40.0)}));
      const Matrix got = only(
          optavel().call("_NAG", {in(scaled)}, {out(zkDOUBLE)}, {par(kernel), par(form), par(40.0 * kNearTheEnd)}));
      EXPECT_EQ(got.values, want.values);
    }
}

// Every Gauss level is a mean of the level before it, which lies within the range of its values;
// the Laplace levels of such values can lie beyond it and are not judged here.
TEST(DoubleRangeTest, GaussLevelsOfAPictureNearTheLargestDoubleAreThoseOfThePictureScaled) {
  const Matrix plain = rangePicture(20, 12, 4, 1.0, 2), scaled = rangePicture(20, 12, 4, kNearTheEnd, 2);
  for (LONG lowest : {0, 1})
    for (LONG level : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << "lowest " << lowest << ", level " << level);
      const Matrix want = only(optavel().call("_GaussPyr", {in(plain)}, {out(zkDOUBLE)}, {par(level), par(lowest)}));
      const Matrix got = only(optavel().call("_GaussPyr", {in(scaled)}, {out(zkDOUBLE)}, {par(level), par(lowest)}));
      expectClose(got.values, times(want.values, kNearTheEnd));
    }
}

// The threshold and the deviation are distances, the same multiple of the pictures; the recall
// marks the same pixels novel (each at the limit 255, the scaled distances lying far above it).
TEST(DoubleRangeTest, NoveltyOfPicturesNearTheLargestDoubleIsThatOfThePictures) {
  auto set = [](double scale) {
    return in(zkDOUBLE,
              {rangePicture(7, 5, 10, scale, 2), rangePicture(7, 5, 11, scale, 2), rangePicture(7, 5, 12, scale, 2)});
  };
  const Matrix plainNew = rangePicture(7, 5, 13, 1.0, 2), scaledNew = rangePicture(7, 5, 13, kNearTheEnd, 2);
  for (LONG smooth : {0, 1})
    for (LONG kind : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "smoothing " << smooth << ", kind " << kind);
      const std::vector<Param> params = {par(smooth),  par(LONG{1}), par(LONG{0}),
                                         par(LONG{1}), par(LONG{1}), par(kind)};
      const Matrix theta = only(optavel().call("_NOVAST", {set(1.0)}, {out(zkDOUBLE)}, params));
      const Matrix scaledTheta = only(optavel().call("_NOVAST", {set(kNearTheEnd)}, {out(zkDOUBLE)}, params));
      EXPECT_EQ(scaledTheta.values, times(theta.values, kNearTheEnd));

      const Matrix novelty =
          only(optavel().call("_NOVASR", {in(plainNew), set(1.0), in(theta)}, {out(zkDOUBLE)}, params));
      const Matrix scaledNovelty =
          only(optavel().call("_NOVASR", {in(scaledNew), set(kNearTheEnd), in(scaledTheta)}, {out(zkDOUBLE)}, params));
      std::vector<double> marked = novelty.values;
      int32_t novel = 0;
      for (double& e : marked) novel += e > 0, e = e > 0 ? 255 : 0;
      EXPECT_GT(novel, 0);
      EXPECT_LT(novel, static_cast<int32_t>(marked.size()));
      EXPECT_EQ(scaledNovelty.values, marked);
    }
}

}  // namespace
}  // namespace optavel::testing
