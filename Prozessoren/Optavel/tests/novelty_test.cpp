// "NOVAS(T)" and "NOVAS(R)": the pixel distance against the rule written out, the threshold
// image, the novelty values and the failures.
#include <cmath>
#include <limits>
#include <random>

#include "novelty.hpp"
#include "optavel_testing.h"

namespace optavel::testing {
namespace {

std::vector<Param> novas(LONG smooth, LONG slope, LONG thetaSmooth, LONG f, LONG h, LONG kind) {
  return {par(smooth), par(slope), par(thetaSmooth), par(f), par(h), par(kind)};
}

// The distance of pixel (r, c) as the rule states it, windows summed one by one.
template <class TA, class TB>
double naiveDistance(const std::vector<TA>& a, const std::vector<TB>& b, int32_t x, int32_t y, int32_t planes,
                     int32_t r, int32_t c, int32_t f, bool euclidean) {
  double sum = 0;
  for (int32_t p = 0; p < planes; ++p) {
    double d;
    if (f < 0) {
      d = elementDifference(a[(r * x + c) * planes + p], b[(r * x + c) * planes + p]);
    } else {
      double s = 0;
      int n = 0;
      for (int32_t i = std::max(0, r - f); i <= std::min(y - 1, r + f); ++i)
        for (int32_t j = std::max(0, c - f); j <= std::min(x - 1, c + f); ++j, ++n)
          s += std::fabs(elementDifference(a[(i * x + j) * planes + p], b[(i * x + j) * planes + p]));
      d = s / n;
    }
    sum += euclidean ? d * d : std::fabs(d);
  }
  return euclidean ? std::sqrt(sum) / planes : sum / planes;
}

template <class TA, class TB>
void expectDistanceFollowsTheRule(double tolerance) {
  const int32_t x = 9, y = 6, planes = 2;
  std::mt19937 rng(8);
  std::uniform_int_distribution<int> v(0, 255);
  std::vector<TA> a(x * y * planes);
  std::vector<TB> b(a.size());
  for (auto& e : a) e = static_cast<TA>(v(rng) + (std::is_floating_point_v<TA> ? 0.3 : 0));
  for (auto& e : b) e = static_cast<TB>(v(rng));
  for (int32_t f : {-1, 0, 1, 2, 40})
    for (bool euclidean : {true, false}) {
      PixelDistance distance(x, y, planes, f, euclidean);
      std::vector<double> d(x * y);
      distance.compute(zkMatrixView<const TA>(a.data(), x * planes, x, y, planes),
                       zkMatrixView<const TB>(b.data(), x * planes, x, y, planes), d.data());
      for (int32_t r = 0; r < y; ++r)
        for (int32_t c = 0; c < x; ++c)
          ASSERT_NEAR(d[r * x + c], naiveDistance(a, b, x, y, planes, r, c, f, euclidean), tolerance)
              << f << " " << euclidean << " " << r << "," << c;
    }
}

TEST(NoveltyTest, ThePixelDistanceFollowsTheRuleWithAndWithoutWindows) {
  expectDistanceFollowsTheRule<BYTE, BYTE>(0.0);  // integer window sums are exact
  expectDistanceFollowsTheRule<LONG, BYTE>(0.0);
  expectDistanceFollowsTheRule<float, double>(1e-12);
  // Bytes are unsigned: 0 and 255 differ by 255.
  EXPECT_EQ(elementDifference(BYTE{0}, BYTE{255}), -255.0);
  EXPECT_EQ(elementDifference(LONG{-2147483647 - 1}, LONG{1}), 2147483647.0);  // 32 bits wrap
}

// The window means against sums taken window by window: within 1e-12 relative where one value
// dwarfs the others, and a value that is not finite reaches only the windows that hold it.
TEST(NoveltyTest, WindowMeansEqualDirectSumsAndKeepNonFiniteValuesInTheirWindows) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    int32_t x, y, f;
    std::vector<std::pair<int32_t, double>> special;  // (index, value) over a field of ones
  } cases[] = {
      {12, 1, 1, {{0, 1e17}}},  // a row {1e17, 1, 1, ...}: every later window's mean is 1
      {12, 1, 2, {{0, 1e17}, {5, 3e16}}},
      {7, 9, 1, {{10, 1e17}, {40, 1e-300}}},
      {9, 7, 2, {{4, nan}, {60, inf}}},
      {5, 4, 0, {{7, nan}}},
      {6, 5, 40, {{3, 1e300}}},
      {70, 3, 1, {{1, nan}, {68, 1e17}}},  // more columns than a strip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " x " << c.y << ", f " << c.f);
    std::vector<double> v(static_cast<size_t>(c.x * c.y), 1.0), mean(v.size()), work;
    for (const auto& [i, value] : c.special) v[static_cast<size_t>(i)] = value;
    windowMeans(v.data(), c.x, c.y, c.f, mean.data(), work);
    for (int32_t r = 0; r < c.y; ++r)
      for (int32_t col = 0; col < c.x; ++col) {
        double sum = 0;
        int n = 0;
        for (int32_t i = std::max(0, r - c.f); i <= std::min(c.y - 1, r + c.f); ++i)
          for (int32_t j = std::max(0, col - c.f); j <= std::min(c.x - 1, col + c.f); ++j, ++n) sum += v[i * c.x + j];
        const double want = sum / n, got = mean[r * c.x + col];
        if (std::isnan(want))
          EXPECT_TRUE(std::isnan(got)) << r << "," << col;
        else if (std::isinf(want))
          EXPECT_EQ(got, want) << r << "," << col;
        else
          EXPECT_LE(std::fabs(got - want), 1e-12 * std::fabs(want)) << r << "," << col << ": " << got << " " << want;
      }
  }
}

