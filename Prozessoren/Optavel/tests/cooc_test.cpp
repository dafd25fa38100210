// "Cooc": the window grid, the co-occurrence counts and features against the rule written out,
// the conversion of non-double input and the failures.
#include <cmath>
#include <random>

#include "cooc.hpp"
#include "norvalis/testing/memory.h"
#include "optavel_testing.h"

namespace optavel::testing {
namespace {

// The eleven parameters: outtype, winposx, winposy, winheight, winwidth, xincr, yincr, xcount,
// ycount, dist, depth; the defaults unless changed.
std::vector<Param> params(const std::vector<std::pair<int, LONG>>& changes = {}) {
  LONG v[] = {0, 2, 2, 16, 16, 1, 1, 16, 16, 2, 8};
  for (const auto& [i, value] : changes) v[i] = value;
  std::vector<Param> p;
  for (LONG value : v) p.push_back(par(value));
  return p;
}

Matrix flat(zkType type, int32_t x, int32_t y, double v) {
  return image(type, x, y, [v](int32_t, int32_t) { return v; });
}

TEST(CoocTest, TheGridFollowsTheImageAndTheDistance) {
  struct Case {
    int32_t x, y;
    std::vector<std::pair<int, LONG>> changes;
    size_t windows;
  } cases[] = {
      {256, 256, {}, 256},           // the defaults: 16 x 16 windows
      {30, 30, {}, 100},             // clipped: edges 2 .. 11 both ways
      {40, 40, {{1, 0}, {7, 1}, {8, 1}}, 1},
  };
  for (const Case& c : cases) {
    const Result r = optavel().call("_Cooc", {in(flat(zkDOUBLE, c.x, c.y, 3))}, {out(zkDOUBLE)}, params(c.changes));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0].size(), c.windows) << c.x << " x " << c.y;
  }
  CoocParams p;
  p.winposx = 0;
  p.winposy = 5;
  p.dist = 2;
  p.xincr = 3;
  p.yincr = 1;
  p.xcount = 4;
  p.ycount = 2;
  p.winwidth = p.winheight = 4;
  const CoocGrid g = coocGrid(p, 40, 40);
  EXPECT_EQ(g.lefts, (std::vector<int32_t>{2, 5, 8, 11}));
  EXPECT_EQ(g.tops, (std::vector<int32_t>{5, 6}));
}

TEST(CoocTest, AConstantImageHasOnePairLevel) {
  const Result features = optavel().call("_Cooc", {in(flat(zkDOUBLE, 30, 30, 77))}, {out(zkDOUBLE)}, params());
  ASSERT_EQ(features.error, "");
  const double v = 77 - 1.0 / 65536;
  EXPECT_EQ(features.outputs[0][0].values, (std::vector<double>{1, 0, v * v, 1, 0, 0, 0}));

  const Result m = optavel().call("_Cooc", {in(flat(zkDOUBLE, 30, 30, 77))}, {out(zkBYTE)}, params({{0, 1}}));
  ASSERT_EQ(m.error, "");
  const Matrix& out = m.outputs[0][0];
  ASSERT_EQ(out.x, 256);
  ASSERT_EQ(out.y, 256);
  for (int32_t i = 0; i < 256; ++i)
    for (int32_t j = 0; j < 256; ++j) ASSERT_EQ(at(out, j, i), i == 77 && j == 77 ? 255 : 0) << i << "," << j;
}

