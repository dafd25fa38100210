// "Gradienten": the body against the rule written out, the direction codes of straight edges, the
// output forms and the failures.
#include <cmath>
#include <limits>
#include <random>

#include "gradient.hpp"
#include "optavel_testing.h"

namespace optavel::testing {
namespace {

// The two passes as the rule states them, over a width x height double image.
struct Responses {
  std::vector<double> a, b;
};
Responses naivePasses(const std::vector<double>& img, int32_t x, int32_t y, const GradientKernel& k) {
  Responses r{std::vector<double>(img.size(), 0.0), std::vector<double>(img.size(), 0.0)};
  const int hr = k.rows / 2, hc = k.cols / 2;
  auto I = [&](int32_t c, int32_t row) { return img[static_cast<size_t>(row) * x + c]; };
  for (int32_t row = hr; row < y - hr; ++row)
    for (int32_t c = hc; c < x - hc; ++c) {
      double s = 0;
      for (int i = -hc; i <= hc; ++i)
        for (int j = -hr; j <= hr; ++j) s += k.at(hr + j, hc + i) * I(c + i, row + j);
      r.a[static_cast<size_t>(row) * x + c] = s;
    }
  for (int32_t row = hc; row < y - hc; ++row)
    for (int32_t c = hr; c < x - hr; ++c) {
      double s = 0;
      for (int i = -hr; i <= hr; ++i)
        for (int j = -hc; j <= hc; ++j) s += k.at(hr + i, hc + j) * I(c + i, row + j);
      r.b[static_cast<size_t>(row) * x + c] = s;
    }
  return r;
}

std::vector<double> randomImage(int32_t x, int32_t y, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> v(0, 255);
  std::vector<double> img(static_cast<size_t>(x) * y);
  for (double& e : img) e = v(rng);
  return img;
}

TEST(GradientTest, BothFormsFollowTheRuleForEveryKernel) {
  const int32_t x = 23, y = 11;
  const std::vector<double> img = randomImage(x, y, 5);
  const zkMatrixView<const double> in(img.data(), x, x, y, 1);
  std::vector<double> out(img.size() * 2);
  const zkMatrixView<double> view(out.data(), 2 * x, x, y, 2);
  for (int32_t choice = 0; choice < 4; ++choice) {
    SCOPED_TRACE(choice);
    const GradientKernel& k = *gradientKernel(choice);
    const Responses ref = naivePasses(img, x, y, k);
    GradientWork work(k);

    work.run(in, view, true, 10.0);
    double mmax = 0;
    for (size_t q = 0; q < img.size(); ++q) mmax = std::max(mmax, std::hypot(ref.a[q], ref.b[q]));
    for (size_t q = 0; q < img.size(); ++q) {
      const double m = std::sqrt(ref.a[q] * ref.a[q] + ref.b[q] * ref.b[q]);
      ASSERT_EQ(out[2 * q], m / mmax * 255) << q;
      double d = m > 10.0 ? (std::atan2(ref.a[q], ref.b[q]) + kGradientPi) / kGradientPi * 90 : 0.0;
      if (!(d >= 1 && d <= 180)) d = 0;
      ASSERT_NEAR(out[2 * q + 1], d, 1e-12) << q;
    }

    // Integer outputs keep the whole parts of the same values.
    std::vector<BYTE> bytes(img.size() * 2);
    work.run(in, zkMatrixView<BYTE>(bytes.data(), 2 * x, x, y, 2), true, 10.0);
    for (size_t q = 0; q < img.size(); ++q) {
      ASSERT_EQ(bytes[2 * q], static_cast<BYTE>(out[2 * q])) << q;
      ASSERT_EQ(bytes[2 * q + 1], static_cast<BYTE>(out[2 * q + 1])) << q;
    }

    work.run(in, view, false, 10.0);
    double top = 0;
    for (size_t q = 0; q < img.size(); ++q) top = std::max({top, std::fabs(ref.a[q]), std::fabs(ref.b[q])});
    for (size_t q = 0; q < img.size(); ++q) {
      ASSERT_EQ(out[2 * q], (ref.a[q] / top + 1) * 127) << q;
      ASSERT_EQ(out[2 * q + 1], (ref.b[q] / top + 1) * 127) << q;
    }
    std::vector<LONG> longs(img.size() * 2);
    work.run(in, zkMatrixView<LONG>(longs.data(), 2 * x, x, y, 2), false, 10.0);
    for (size_t q = 0; q < img.size(); ++q) {
      ASSERT_EQ(longs[2 * q], static_cast<LONG>(out[2 * q])) << q;
      ASSERT_EQ(longs[2 * q + 1], static_cast<LONG>(out[2 * q + 1])) << q;
    }
  }
}

TEST(GradientTest, TheArcTangentIsCloseToTheLibrarysAndExactOnTheAxes) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> v(-300, 300);
  for (int i = 0; i < 200000; ++i) {
    const double a = i % 7 == 0 ? std::round(v(rng)) : v(rng), b = i % 5 == 0 ? a * (i % 2 ? 1 : -1) : v(rng);
    const double want = std::atan2(a, b), got = gradientAtan2(a, b);
    ASSERT_LE(std::fabs(got - want), 4 * std::numeric_limits<double>::epsilon() * std::fabs(want) + 1e-300)
        << a << " " << b;
  }
  const double axes[][2] = {{0.0, 5.0}, {0.0, -5.0}, {5.0, 0.0}, {-5.0, 0.0}, {0.0, 0.0}, {-0.0, -0.0}, {-0.0, 3.0}};
  for (const auto& p : axes) EXPECT_EQ(gradientAtan2(p[0], p[1]), std::atan2(p[0], p[1])) << p[0] << " " << p[1];
}

TEST(GradientTest, TheBaseInstructionSetGivesTheSameBits) {
  const std::vector<double> img = randomImage(77, 7, 9);
  const GradientPass pass = verticalPass(*gradientKernel(3));
  std::vector<const double*> src;
  for (const GradientTap& t : pass.taps) src.push_back(img.data() + 77 * (3 + t.dy) + 3 + t.dx);
  std::vector<double> wide(71), base(71), m1(71), d1(71), m2(71), d2(71);
  correlateRow(src.data(), pass.taps.data(), pass.taps.size(), 71, wide.data());
  correlateRowBase(src.data(), pass.taps.data(), pass.taps.size(), 71, base.data());
  EXPECT_EQ(wide, base);
  const double top1 = polarRow(wide.data(), img.data(), 71, 3.0, m1.data(), d1.data(), 0.0);
  const double top2 = polarRowBase(wide.data(), img.data(), 71, 3.0, m2.data(), d2.data(), 0.0);
  EXPECT_EQ(top1, top2);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(d1, d2);
}

// A straight edge across a BYTE image with the 1 x 3 kernel and threshold 10: the two pixels
// along the edge carry magnitude 255 and the edge's direction code, all others 0.
TEST(GradientTest, StraightEdgesGiveTheirDirectionCodes) {
  struct Case {
    const char* edge;
    std::function<double(int32_t, int32_t)> f;
    bool vertical;
    double code;
  } cases[] = {
      {"bright left", [](int32_t c, int32_t) { return c < 4 ? 200.0 : 20.0; }, true, 134},
      {"bright above", [](int32_t, int32_t r) { return r < 3 ? 200.0 : 20.0; }, false, 90},
      {"bright below", [](int32_t, int32_t r) { return r < 3 ? 20.0 : 200.0; }, false, 179},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edge);
    const Result r = optavel().call("_NAG", {in(image(zkBYTE, 8, 6, k.f))}, {out(zkBYTE)},
                                    {par(LONG{0}), par(LONG{1}), par(10.0)});
    ASSERT_EQ(r.error, "");
    const Matrix& g = r.outputs[0][0];
    ASSERT_EQ(g.planes, 2);
    for (int32_t row = 0; row < 6; ++row)
      for (int32_t c = 0; c < 8; ++c) {
        const bool strong = k.vertical ? (c == 3 || c == 4) : (row == 2 || row == 3);
        EXPECT_EQ(at(g, c, row, 0), strong ? 255 : 0) << c << "," << row;
        EXPECT_EQ(at(g, c, row, 1), strong ? k.code : 0) << c << "," << row;
      }
  }
}