// One NaN pixel in a floating picture, through training and recall with smoothing: outside the
// windows that hold it, the threshold image and the novelty are exactly those of the same
// pictures without the NaN. Inside, the distances are NaN: in training the picture with the NaN
// finds no nearest picture (the threshold stays at the largest double, the spread is NaN), in
// recall the image with the NaN finds no nearest training picture (novelty 255).
TEST(NoveltyTest, ANaNPixelReachesOnlyTheWindowsThatHoldIt) {
  const int32_t x = 16, y = 10, f = 2, nanC = 6, nanR = 4;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto holdsNaN = [&](int32_t c, int32_t r) { return std::abs(c - nanC) <= f && std::abs(r - nanR) <= f; };
  for (zkType type : {zkFLOAT, zkDOUBLE})
    for (LONG kind : {0, 1})
      for (bool nanInTraining : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "type " << type << ", kind " << kind
                                          << (nanInTraining ? ", NaN in training" : ", NaN in the recalled image"));
        // Training pictures 1 to 3 differ a little; picture 4, the one recalled, departs from
        // them towards the right.
        const auto picture = [&](int32_t seed, bool withNaN) {
          return image(type, x, y, [&](int32_t c, int32_t r) {
            if (withNaN && c == nanC && r == nanR) return nan;
            const double base = (c * 7 + r * 13) % 41 + 0.25;
            return seed < 4 ? base + (c + r + seed) % 3 * 0.5 : base + std::max(0, c - 9) * 5.0 + r;
          });
        };
        const auto training = [&](bool withNaN) {
          return in(type, {picture(1, false), picture(2, withNaN && nanInTraining), picture(3, false)});
        };
        const auto train = [&](bool withNaN) {
          Result r = optavel().call("_NOVAST", {training(withNaN)}, {out(zkDOUBLE)}, novas(1, 1, 0, f, 1, kind));
          EXPECT_EQ(r.error, "");
          return r.outputs.at(0).at(0);
        };
        const auto recall = [&](bool withNaN, const Matrix& threshold) {
          Result r = optavel().call("_NOVASR", {in(picture(4, withNaN && !nanInTraining)), training(withNaN), in(threshold)},
                                    {out(zkDOUBLE)}, novas(1, 0, 0, f, 1, kind));
          EXPECT_EQ(r.error, "");
          return r.outputs.at(0).at(0);
        };
        const Matrix cleanThreshold = train(false), threshold = train(true);
        const Matrix cleanNovelty = recall(false, cleanThreshold), novelty = recall(true, threshold);
        int32_t between = 0;  // novel pixels below the limit: the comparison sees real values
        for (int32_t r = 0; r < y; ++r)
          for (int32_t c = 0; c < x; ++c) {
            SCOPED_TRACE(::testing::Message() << "pixel " << c << "," << r);
            if (!holdsNaN(c, r)) {
              EXPECT_EQ(at(threshold, c, r, 0), at(cleanThreshold, c, r, 0));
              EXPECT_EQ(at(threshold, c, r, 1), at(cleanThreshold, c, r, 1));
              EXPECT_EQ(at(novelty, c, r), at(cleanNovelty, c, r));
              between += at(novelty, c, r) > 0 && at(novelty, c, r) < 255;
            } else if (nanInTraining) {
              EXPECT_EQ(at(threshold, c, r, 0), kFarthest);
              EXPECT_TRUE(std::isnan(at(threshold, c, r, 1)));
            } else {
              EXPECT_EQ(at(novelty, c, r), 255);
            }
          }
        EXPECT_GT(between, 0);
      }
}

