// "Frequenzbereichsfilter": which cells each rule keeps, the forms, and the refusals.
#include "filter.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "fft_testing.h"

namespace fftlib::testing {
namespace {

// Filters an n x n spectrum of one channel whose real parts are all 1 and imaginary parts all 2
// (double in and out) and returns the weight each cell got, row by row.
std::vector<double> weights(int32_t n, int32_t pass, int32_t type, double limit, double lower, double upper) {
  std::vector<double> values;
  for (int32_t i = 0; i < n * n; ++i) values.insert(values.end(), {1.0, 2.0});
  auto r = library().call("_filterFkt", {in(matrix(zkDOUBLE, n, n, values, 2))}, {out(zkDOUBLE)},
                          {par(LONG{0}), par(LONG{1}), par(LONG{pass}), par(limit), par(lower), par(upper), par(LONG{type})});
  EXPECT_EQ(r.error, "");
  std::vector<double> w;
  if (r.outputs[0].empty()) return w;
  for (int32_t i = 0; i < n * n; ++i) {
    const double re = r.outputs[0][0].values[2 * i], im = r.outputs[0][0].values[2 * i + 1];
    EXPECT_EQ(im, 2 * re);  // one weight for both parts
    w.push_back(re);
  }
  return w;
}

// Cells (row-major, 5 x 5, centre 12) kept by a rectangle rule.
std::vector<int> kept(const std::vector<double>& w) {
  std::vector<int> cells;
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i] != 0) cells.push_back(static_cast<int>(i));
  return cells;
}

TEST(FilterTest, RectangleRulesCompareTheTruncatedDistance) {
  EXPECT_EQ(kept(weights(5, 0, 0, 0, 0, 0)), (std::vector<int>{12}));
  EXPECT_EQ(kept(weights(5, 0, 0, 1, 0, 0)), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));  // floor(sqrt 2) = 1
  EXPECT_EQ(kept(weights(5, 1, 0, 0, 0, 0)).size(), 25u);
  EXPECT_EQ(kept(weights(5, 1, 0, 1, 0, 0)).size(), 24u);  // only the centre cleared
  EXPECT_EQ(kept(weights(5, 2, 0, 0, 2, 2)).size(), 16u);  // d = 2: the border ring (D^2 = 4, 5, 8)
  EXPECT_EQ(kept(weights(5, 3, 0, 0, 1, 2)).size(), 25u);  // nothing lies strictly between 1 and 2
  EXPECT_EQ(kept(weights(5, 3, 0, 0, 0, 2)).size(), 17u);  // the 8 cells of d = 1 cleared
  // Odd sides: the centre is the integer half, row 1, column 1 of a 3 x 3 spectrum.
  EXPECT_EQ(kept(weights(3, 0, 0, 0, 0, 0)), (std::vector<int>{4}));
  EXPECT_EQ(kept(weights(4, 0, 0, 0, 0, 0)), (std::vector<int>{10}));
}

TEST(FilterTest, GaussWeightsFollowTheDistanceAndKeepTheirCentreValues) {
  const double g1 = std::exp(-1.0 / 8.0), g1hi = std::exp(-1.0 / 18.0);  // D^2 = 1, sigma 2 and 3
  auto low = weights(5, 0, 1, 2, 0, 0);
  EXPECT_EQ(low[12], 1.0);
  EXPECT_EQ(low[13], g1);
  auto high = weights(5, 1, 1, 2, 0, 0);
  EXPECT_EQ(high[12], 0.0);
  EXPECT_EQ(high[7], 1.0 - g1);
  auto pass = weights(5, 2, 1, 0, 2, 3);
  EXPECT_EQ(pass[12], 0.0);
  EXPECT_EQ(pass[11], (1.0 - g1) * g1hi);
  auto stop = weights(5, 3, 1, 0, 2, 3);
  EXPECT_EQ(stop[12], 1.0);
  EXPECT_EQ(stop[17], 1.0 * g1 + (1.0 - g1hi) * 1.0);
}

