// "Lokale Adaption": hand-checked images through the export, the averages against the rule written
// out, planes and matrices, and the refusals.
#include <algorithm>
#include <cmath>
#include <random>

#include "adaption_testing.h"
#include "local_adaption.hpp"

namespace adaption::testing {
namespace {

std::vector<double> run(const Matrix& image, const Settings& s, zkType outType = zkDOUBLE) {
  const Result r = adaption().call("_adaptionsrcFkt", {in(image)}, {out(outType)}, s.params());
  EXPECT_EQ(r.error, "");
  return r.error.empty() ? r.outputs[0][0].values : std::vector<double>{};
}

Settings with(void (*change)(Settings&)) {
  Settings s;
  change(s);
  return s;
}

TEST(LocalAdaptionTest, PlaneBuffersHoldEveryRowOfZerosUntilDeleted) {
  zkMInfo size;
  size.x = 3, size.y = 2, size.planes = 2;
  PlaneBuffer b = NewPlaneBuffer(nullptr, size);
  EXPECT_EQ(b, std::vector<double>(12, 0.0));
  EXPECT_TRUE(DeletePlaneBuffer(b, size).empty());
  EXPECT_TRUE(b.empty());
  size.y = 0;
  EXPECT_TRUE(NewPlaneBuffer(nullptr, size).empty());
}

TEST(LocalAdaptionTest, ConstantImages) {
  const Matrix grey = matrix(zkBYTE, 7, 6, std::vector<double>(42, 90));
  const Matrix black = matrix(zkBYTE, 7, 6, std::vector<double>(42, 0));
  const std::vector<double> zeros(42, 0);
  struct Case {
    const char* what;
    Matrix image;
    Settings settings;
    std::vector<double> expected;
  } cases[] = {
      {"all quotients 1", grey, Settings{}, zeros},
      {"all averages 0", black, Settings{}, zeros},
      {"the pixel as its own average", grey, with([](Settings& s) { s.boxSize = 0; }), zeros},
      {"the pixel shown as its average", grey, with([](Settings& s) { s.boxSize = 0, s.showAverage = 1; }),
       grey.values},
      {"sub and add the mean", grey, with([](Settings& s) { s.method = 1; }), grey.values},
      {"without background", grey, with([](Settings& s) { s.method = 2; }), zeros},
      {"no method applies where the average is shown", grey,
       with([](Settings& s) { s.method = 3, s.boxSize = 0, s.showAverage = 1; }), grey.values},
      {"gauss of sigma 0.1 holds the pixel alone", grey,
       with([](Settings& s) { s.averageType = 1, s.showAverage = 1; }), grey.values},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.image, c.settings, zkBYTE), c.expected) << c.what;
}

TEST(LocalAdaptionTest, TheBoxIsCutToTheImageAndTheEdgeStopKeepsABarApart) {
  // A box at least as large as the image gives the plane's mean everywhere.
  EXPECT_EQ(run(matrix(zkBYTE, 3, 2, {1, 2, 3, 4, 5, 6}), with([](Settings& s) { s.boxSize = 3, s.showAverage = 1; })),
            std::vector<double>(6, 3.5));
  // At the ends of a line the box holds the positions inside it; a BYTE output truncates.
  const Matrix line = matrix(zkLONG, 3, 1, {0, 3, 9});
  const Settings box1 = with([](Settings& s) { s.boxSize = 1, s.showAverage = 1; });
  EXPECT_EQ(run(line, box1), (std::vector<double>{1.5, 4, 6}));
  EXPECT_EQ(run(line, box1, zkBYTE), (std::vector<double>{1, 4, 6}));
  // A bright bar: the plain box mixes it into its neighbours, the edge-stopping box does not.
  const Matrix bar = matrix(zkFLOAT, 7, 1, {10, 10, 10, 200, 10, 10, 12});
  const Settings box2 = with([](Settings& s) { s.boxSize = 2, s.showAverage = 1, s.aiThreshold = 50; });
  EXPECT_EQ(run(bar, box2), (std::vector<double>{10, 57.5, 48, 48, 48.4, 58, 32 / 3.0}));
  Settings stopping = box2;
  stopping.anisotropic = 1;
  EXPECT_EQ(run(bar, stopping), (std::vector<double>{10, 10, 10, 200, 32 / 3.0, 32 / 3.0, 32 / 3.0}));
  // An infinite threshold is a bound: +inf crosses every step, as the plain box does; -inf none.
  stopping.aiThreshold = INFINITY;
  EXPECT_EQ(run(bar, stopping), run(bar, box2));
  stopping.aiThreshold = -INFINITY;
  EXPECT_EQ(run(bar, stopping), bar.values);
  // The plain box and the Gauss average read no threshold: a NaN there is no refusal.
  Settings unread = box2;
  unread.aiThreshold = NAN;
  EXPECT_EQ(run(bar, unread), run(bar, box2));
  unread.averageType = 1, unread.anisotropic = 1;
  Settings gauss = unread;
  gauss.aiThreshold = 50;
  EXPECT_EQ(run(bar, unread), run(bar, gauss));
}

// ---- the averages and methods against the rule written out ----------------------------------

using Plane = std::vector<double>;

// The mean of the window around each pixel cut to the image, or its Gauss-weighted mean.
Plane boxReference(const Plane& v, int x, int y, int r) {
  Plane out(v.size());
  for (int i = 0; i < y; ++i)
    for (int c = 0; c < x; ++c) {
      double sum = 0;
      int n = 0;
      for (int k = std::max(0, i - r); k <= std::min(y - 1, i + r); ++k)
        for (int j = std::max(0, c - r); j <= std::min(x - 1, c + r); ++j)
          sum += v[static_cast<size_t>(k * x + j)], ++n;
      out[static_cast<size_t>(i * x + c)] = sum / n;
    }
  return out;
}

Plane gaussReference(const Plane& v, int x, int y, double sigma) {
  int n = static_cast<int>(sigma * 6);
  if (n % 2 == 0) ++n;
  const int h = n / 2;
  auto w = [sigma](int d) { return std::exp(-d * d * 0.5 / sigma / sigma); };
  Plane rows(v.size()), out(v.size());
  for (int i = 0; i < y; ++i)
    for (int c = 0; c < x; ++c) {
      double s = 0, ws = 0;
      for (int d = -h; d <= h; ++d)
        if (c + d >= 0 && c + d < x) s += w(d) * v[static_cast<size_t>(i * x + c + d)], ws += w(d);
      rows[static_cast<size_t>(i * x + c)] = s / ws;
    }
  for (int i = 0; i < y; ++i)
    for (int c = 0; c < x; ++c) {
      double s = 0, ws = 0;
      for (int d = -h; d <= h; ++d)
        if (i + d >= 0 && i + d < y) s += w(d) * rows[static_cast<size_t>((i + d) * x + c)], ws += w(d);
      out[static_cast<size_t>(i * x + c)] = s / ws;
    }
  return out;
}

// Method 0 with the interior min and max; the whole plane where the interior is empty.
Plane divReference(const Plane& v, const Plane& a, int x, int y, int b) {
  if (2 * b > x - 1 || 2 * b > y - 1) b = 0;
  Plane q(v.size());
  for (size_t k = 0; k < v.size(); ++k) q[k] = a[k] > 0 ? v[k] / a[k] : 1;
  double lo = 1e300, hi = -1e300;
  for (int i = b; i < y - b; ++i)
    for (int c = b; c < x - b; ++c)
      lo = std::min(lo, q[static_cast<size_t>(i * x + c)]), hi = std::max(hi, q[static_cast<size_t>(i * x + c)]);
  for (double& e : q) e = std::clamp((e - lo) * 255 / (hi - lo), 0.0, 255.0);
  return q;
}

void expectNear(const Plane& got, const Plane& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << k;
}

TEST(LocalAdaptionTest, AveragesAndTheDivisionFollowTheRule) {
  std::mt19937 rng(9);
  const int x = 23, y = 17;
  Plane v(static_cast<size_t>(x * y));
  for (double& e : v) e = static_cast<double>(rng() % 256);
  const Matrix image = matrix(zkBYTE, x, y, v);
  for (LONG r : {1, 5, 12}) {
    Settings s;
    s.boxSize = r;
    s.showAverage = 1;
    expectNear(run(image, s), boxReference(v, x, y, r));
    s.showAverage = 0;
    expectNear(run(image, s), divReference(v, boxReference(v, x, y, r), x, y, r));
  }
  for (float sigma : {0.5f, 1.0f, 2.5f}) {
    Settings s;
    s.averageType = 1;
    s.sigma = sigma;
    s.showAverage = 1;
    expectNear(run(image, s), gaussReference(v, x, y, sigma));
    s.showAverage = 0;
    expectNear(run(image, s), divReference(v, gaussReference(v, x, y, sigma), x, y, static_cast<int>(sigma * 3.0)));
  }
  // The default stretches the interior (rows and columns 5 on) over 0 to 255.
  const Plane stretched = run(image, Settings{});
  double lo = 255, hi = 0;
  for (int i = 5; i < y - 5; ++i)
    for (int c = 5; c < x - 5; ++c)
      lo = std::min(lo, stretched[static_cast<size_t>(i * x + c)]),
      hi = std::max(hi, stretched[static_cast<size_t>(i * x + c)]);
  EXPECT_EQ(lo, 0);
  EXPECT_NEAR(hi, 255, 1e-9);
}

// Method 1 and 2: pixel - average + the mean of the finite pixels, held in 0 .. 255 (NaN stays).
Plane subReference(const Plane& v, const Plane& a, bool withoutBackground) {
  double sum = 0;
  int n = 0;
  for (double e : v)
    if (std::isfinite(e)) sum += e, ++n;
  const double mean = sum / n;
  Plane out(v.size());
  for (size_t k = 0; k < v.size(); ++k) {
    double e = v[k] - a[k] + mean;
    if (e < 0) e = 0;
    if (e > 255) e = 255;
    if (withoutBackground && e <= 1.1 * mean) e = 0;
    out[k] = e;
  }
  return out;
}

// Equal to within 1e-9, infinities exactly, NaN where NaN is wanted.
void expectSame(const Plane& got, const Plane& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    if (std::isnan(want[k]))
      EXPECT_TRUE(std::isnan(got[k])) << k << ": " << got[k];
    else if (std::isinf(want[k]))
      EXPECT_EQ(got[k], want[k]) << k;
    else
      EXPECT_NEAR(got[k], want[k], 1e-9) << k;
  }
}