TEST(NoveltyTest, TrainingKeepsTheLargestNearestDistanceAndTheSpread) {
  // One pixel over three images: 0, 10 and 30.
  const Result r = optavel().call(
      "_NOVAST", {in(zkBYTE, {matrix(zkBYTE, 1, 1, {0}), matrix(zkBYTE, 1, 1, {10}), matrix(zkBYTE, 1, 1, {30})})},
      {out(zkDOUBLE)}, novas(0, 1, 0, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].planes, 2);
  EXPECT_EQ(r.outputs[0][0].values[0], 20);  // nearest: 10, 10, 20
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[1], std::sqrt(400.0 / 6));

  const Matrix same = matrix(zkFLOAT, 2, 1, {3, 4});
  const Result twins = optavel().call("_NOVAST", {in(zkFLOAT, {same, same})}, {out(zkDOUBLE)}, novas(1, 1, 0, 1, 1, 0));
  EXPECT_EQ(twins.outputs[0][0].values, (std::vector<double>{0, 0, 0, 0}));
}

TEST(NoveltyTest, ASingleImageLeavesTheLargestDistanceUnlessMaxFiltered) {
  const Matrix one = matrix(zkLONG, 2, 1, {5, 6});
  Result r = optavel().call("_NOVAST", {in(one)}, {out(zkDOUBLE)}, novas(0, 2, 0, 1, 1, 0));
  ASSERT_EQ(r.error, "");
  const double far = std::numeric_limits<double>::max();
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{far, 1.0, far, 1.0}));
  r = optavel().call("_NOVAST", {in(one)}, {out(zkDOUBLE)}, novas(0, 1, 1, 1, 1, 0));
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 0, 255, 0}));
}

TEST(NoveltyTest, TheMaxFilterReadsTheUnfilteredPlaneAndLimitsTo255) {
  const std::vector<double> theta = {1, 2, 3, 4, 5, 300, 7, 8, 9, 10, 11, 12};  // 4 x 3
  std::vector<double> out(theta.size());
  maxFilter(theta.data(), 4, 3, 1, out.data());
  EXPECT_EQ(out, (std::vector<double>{255, 255, 255, 8, 255, 255, 255, 12, 255, 255, 255, 12}));
  maxFilter(theta.data(), 4, 3, 0, out.data());
  EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4, 5, 255, 7, 8, 9, 10, 11, 12}));
}