// A Gauss width whose square is too small for a double: 2 sigma^2 is 0, and the centre cell, at
// distance 0, was weighed by 0 / 0, NaN, which the inverse transform spreads over every pixel. The
// centre keeps the weight every width gives it, the other cells the limit of a narrowing bell.
TEST(FilterTest, AGaussWidthTooSmallToSquareWeighsTheCentreAsEveryWidthDoes) {
  for (double sigma : {1e-200, -1e-200}) {
    const auto low = weights(3, 0, 1, sigma, 0, 0), high = weights(3, 1, 1, sigma, 0, 0);
    const auto pass = weights(3, 2, 1, 0, sigma, 1e-200), stop = weights(3, 3, 1, 0, sigma, 1e-200);
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(low[i], i == 4 ? 1.0 : 0.0) << sigma << " " << i;
      EXPECT_EQ(high[i], i == 4 ? 0.0 : 1.0) << sigma << " " << i;
      EXPECT_EQ(pass[i], 0.0) << sigma << " " << i;
      EXPECT_EQ(stop[i], 1.0) << sigma << " " << i;
    }
  }
}

TEST(FilterTest, PassesSpectraOnUnfilteredInTheirFormAndConvertsThem) {
  const std::vector<Param> off = {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(0.0), par(0.0), par(0.0), par(LONG{0})};
  auto r = library().call("_filterFkt", {in(matrix(zkFLOAT, 2, 1, {300.7f, -1.5f, 2.5f, 7.f}, 2))}, {out(zkBYTE)}, off);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 255, 2, 7}));
  // Magnitude and phase go through real and imaginary parts: -2 at phase 0 becomes 2 at pi.
  std::vector<Param> polar = off;
  polar[0] = par(LONG{1});
  r = library().call("_filterFkt", {in(matrix(zkDOUBLE, 1, 1, {-2, 0}, 2))}, {out(zkDOUBLE)}, polar);
  EXPECT_NEAR(r.outputs[0][0].values[0], 2, 1e-15);
  EXPECT_NEAR(std::fabs(r.outputs[0][0].values[1]), std::numbers::pi, 1e-15);
  // A phase into a BYTE output truncates and wraps.
  r = library().call("_filterFkt", {in(matrix(zkDOUBLE, 1, 1, {2.5, -1.2}, 2))}, {out(zkBYTE)}, polar);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, 255}));
}

TEST(FilterTest, RefusesAFormOutsideItsValuesALimitOfNaNAndAGaussWidthOfZero) {
  const Matrix m = matrix(zkDOUBLE, 2, 2, ramp(8), 2);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto params = [](LONG realimag, LONG filter, LONG pass, double f, double lo, double hi, LONG type) {
    return std::vector<Param>{par(realimag), par(filter), par(pass), par(f), par(lo), par(hi), par(type)};
  };
  struct Case {
    std::vector<Param> params;
    const char* error;
  } cases[] = {
      {params(2, 1, 0, 5, 1, 2, 0), "Der Parameter \"realimag\" hat den unzulässigen Wert 2 (zulässig: 0 bis 1)."},
      {params(0, 1, 1, 0, 1, 2, 1), "Die Breite des Gaussfilters (Parameter \"fgrenz\") darf nicht 0 sein."},
      {params(0, 1, 3, 5, 1, 0, 1), "Die Breite des Gaussfilters (Parameter \"fgrenzober\") darf nicht 0 sein."},
      // A workspace can carry any double: a NaN limit kept every cell of a rectangle rule and
      // filled a Gauss-weighted spectrum with NaN.
      {params(0, 1, 0, nan, 1, 2, 0), "Die Grenzfrequenz (Parameter \"fgrenz\") muss eine Zahl sein (angegeben: nan)."},
      {params(0, 1, 3, 5, 1, nan, 0), "Die Grenzfrequenz (Parameter \"fgrenzober\") muss eine Zahl sein (angegeben: nan)."},
      {params(0, 1, 0, nan, 1, 2, 1),
       "Die Breite des Gaussfilters (Parameter \"fgrenz\") muss eine Zahl sein (angegeben: nan)."},
      {params(0, 1, 3, 5, 1, nan, 1),
       "Die Breite des Gaussfilters (Parameter \"fgrenzober\") muss eine Zahl sein (angegeben: nan)."},
  };
  for (const Case& c : cases) {
    auto r = library().call("_filterFkt", {in(m)}, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: ") + c.error);
    EXPECT_EQ(r.outputs[0].size(), 0u);
  }
  // A width of 0 or a NaN the chosen rule does not read, and a rectangle limit of 0, are fine.
  for (const auto& p : {params(0, 1, 0, 5, 0, 0, 1), params(0, 1, 0, 0, 0, 0, 0), params(0, 1, 1, 5, nan, inf, 1),
                        params(0, 1, 2, nan, 1, 2, 0), params(0, 0, 0, nan, nan, nan, 1)})
    EXPECT_EQ(library().call("_filterFkt", {in(m)}, {out(zkDOUBLE)}, p).error, "");
}

// An infinite limit, as a workspace may hold one, lies beyond every distance: the rectangle rules
// keep or clear every cell, and a Gauss width of either sign weighs every cell by G = 1.
TEST(FilterTest, AnInfiniteLimitLiesBeyondEveryDistance) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  EXPECT_EQ(kept(weights(5, 0, 0, inf, 0, 0)), all);   // low pass up to infinity
  EXPECT_EQ(kept(weights(5, 1, 0, inf, 0, 0)), std::vector<int>{});
  EXPECT_EQ(kept(weights(5, 1, 0, -inf, 0, 0)), all);  // high pass from minus infinity
  EXPECT_EQ(kept(weights(5, 2, 0, 0, -inf, inf)), all);
  EXPECT_EQ(kept(weights(5, 3, 0, 0, -inf, inf)), std::vector<int>{});
  EXPECT_EQ(weights(5, 0, 1, inf, 0, 0), std::vector<double>(25, 1.0));
  EXPECT_EQ(weights(5, 1, 1, -inf, 0, 0), std::vector<double>(25, 0.0));
}