// One NaN or infinite pixel reaches only the box windows that hold it: the average is NaN or that
// infinity there, and everywhere else what the other pixels give; nor does it reach the whole
// plane through the range of method 0 (here the first interior quotient, at row and column r) or
// the mean of methods 1 and 2.
TEST(LocalAdaptionTest, ANanOrInfinitePixelTouchesOnlyTheWindowsThatHoldIt) {
  std::mt19937 rng(11);
  const int x = 40, y = 30, r = 3;
  Plane clean(static_cast<size_t>(x * y));
  for (double& e : clean) e = static_cast<double>(rng() % 256);
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    for (const auto& [px, py] : {std::pair{r, r}, std::pair{20, 15}, std::pair{x - 1, y - 1}}) {
      SCOPED_TRACE(::testing::Message() << bad << " at " << px << "," << py);
      Plane v = clean;
      v[static_cast<size_t>(py * x + px)] = bad;
      const Matrix image = matrix(zkDOUBLE, x, y, v);
      const Plane average = boxReference(v, x, y, r);
      Settings s;
      s.boxSize = r;
      s.showAverage = 1;
      expectSame(run(image, s), average);
      s.showAverage = 0;
      Plane divided = divReference(v, average, x, y, r);
      for (double& e : divided) e = std::isnan(e) ? 0 : e;
      expectSame(run(image, s), divided);
      for (LONG method : {1, 2}) {
        s.method = method;
        expectSame(run(image, s), subReference(v, average, method == 2));
      }
    }
  }
}