// Each input type is read as its own type: levels from the low 8 bits of the truncated value.
TEST(CoocTest, EveryInputTypeGivesTheLevelsOfItsValues) {
  const auto f = [](int32_t c, int32_t r) { return static_cast<double>((c * 37 + r * 11) % 256); };
  const Result reference = optavel().call("_Cooc", {in(image(zkDOUBLE, 24, 24, f))}, {out(zkDOUBLE)}, params());
  ASSERT_EQ(reference.error, "");
  for (zkType t : {zkBYTE, zkLONG, zkFLOAT}) {
    const Result r = optavel().call("_Cooc", {in(image(t, 24, 24, f))}, {out(zkDOUBLE)}, params());
    ASSERT_EQ(r.error, "") << t;
    ASSERT_EQ(r.outputs[0].size(), reference.outputs[0].size());
    for (size_t k = 0; k < r.outputs[0].size(); ++k) EXPECT_EQ(r.outputs[0][k].values, reference.outputs[0][k].values);
  }
  // One window at (1, 1), depth 4: the reference -1 is level 255 >> 4 = 15; its displaced pixels
  // 300 (right: 44 >> 4 = 2), 256 and 512 (upper right, up: level 0) and 1000 (upper left:
  // 232 >> 4 = 14). The matrix holds p x 255 / largest p, truncated.
  const Result wrapped = optavel().call(
      "_Cooc", {in(matrix(zkLONG, 4, 4, {1000, 512, 256, 0, 0, -1, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0}))}, {out(zkLONG)},
      params({{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 4}}));
  ASSERT_EQ(wrapped.error, "");
  ASSERT_EQ(wrapped.outputs[0].size(), 1u);
  std::vector<double> expected(256, 0.0);
  expected[0 * 16 + 15] = 255;
  expected[2 * 16 + 15] = 127;
  expected[14 * 16 + 15] = 127;
  EXPECT_EQ(wrapped.outputs[0][0].values, expected);
}

// The features written out over the whole matrix, as sums over every cell.
std::vector<double> naiveFeatures(const CoocMatrix& m) {
  const int32_t L = m.levels();
  double S = 0;
  for (int32_t i = 0; i < L; ++i)
    for (int32_t j = 0; j < L; ++j) S += m.at(i, j);
  std::vector<double> px(L, 0), py(L, 0);
  auto p = [&](int32_t i, int32_t j) { return m.at(i, j) / S; };
  for (int32_t i = 0; i < L; ++i)
    for (int32_t j = 0; j < L; ++j) {
      px[i] += p(i, j);
      py[j] += p(i, j);
    }
  double asm_ = 0, con = 0, var = 0, idm = 0, hxy = 0, hxy1 = 0, hxy2 = 0, hx = 0, hy = 0, sum = 0;
  for (int32_t i = 0; i < L; ++i)
    for (int32_t j = 0; j < L; ++j) {
      asm_ += p(i, j) * p(i, j);
      con += (i - j) * (i - j) * p(i, j);
      idm += p(i, j) / (1.0 + (j - i) * (j - i));
      sum += p(i, j);
      if (p(i, j) > 0) hxy -= p(i, j) * std::log(p(i, j)), hxy1 -= p(i, j) * std::log(px[i] * py[j]);
      if (px[i] * py[j] > 0) hxy2 -= px[i] * py[j] * std::log(px[i] * py[j]);
    }
  for (int32_t k = 0; k < L; ++k) {
    var += (k - sum / (L * L)) * (k - sum / (L * L)) * py[k];
    if (px[k] > 0) hx -= px[k] * std::log(px[k]);
    if (py[k] > 0) hy -= py[k] * std::log(py[k]);
  }
  return {asm_, con, var, idm, hxy, (hxy1 - hxy) / std::max(hx, hy), std::sqrt(1 - std::exp(-2 * (hxy2 - hxy)))};
}

TEST(CoocTest, FeaturesFollowTheirFormulas) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> v(0, 255);
  std::vector<uint8_t> levels(40 * 40);
  for (auto& l : levels) l = static_cast<uint8_t>(v(rng) >> 2);  // depth 6
  CoocMatrix window(6);
  for (int pass = 0; pass < 2; ++pass) {  // the second window starts from the first one's leftovers
    window.count(levels.data(), 40, 3 + pass * 9, 4, 16, 12, 3);
    uint64_t total = 0;
    for (int32_t i = 0; i < 64; ++i)
      for (int32_t j = 0; j < 64; ++j) total += window.at(i, j);
    EXPECT_EQ(total, 4u * 16 * 12);
    double got[kCoocFeatures];
    window.features(got);
    const std::vector<double> want = naiveFeatures(window);
    for (int k = 0; k < kCoocFeatures; ++k) EXPECT_NEAR(got[k], want[k], 1e-12 * std::max(1.0, std::fabs(want[k]))) << k;
  }
}