TEST(NoveltyTest, RecallMarksPixelsBeyondTheThreshold) {
  const Matrix training = matrix(zkBYTE, 3, 1, {10, 10, 10});
  const Matrix probe = matrix(zkBYTE, 3, 1, {10, 14, 200});
  const Matrix probe2 = matrix(zkLONG, 3, 1, {11, 16, 13});
  auto threshold = [](double theta, double sigma) {
    return matrix(zkDOUBLE, 3, 1, {theta, sigma, theta, sigma, theta, sigma}, 2);
  };
  struct Case {
    const char* name;
    Matrix image;
    Matrix theta;
    LONG slope;
    std::vector<double> want;
  } cases[] = {
      {"equal is normal", probe, threshold(4, 1), 0, {0, 0, 190}},
      {"just above, and over 255", matrix(zkLONG, 3, 1, {10, 14, 400}), threshold(3, 1), 0, {0, 4, 255}},
      {"slope with no spread", probe, threshold(3, 0), 1, {0, 255, 255}},
      {"slope with spread", probe2, threshold(2, 999.999), 1, {0, 6 * 1.001, 3 * 1.001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r =
        optavel().call("_NOVASR", {in(c.image), in(training), in(c.theta)}, {out(zkDOUBLE)}, novas(0, c.slope, 1, 1, 9, 1));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0][0].planes, 1);
    for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(r.outputs[0][0].values[k], c.want[k]) << k;
  }
}

TEST(NoveltyTest, RecallTakesTheNearestTrainingImageForEveryInputImage) {
  Matrix a = matrix(zkDOUBLE, 2, 1, {1, 50}), b = matrix(zkDOUBLE, 2, 1, {40, 50});
  a.name = "a";
  b.name = "b";
  const Matrix theta = matrix(zkDOUBLE, 2, 1, {0, 1, 0, 1}, 2);
  const Result r = optavel().call(
      "_NOVASR", {in(zkDOUBLE, {a, b}), in(zkBYTE, {matrix(zkBYTE, 2, 1, {0, 47}), matrix(zkBYTE, 2, 1, {41, 52})}), in(theta)},
      {out(zkDOUBLE)}, novas(0, 0, 0, 1, 1, 0));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 2}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{1, 2}));
  EXPECT_EQ(r.outputs[0][1].name, "b");
}

TEST(NoveltyTest, RefusesMismatchedThresholdsAndNegativeWindows) {
  const Matrix img = matrix(zkBYTE, 2, 1, {1, 2});
  Result r = optavel().call("_NOVASR", {in(img), in(img), in(matrix(zkDOUBLE, 2, 1, {0, 0}))}, {out(zkDOUBLE)},
                            novas(0, 0, 0, 1, 1, 0));
  EXPECT_EQ(r.error, error("Das Schwellwertbild muss die Breite und Höhe der Bilder und zwei Planes haben."));
  r = optavel().call("_NOVAST", {in(img)}, {out(zkDOUBLE)}, novas(1, 0, 0, -1, 1, 0));
  EXPECT_EQ(r.error, error("Die Fenstergröße der Glättung darf nicht negativ sein (-1)."));
  r = optavel().call("_NOVAST", {in(img)}, {out(zkDOUBLE)}, novas(0, 0, 1, 1, -2, 0));
  EXPECT_EQ(r.error, error("Die Fenstergröße des Max-Filters darf nicht negativ sein (-2)."));
  r = optavel().call("_NOVAST", {in(zkBYTE, {img, matrix(zkBYTE, 1, 2, {1, 2})})}, {out(zkDOUBLE)}, novas(0, 0, 0, 1, 1, 0));
  EXPECT_EQ(r.error, error("Am 1.Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am 1. Input-Pin)"));
}

}  // namespace
}  // namespace optavel::testing