// A double picture scaled by a power of two near the largest double: its box average is the
// picture's own scaled alike and the division's stretch the picture's own, though the running
// sums of the scaled picture pass the double range. So do the range of quotients of opposite signs
// there and the sum behind the plane's mean.
TEST(LocalAdaptionTest, DoublePicturesNearTheLargestDoubleAverageAsThePictureScaled) {
  const double k = std::ldexp(1.0, 1015);
  std::mt19937 rng(17);
  const int x = 11, y = 9;
  Plane plain(static_cast<size_t>(x * y));
  for (double& e : plain) e = static_cast<double>(static_cast<int>(rng() % 511) - 255);
  Plane scaled = plain;
  for (double& e : scaled) e *= k;
  const Matrix a = matrix(zkDOUBLE, x, y, plain), b = matrix(zkDOUBLE, x, y, scaled);
  const Settings average = with([](Settings& s) { s.boxSize = 2, s.showAverage = 1; });
  Plane want = run(a, average);
  for (double& e : want) e *= k;
  const Plane got = run(b, average);
  ASSERT_EQ(got.size(), want.size());
  for (size_t q = 0; q < got.size(); ++q) EXPECT_NEAR(got[q], want[q], 1e-13 * 255 * k) << q;
  expectNear(run(b, with([](Settings& s) { s.boxSize = 2; })), run(a, with([](Settings& s) { s.boxSize = 2; })));

  Plane out(3);
  const Plane ones = {1, 1, 1}, zeros = {0, 0, 0};
  DivLocalAverage(Plane{1e308, -1e308, 0}.data(), ones.data(), 3, 1, 0, out.data());
  EXPECT_EQ(out, (Plane{255, 0, 127.5}));
  // The mean 1.7e308 / 3 takes the last pixel below 0.
  SubLocalAverage(Plane{1.7e308, 1.7e308, -1.7e308}.data(), zeros.data(), 3, 1, false, out.data());
  EXPECT_EQ(out, (Plane{255, 255, 0}));
}