// A "filter" other than 0 and 1, or with filter 1 a kind or a pass of no case, as a workspace may
// hold them, weighs nothing: the spectra are passed on as filter 0 passes them, and one warning
// names the value.
TEST(FilterTest, SwitchesOfNoCasePassTheSpectraOnWithAWarning) {
  const Matrix m = matrix(zkDOUBLE, 2, 2, ramp(8), 2);
  auto params = [](LONG filter, LONG pass, LONG type) {
    return std::vector<Param>{par(LONG{0}), par(filter), par(pass), par(0.0), par(1.0), par(2.0), par(LONG{type})};
  };
  const auto passedOn = library().call("_filterFkt", {in(m)}, {out(zkDOUBLE)}, params(0, 0, 0));
  ASSERT_EQ(passedOn.error, "");
  EXPECT_EQ(passedOn.warningCount, 0);
  const auto noCase = [](const char* name, LONG value, const char* max) {
    return std::string("Der Parameter \"") + name + "\" hat den Wert " + std::to_string(value) +
           ", der keinen der Fälle 0 bis " + max + " wählt: Die Spektren werden ungefiltert weitergegeben.";
  };
  const struct {
    std::vector<Param> params;
    std::string warning;
  } cases[] = {
      {params(-1, 0, 0), noCase("filter", -1, "1")},
      {params(2, 7, 9), noCase("filter", 2, "1")},
      {params(1, 4, 0), noCase("whichpass", 4, "3")},
      {params(1, 2147483647, 1), noCase("whichpass", -1, "3")},  // its low 16 bits
      {params(1, 9, 2), noCase("which_type_of_filter", 2, "1")},
  };
  for (const auto& c : cases) {
    const auto r = library().call("_filterFkt", {in(zkDOUBLE, {m, m})}, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.returned, 1) << c.warning;
    ASSERT_EQ(r.error, "") << c.warning;
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, 1) << c.warning;
    ASSERT_EQ(r.outputs[0].size(), 2u);
    EXPECT_EQ(r.outputs[0][1].values, passedOn.outputs[0][0].values) << c.warning;
  }
}

TEST(FilterTest, AnOddPlaneCountEndsTheRunAfterTheMatricesBefore) {
  const std::vector<Param> p = {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(50.0), par(20.0), par(60.0), par(LONG{0})};
  auto r = library().call("_filterFkt", {in(zkLONG, {matrix(zkLONG, 2, 1, ramp(4), 2), matrix(zkLONG, 1, 1, {5, 6, 7}, 3)})}, {out(zkLONG)}, p);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Der am Inputpin anliegende Datenstrom kann nicht von einer Fouriertransformation stammen, da die "
            "Anzahl der ankommenden Planes ungerade ist. (Real- und Imaginärteil oder Betrag und Phase)");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 0, 0}));  // made, then cleared
  EXPECT_EQ(library().call("_filterFkt", {in(matrix(zkSHORT, 1, 1, {1, 2}, 2))}, {out(zkSHORT)}, p).error, refusal("Input", 1));
}

}  // namespace
}  // namespace fftlib::testing
