// "Momenten Invarianten" and the moment routines: the arrays against a direct computation, the
// invariants against rotation, and the export through the kernel.
#include "moments.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "vidrel_testing.h"

namespace vidrel::testing {
namespace {

void expectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(GeomomTest, CentralAndNormalisedMomentsMatchADirectComputation) {
  forEachType([](auto tag) {
    using T = zk::TypeOf<decltype(tag)>;
    for (Size s : kSizes)
      for (int32_t order : {0, 1, 2, 5}) {
        std::vector<T> img = pattern<T>(static_cast<size_t>(s.x) * s.y, s.x * 3 + order);
        for (T& v : img) v = v < 0 ? T(-v) : v;  // positive mass
        img[0] = T(img[0] + 1);
        double m00 = 0, m10 = 0, m01 = 0;
        for (int r = 0; r < s.y; ++r)
          for (int c = 0; c < s.x; ++c) {
            const double f = static_cast<double>(img[r * s.x + c]);
            m00 += f, m10 += c * f, m01 += r * f;
          }
        std::vector<double> central(momentStorage(order)), normalised(momentStorage(order));
        centralMoments(view(img, s, 1), order, central.data());
        sizeNormalise(central.data(), order, normalised.data());
        const std::string trace = std::to_string(zkTypeOf<T>) + " " + std::to_string(s.x) + "x" + std::to_string(s.y) +
                                  " order " + std::to_string(order);
        expectNear(central[0], m00, trace + " m00");
        expectNear(central[1], m10, trace + " m10");
        expectNear(central[2], m01, trace + " m01");
        EXPECT_EQ(std::vector<double>(normalised.begin(), normalised.begin() + 3),
                  std::vector<double>(central.begin(), central.begin() + 3));
        for (int k = 2; k <= order; ++k)
          for (int q = 0; q <= k; ++q) {
            const int p = k - q;
            double mu = 0;
            for (int r = 0; r < s.y; ++r)
              for (int c = 0; c < s.x; ++c)
                mu += static_cast<double>(img[r * s.x + c]) * std::pow(c - m10 / m00, p) * std::pow(r - m01 / m00, q);
            const std::string at = trace + " (" + std::to_string(p) + "," + std::to_string(q) + ")";
            expectNear(central[momentIndex(p, q)], mu, at);
            expectNear(normalised[momentIndex(p, q)], mu / std::pow(m00, k / 2.0 + 1), at);
          }
      }
  });
}

TEST(GeomomTest, InvariantsStayUnderRotationAndStartWithTheSecondOrderOnes) {
  const Size s{7, 5};
  const auto img = pattern<double>(35, 3);
  std::vector<double> turned(35);  // 90 degrees: 5 wide, 7 high
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) turned[c * 5 + (4 - r)] = img[r * 7 + c];
  auto invariantsOf = [](const std::vector<double>& v, Size size) {
    std::vector<double> central(momentStorage(9)), normalised(momentStorage(9));
    centralMoments(view(v, size, 1), 9, central.data());
    sizeNormalise(central.data(), 9, normalised.data());
    return std::make_pair(invariants(normalised.data(), 12), normalised);
  };
  const auto [a, eta] = invariantsOf(img, s);
  const auto [b, unused] = invariantsOf(turned, {5, 7});
  ASSERT_EQ(a.size(), 52u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9 * std::max(1.0, std::fabs(a[i]))) << "number " << i + 1;
  const double e20 = eta[momentIndex(2, 0)], e11 = eta[momentIndex(1, 1)], e02 = eta[momentIndex(0, 2)];
  EXPECT_DOUBLE_EQ(a[0], e20 + e02);
  EXPECT_DOUBLE_EQ(a[1], (e20 - e02) * (e20 - e02) + 4 * e11 * e11);
  EXPECT_TRUE(invariants(eta.data(), 1).empty());
  EXPECT_TRUE(invariants(eta.data(), -3).empty());
}

TEST(GeomomTest, CountsAndSelection) {
  const std::pair<int32_t, int32_t> counts[] = {{0, 0}, {1, 0}, {2, 2}, {3, 7}, {8, 42}, {9, 52}, {10, 52}};
  for (auto [order, n] : counts) EXPECT_EQ(inv_count(order), n) << order;
  const std::pair<int32_t, bool> selected[] = {{0, false}, {1, true},  {20, true}, {21, false}, {22, true},
                                               {42, false}, {43, true}, {52, true}, {53, false}};
  for (auto [number, on] : selected) EXPECT_EQ(inv_selected(number), on) << number;
  const std::tuple<int32_t, size_t, size_t, size_t> lengths[] = {{0, 1, 0, 0}, {2, 6, 3, 2}, {6, 28, 25, 21},
                                                                  {9, 55, 52, 43}, {12, 91, 88, 43}};
  for (auto [order, t, s, r] : lengths) {
    const MomentLayout layout(order, true, true, true);
    EXPECT_EQ(std::vector<size_t>({layout.translation, layout.size, layout.rotation}), std::vector<size_t>({t, s, r})) << order;
  }
}

// Arrays too large for any machine: each routine's own text ends the run.
TEST(GeomomTest, AFailedAllocationEndsTheRunWithTheRoutinesText) {
  const int32_t huge = 2'000'000'000;
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { centralArray(huge); }, "geomom (cmomn_cum()): malloc fault"},
      {[&] { normalisedArray(huge); }, "geomom (size_inv()): malloc fault"},
      {[&] { MomentWork work(huge); }, "geomom (cmomn_cum()): malloc fault"},
  };
  for (const auto& [allocate, text] : cases) {
    try {
      allocate();
      ADD_FAILURE() << "no failure for " << text;
    } catch (zkEx* e) {
      EXPECT_EQ(std::string(e->GetInfoTxt()), "Prozessor-Fehler: " + text);
      delete e;
    }
  }
}