// A border as large as the image leaves no interior: the whole plane is stretched.
TEST(LocalAdaptionTest, AnImageSmallerThanTheBorderIsStretchedAsAWhole) {
  const Plane v = {10, 200, 30, 40, 50, 60, 70, 80, 90};
  const Plane got = run(matrix(zkBYTE, 3, 3, v), Settings{});
  expectNear(got, divReference(v, boxReference(v, 3, 3, 5), 3, 3, 5));
  EXPECT_EQ(*std::min_element(got.begin(), got.end()), 0);
  EXPECT_EQ(*std::max_element(got.begin(), got.end()), 255);
}

// Each plane is worked on its own, five planes included; each output keeps the name and user data
// of its input matrix.
TEST(LocalAdaptionTest, PlanesAreAdaptedOneByOne) {
  std::mt19937 rng(4);
  const int x = 9, y = 8, planes = 5;
  Plane all(static_cast<size_t>(x * y * planes));
  for (double& e : all) e = static_cast<double>(rng() % 256);
  Matrix image = matrix(zkBYTE, x, y, all, planes);
  image.name = "bunt";
  image.path = "C:\\bunt.bmp";
  const Settings s = with([](Settings& t) { t.method = 1, t.boxSize = 2; });
  const Result r = adaption().call("_adaptionsrcFkt", {in(image)}, {out(zkDOUBLE)}, s.params());
  ASSERT_EQ(r.error, "");
  const Matrix& m = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{x, y, planes}));
  EXPECT_EQ(m.name, "bunt");
  EXPECT_EQ(m.path, "C:\\bunt.bmp");
  for (int p = 0; p < planes; ++p) {
    Plane one;
    for (size_t k = static_cast<size_t>(p); k < all.size(); k += planes) one.push_back(all[k]);
    const Plane alone = run(matrix(zkBYTE, x, y, one), s);
    Plane got;
    for (size_t k = static_cast<size_t>(p); k < m.values.size(); k += planes) got.push_back(m.values[k]);
    EXPECT_EQ(got, alone) << "plane " << p;
  }
  // A second matrix keeps its own name.
  Matrix grey = matrix(zkBYTE, x, y, std::vector<double>(static_cast<size_t>(x * y), 9));
  grey.name = "grau";
  const Result two = adaption().call("_adaptionsrcFkt", {in(zkBYTE, {image, grey})}, {out(zkBYTE)}, s.params());
  ASSERT_EQ(two.outputs[0].size(), 2u);
  EXPECT_EQ(two.outputs[0][0].name, "bunt");
  EXPECT_EQ(two.outputs[0][1].name, "grau");
}