TEST(CoocTest, RefusesColourImagesAndParametersOutsideTheirRanges) {
  const Matrix grey = flat(zkDOUBLE, 30, 30, 1);
  struct Case {
    Matrix m;
    std::vector<Param> p;
    std::string text;
  } cases[] = {
      {flat(zkDOUBLE, 30, 30, 1), params(), ""},
      {image(zkDOUBLE, 30, 30, [](int32_t, int32_t) { return 1.0; }, 3), params(),
       "Es können nur Grauwertbilder (1 Plane) verarbeitet werden."},
      {grey, params({{10, 9}}), "Die Auflösung der Co-Occurrence-Matrix muss zwischen 0 und 8 Bit liegen (depth = 9)."},
      {grey, params({{9, -1}}), "Der Abstand darf nicht negativ sein (dist = -1)."},
      {grey, params({{5, 0}}), "Die Schrittweiten müssen mindestens 1 sein (xincr = 0, yincr = 1)."},
      {grey, params({{3, 0}}), "Die Fenster müssen mindestens 1 x 1 Pixel groß sein (winwidth = 16, winheight = 0)."},
  };
  for (const Case& c : cases) {
    const Result r = optavel().call("_Cooc", {in(c.m)}, {out(zkDOUBLE)}, c.p);
    EXPECT_EQ(r.error, c.text.empty() ? "" : error(c.text));
    if (!c.text.empty()) {
      EXPECT_TRUE(r.outputs[0].empty()) << c.text;
    }
  }
}

// A picture too small for any window gives no output, and the run goes on: the stream keeps its
// name and user data, and one warning names the pictures' size and the window.
TEST(CoocTest, PicturesTooSmallForAnyWindowGiveNoOutputAndAWarning) {
  const std::string window =
      " zu klein für ein Fenster von winwidth = 16 x winheight = 16 Pixeln im Abstand dist = 2 ab winposx = 2, "
      "winposy = 2: Es wird nichts ausgegeben.";
  const struct {
    const char* what;
    InputPin stream;
    std::string warning;
  } cases[] = {
      {"one picture too narrow", in(flat(zkDOUBLE, 19, 30, 1)), "Das Bild von 19 x 30 Pixeln ist" + window},
      {"two pictures too low", in(zkDOUBLE, {flat(zkDOUBLE, 30, 19, 1), flat(zkDOUBLE, 30, 19, 2)}),
       "Die Bilder von 30 x 19 Pixeln sind" + window},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputPin stream = c.stream;
    stream.streamName = "Textur";
    const Result r = optavel().call("_Cooc", {stream}, {out(zkDOUBLE)}, params());
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_TRUE(r.outputs[0].empty());
    EXPECT_EQ(std::string(r.streams[0].name), "Textur");
  }
}

// The matrix output of every window is counted straight into its output matrix: the call takes
// the memory of its outputs, not that again for the results held before they were copied.
TEST(CoocTest, TheMatrixOutputTakesTheMemoryOfItsOutputsOnly) {
  // 8 x 8 windows of 4 x 4 pixels, each a 256 x 256 matrix of doubles: 32 MB of outputs.
  const std::vector<Param> p = params({{0, 1}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 8}, {8, 8}});
  const Matrix picture = image(zkDOUBLE, 40, 40, [](int32_t x, int32_t y) { return (x * 7 + y * 13) % 256; });
  const long outputKb = 64L * 256 * 256 * 8 / 1024;
  optavel();
  resetKernel();
  writeStreams({in(picture)});
  PinTable table({{0, zkDOUBLE}}, {{1, zkDOUBLE}});
  ParameterSet set(p);
  plat::HMODULE module = nullptr;
  const zkProcFn fn = vbGetFnPtr(OPTAVEL_LIBRARY, "_Cooc", &module);
  vbPutData(nullptr, set.arrays(), table.get());
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  const long before = norvalis::testing::statusKb("VmRSS");
  EXPECT_EQ(vbCallFnPtr(&fn, OPTAVEL_LIBRARY, "_Cooc"), 1);
  const long taken = norvalis::testing::statusKb("VmHWM") - before;
  vbPutData(nullptr, nullptr, nullptr);
  vbFreeLib(&module);
  EXPECT_EQ(takeText(vbGetError), "");
  EXPECT_LT(taken, outputKb + outputKb / 2 + 8 * 1024) << "kB taken at most, for " << outputKb << " kB of outputs";
  resetKernel();
}

}  // namespace
}  // namespace optavel::testing