std::vector<Param> momParams(LONG order, LONG translation, LONG size, LONG rotation) {
  return {par(order), par(translation), par(size), par(rotation)};
}

TEST(MomentsTest, TheDefaultsGiveMassAndFirstMomentsWithNameAndUserData) {
  Matrix m = matrix(zkDOUBLE, 2, 2, {1, 2, 3, 4});
  m.name = "grau";
  auto r = vidrel().call("_MOMInvarianten", {in(m)}, {out(zkDOUBLE)}, momParams(1, 1, 0, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{10, 6, 7}));
  EXPECT_EQ(r.outputs[0][0].name, "grau");
  r = vidrel().call("_MOMInvarianten", {in(m)}, {out(zkDOUBLE)}, momParams(2, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].values.size(), 11u);
  const double mu20 = r.outputs[0][0].values[3], mu02 = r.outputs[0][0].values[5];
  EXPECT_DOUBLE_EQ(mu20, 1 * 0.36 + 2 * 0.16 + 3 * 0.36 + 4 * 0.16);  // xbar = 0.6
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[6], mu20 / 100);             // eta20 = mu20 / m00^2
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[9], (mu20 + mu02) / 100);     // c11
  // A moment above 255 keeps the low 8 bits of its integer part in a BYTE output.
  r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 1, 1, {300.7}))}, {out(zkBYTE)}, momParams(0, 1, 0, 0));
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44}));
}

TEST(MomentsTest, NonDoubleInputsAreConvertedElementByElement) {
  const std::vector<double> values = {3, 0, 7, 1, 250, 9};
  auto expected = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 3, 2, values))}, {out(zkDOUBLE)}, momParams(4, 1, 1, 1));
  ASSERT_EQ(expected.error, "");
  for (zkType type : {zkBYTE, zkLONG, zkFLOAT}) {
    auto r = vidrel().call("_MOMInvarianten", {in(matrix(type, 3, 2, values))}, {out(zkDOUBLE)}, momParams(4, 1, 1, 1));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, expected.outputs[0][0].values) << type;
  }
}