// A method or an average the processor does not have, as a workspace may hold one, gives the
// all-zero picture that those values give; the run goes on and says so once for each.
TEST(LocalAdaptionTest, AnotherMethodOrAverageGivesZerosWithAWarning) {
  const Matrix grey = matrix(zkBYTE, 4, 3, std::vector<double>(12, 90));
  const std::string method = "Der Parameter \"Method\" hat den Wert 3, der keinen der Fälle 0 bis 2 wählt: "
                             "Die Ausgabe ist überall 0.";
  const std::string average = "Der Parameter \"AverageType\" hat den Wert -1, der keinen der Fälle 0 bis 1 wählt: "
                              "Der lokale Mittelwert ist überall 0.";
  struct Case {
    const char* what;
    Settings settings;
    std::string warning;
  } cases[] = {
      {"method 3", with([](Settings& s) { s.method = 3; }), method},
      {"average type -1 with a negative box, which it does not read",
       with([](Settings& s) { s.averageType = -1, s.boxSize = -1; }), average},
      {"average type -1, the average shown", with([](Settings& s) { s.averageType = -1, s.showAverage = 1; }),
       average},
      {"both", with([](Settings& s) { s.averageType = -1, s.method = 3; }), average + "\r\n" + method},
  };
  for (const Case& c : cases) {
    const Result r = adaption().call("_adaptionsrcFkt", {in(grey)}, {out(zkBYTE)}, c.settings.params());
    EXPECT_EQ(r.returned, 1) << c.what;
    ASSERT_EQ(r.error, "") << c.what;
    EXPECT_EQ(r.warning, c.warning) << c.what;
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(12, 0)) << c.what;
  }
}

TEST(LocalAdaptionTest, Refusals) {
  const Matrix image = matrix(zkBYTE, 3, 3, std::vector<double>(9, 1));
  std::vector<Param> sigmaAsDouble = Settings{}.params();
  sigmaAsDouble[3] = par(0.1);
  struct Case {
    const char* what;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {"negative box", with([](Settings& s) { s.boxSize = -1; }).params(),
       error("Die Boxgröße darf nicht negativ sein (BoxSize = -1).")},
      {"sigma 0", with([](Settings& s) { s.averageType = 1, s.sigma = 0; }).params(),
       error("Sigma muss eine Zahl größer als 0 sein (angegeben: 0).")},
      {"NaN threshold of the edge-stopping box",
       with([](Settings& s) { s.anisotropic = 1, s.aiThreshold = NAN; }).params(),
       error("Der Parameter \"AiThreshold\" muss eine Zahl sein (angegeben: nan).")},
      {"sigma of type double", sigmaAsDouble, error("Parameter konnten nicht gelesen werden (Falscher Datentyp).")},
      {"six parameters",
       {par(LONG{0}), par(LONG{5}), par(LONG{0}), par(0.1f), par(LONG{0}), par(LONG{0})},
       error("Parameter konnten nicht gelesen werden.")},
  };
  for (const Case& c : cases) {
    const Result r = adaption().call("_adaptionsrcFkt", {in(image)}, {out(zkBYTE)}, c.params);
    EXPECT_EQ(r.returned, 0) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_TRUE(r.outputs[0].empty()) << c.what;
  }
  // The types are checked before any parameter is read.
  Matrix shortImage = image;
  shortImage.type = zkSHORT;
  EXPECT_EQ(adaption().call("_adaptionsrcFkt", {in(shortImage)}, {out(zkBYTE)}).error, refusal("Input", 1));
  EXPECT_EQ(adaption().call("_adaptionsrcFkt", {in(image)}, {out(zkSHORT)}).error, refusal("Output", 1));
}

}  // namespace
}  // namespace adaption::testing