// A flat image has no gradient anywhere: magnitude 0 and, in the x/y form, 127 in both planes
// (not the 0 / 0 of the scaling). A negative threshold gives such pixels the code 90.
TEST(GradientTest, AFlatImageGivesNoGradientAndANegativeThresholdCode90) {
  const Matrix flat = image(zkDOUBLE, 5, 5, [](int32_t, int32_t) { return 7.0; });
  Result r = optavel().call("_NAG", {in(flat)}, {out(zkLONG)}, {par(LONG{0}), par(LONG{1}), par(-1.0)});
  ASSERT_EQ(r.error, "");
  for (int32_t q = 0; q < 25; ++q) {
    EXPECT_EQ(r.outputs[0][0].values[2 * q], 0);
    EXPECT_EQ(r.outputs[0][0].values[2 * q + 1], 90);
  }
  r = optavel().call("_NAG", {in(flat)}, {out(zkDOUBLE)}, {par(LONG{0}), par(LONG{0}), par(10.0)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(50, 127.0));
}

TEST(GradientTest, OnlyWindowsInsideTheImageAreComputed) {
  // 5 x 7 kernel on 7 columns and 5 rows: pass 1 computes the middle pixel, pass 2 nothing.
  const Result r = optavel().call("_NAG", {in(image(zkFLOAT, 7, 5, [](int32_t c, int32_t) { return c * c; }))},
                                  {out(zkDOUBLE)}, {par(LONG{3}), par(LONG{0}), par(10.0)});
  ASSERT_EQ(r.error, "");
  const Matrix& g = r.outputs[0][0];
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t c = 0; c < 7; ++c) {
      EXPECT_EQ(at(g, c, row, 0), c == 3 && row == 2 ? 0.0 : 127.0) << c << "," << row;  // a < 0: darker left
      EXPECT_EQ(at(g, c, row, 1), 127.0);
    }
}