TEST(MomentsTest, EveryMatrixMustBeAGreyImage) {
  const Matrix grey = matrix(zkDOUBLE, 1, 1, {1});
  const Matrix colour = matrix(zkDOUBLE, 1, 1, {1, 2, 3}, 3);
  const std::string text = error("Es werden Grauwertbilder erwartet (x>0, y>0, Plane=1).");
  auto r = vidrel().call("_MOMInvarianten", {in(zkDOUBLE, {grey, colour})}, {out(zkDOUBLE)}, momParams(1, 1, 0, 0));
  EXPECT_EQ(r.error, text);
  EXPECT_EQ(r.outputs[0].size(), 1u);
  r = vidrel().call("_MOMInvarianten", {in(zkDOUBLE, {})}, {out(zkDOUBLE)}, momParams(1, 1, 0, 0));
  EXPECT_EQ(r.error, error("Am 1. Input-Pin liegen keine Matrizen an. Es werden Grauwertbilder erwartet (x>0, y>0, "
                           "Plane=1)."));
}

// A black picture has no centroid: its vector holds m00 = m10 = m01 = 0 and NaN for the rest (0 in
// an integer output), and the pictures after it get their vectors as computed alone.
TEST(MomentsTest, ABlackPictureGetsNaNWhereItsVectorNeedsTheCentroidAndTheStreamGoesOn) {
  const Matrix zero = matrix(zkDOUBLE, 2, 2, {0, 0, 0, 0});
  const Matrix lit = matrix(zkDOUBLE, 2, 2, {1, 2, 3, 4});
  auto r = vidrel().call("_MOMInvarianten", {in(zero)}, {out(zkDOUBLE)}, momParams(1, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0}));
  for (zkType type : {zkDOUBLE, zkFLOAT, zkLONG, zkBYTE})
    for (LONG order : {2, 4}) {
      SCOPED_TRACE(std::to_string(type) + " order " + std::to_string(order));
      const auto alone = vidrel().call("_MOMInvarianten", {in(lit)}, {out(type)}, momParams(order, 1, 1, 1));
      ASSERT_EQ(alone.error, "");
      r = vidrel().call("_MOMInvarianten", {in(zkDOUBLE, {lit, zero, lit})}, {out(type)}, momParams(order, 1, 1, 1));
      ASSERT_EQ(r.error, "");
      ASSERT_EQ(r.outputs[0].size(), 3u);
      EXPECT_EQ(r.outputs[0][0].values, alone.outputs[0][0].values);
      EXPECT_EQ(r.outputs[0][2].values, alone.outputs[0][0].values);
      const std::vector<double>& black = r.outputs[0][1].values;
      ASSERT_EQ(black.size(), alone.outputs[0][0].values.size());
      for (size_t i = 0; i < black.size(); ++i) {
        const bool integer = type == zkLONG || type == zkBYTE;
        if (i < 3 || integer)
          EXPECT_EQ(black[i], 0) << i;
        else
          EXPECT_TRUE(std::isnan(black[i])) << i;
      }
    }
}

TEST(MomentsTest, OrderZeroGivesTheMassAloneAndOrdersOutsideTheRangeAreRefused) {
  auto r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 2, 1, {4, 5}))}, {out(zkLONG)}, momParams(0, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{9}));
  r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 2, 1, {4, 5}))}, {out(zkLONG)}, momParams(-1, 1, 0, 0));
  EXPECT_EQ(r.error, error("Die Ordnung der Momente muss zwischen 0 und 255 liegen (order = -1)."));
  // Orders up to 255 are served, all three parts; beyond they are refused.
  r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 2, 1, {4, 5}))}, {out(zkDOUBLE)}, momParams(255, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].x, 256 * 257 / 2 + 256 * 257 / 2 - 3 + 43);
  for (LONG order : {256, 4217, 46340, 2147483647}) {
    r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 2, 1, {4, 5}))}, {out(zkLONG)}, momParams(order, 1, 0, 0));
    EXPECT_EQ(r.error, error("Die Ordnung der Momente muss zwischen 0 und 255 liegen (order = " +
                             std::to_string(order) + ")."));
  }
  r = vidrel().call("_MOMInvarianten", {in(matrix(zkDOUBLE, 2, 1, {4, 5}))}, {out(zkLONG)}, momParams(3, 0, 0, 0));
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  r = vidrel().call("_MOMInvarianten", {in(matrix(zkSHORT, 1, 1, {4}))}, {out(zkLONG)}, momParams(1, 1, 0, 0));
  EXPECT_EQ(r.error, refusal("Input", 1));
}

}  // namespace
}  // namespace vidrel::testing