TEST(GradientTest, RefusesColourImagesUnknownKernelsAndKernelsLargerThanTheImage) {
  const Matrix colour = image(zkBYTE, 4, 4, [](int32_t, int32_t) { return 1.0; }, 3);
  const Matrix small = image(zkBYTE, 2, 2, [](int32_t, int32_t) { return 1.0; });
  struct Case {
    Matrix m;
    LONG kernel;
    std::string text;
  } cases[] = {
      {colour, 1, "Es können nur Grauwertbilder (1 Plane) verarbeitet werden."},
      {small, 7, "Der Parameter \"1x3\" hat den unzulässigen Wert 7 (zulässig: 0 bis 3)."},
      {small, -1, "Der Parameter \"1x3\" hat den unzulässigen Wert -1 (zulässig: 0 bis 3)."},
      {small, 65536, "Der Parameter \"1x3\" hat den unzulässigen Wert 65536 (zulässig: 0 bis 3)."},
      {small, 1, "Convolution Kernel larger than Image !"},
  };
  for (const Case& k : cases) {
    const Result r = optavel().call("_NAG", {in(k.m)}, {out(zkBYTE)}, {par(k.kernel), par(LONG{1}), par(10.0)});
    EXPECT_EQ(r.error, error(k.text));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  // A NaN threshold would compute every direction code unnoticed; an infinite one is a bound.
  const Result nan = optavel().call("_NAG", {in(image(zkBYTE, 4, 4, [](int32_t, int32_t) { return 1.0; }))},
                                    {out(zkBYTE)}, {par(LONG{1}), par(LONG{1}), par(std::nan(""))});
  EXPECT_EQ(nan.error, error("Der Parameter \"threshold\" muss eine Zahl sein (angegeben: nan)."));
  EXPECT_TRUE(nan.outputs[0].empty());
  const Result typed = optavel().call("_NAG", {in(small)}, {out(zkBYTE)}, {par(LONG{0}), par(LONG{1}), par(LONG{10})});
  EXPECT_EQ(typed.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

}  // namespace
}  // namespace optavel::testing
