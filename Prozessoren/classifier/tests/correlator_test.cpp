// "Korrelator": the search against a plain one in every instruction set, then the export's
// outputs (errors, coordinates, the three kinds of difference image), its element conversions, its
// checks in order and its type dispatch.
#include "correlator.hpp"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "classifier_testing.h"
#include "platform/qt/testing/dialog_driver.h"

namespace classifier::testing {
namespace {

// ---- the search, against a plain one --------------------------------------------------------------

template <class T>
struct Grid {
  int32_t width, height;
  std::vector<T> values;
  GreyPlane<T> plane() const { return {values.data(), width, width, height}; }
};

template <class T>
Grid<T> randomGrid(int32_t width, int32_t height, std::mt19937& rng) {
  Grid<T> g{width, height, std::vector<T>(static_cast<size_t>(width) * height)};
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<double> real(-300, 300);
  for (T& v : g.values) v = std::is_same_v<T, BYTE> ? static_cast<T>(byte(rng)) : static_cast<T>(real(rng));
  return g;
}

// Every S(i, j) in row-major order, summed pixel by pixel as the processor defines it.
template <class TB, class TT, class TM>
std::vector<double> plainSums(const Grid<TB>& image, const Grid<TT>& t, const Grid<TM>* mask) {
  std::vector<double> sums;
  for (int32_t i = 0; i + t.height <= image.height; ++i)
    for (int32_t j = 0; j + t.width <= image.width; ++j) {
      double s = 0;
      for (int32_t r = 0; r < t.height; ++r)
        for (int32_t c = 0; c < t.width; ++c) {
          if (mask != nullptr && !admits(mask->plane().at(r, c))) continue;
          const double d = static_cast<double>(image.plane().at(i + r, j + c)) - static_cast<double>(t.plane().at(r, c));
          s += d * d;
        }
      sums.push_back(s);
    }
  return sums;
}

template <class TB, class TT, class TM>
void expectSearchMatchesPlain(int32_t W, int32_t H, int32_t w, int32_t h, bool withMask, std::mt19937& rng) {
  SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " template " + std::to_string(w) + "x" +
               std::to_string(h) + (withMask ? " masked" : ""));
  const Grid<TB> image = randomGrid<TB>(W, H, rng);
  const Grid<TT> t = randomGrid<TT>(w, h, rng);
  Grid<TM> mask = randomGrid<TM>(w, h, rng);
  for (TM& m : mask.values)
    if (rng() % 3 == 0) m = TM(0);
  const std::vector<double> expected = plainSums(image, t, withMask ? &mask : nullptr);
  size_t best = 0;
  for (size_t k = 1; k < expected.size(); ++k)
    if (expected[k] < expected[best]) best = k;
  const GreyPlane<TM> maskPlane = mask.plane();
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    TemplateSearch<TB, TT> search;
    search.setImage(image.plane());
    search.setTemplate(t.plane(), withMask ? &maskPlane : nullptr);
    // Every position once, each at its own place: the rows may be summed on several threads.
    std::vector<double> sums(expected.size(), -1.0);
    std::vector<int> calls(expected.size(), 0);
    const Match m = search.run([&](int32_t i, int32_t j, double s) {
      const size_t k = static_cast<size_t>(i) * static_cast<size_t>(W - w + 1) + static_cast<size_t>(j);
      sums[k] = s;
      ++calls[k];
    });
    EXPECT_EQ(calls, std::vector<int>(expected.size(), 1));
    ASSERT_EQ(sums, expected);
    EXPECT_EQ(m.sum, expected[best]);
    EXPECT_EQ(m.row, static_cast<int32_t>(best / static_cast<size_t>(W - w + 1)));
    EXPECT_EQ(m.col, static_cast<int32_t>(best % static_cast<size_t>(W - w + 1)));
  });
}

template <class TB, class TT, class TM>
void expectSearchesMatchPlain() {
  std::mt19937 rng(11);
  struct Size {
    int32_t W, H, w, h;
  } sizes[] = {{1, 1, 1, 1}, {9, 3, 9, 3}, {10, 8, 4, 4}, {37, 5, 3, 2}, {100, 6, 7, 5}, {150, 4, 2, 3}};
  for (const Size& s : sizes)
    for (bool masked : {false, true}) expectSearchMatchesPlain<TB, TT, TM>(s.W, s.H, s.w, s.h, masked, rng);
}

TEST(CorrelatorSearchTest, EveryInstructionSetGivesThePlainSumsInEveryTypeCombination) {
  expectSearchesMatchPlain<BYTE, BYTE, BYTE>();
  expectSearchesMatchPlain<BYTE, BYTE, double>();
  expectSearchesMatchPlain<BYTE, double, BYTE>();
  expectSearchesMatchPlain<double, BYTE, double>();
  expectSearchesMatchPlain<double, double, double>();
}

// Byte templates of more than 16512 pixel pairs are summed in parts, each below the 32-bit limit.
TEST(CorrelatorSearchTest, LargeByteTemplatesAreSummedExactly) {
  std::mt19937 rng(5);
  expectSearchMatchesPlain<BYTE, BYTE, BYTE>(190, 186, 187, 184, false, rng);
  expectSearchMatchesPlain<BYTE, BYTE, BYTE>(190, 186, 187, 184, true, rng);
}

// ---- the export --------------------------------------------------------------------------------

std::vector<Param> korrelatorParams(LONG desOut = 0, LONG frame = 0, LONG transRotScale = 0) {
  return {par(transRotScale), par(LONG{1}), par(0.0), par(desOut), par(frame)};
}

Matrix grey(zkType type, int32_t x, int32_t y, std::vector<double> values, const std::string& name = "") {
  Matrix m = matrix(type, x, y, std::move(values));
  m.name = name;
  return m;
}

// The 10 x 8 image whose value at (r, c) is r * 10 + c + (r * c) % 7.
Matrix picture(zkType type = zkBYTE) {
  std::vector<double> v;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 10; ++c) v.push_back(r * 10 + c + (r * c) % 7);
  return grey(type, 10, 8, v, "picture");
}

// The w x h section of `m` at row `row`, column `col`, with `add` added to every value.
Matrix section(const Matrix& m, int32_t row, int32_t col, int32_t w, int32_t h, double add = 0) {
  std::vector<double> v;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) v.push_back(m.values[static_cast<size_t>((row + r) * m.x + col + c)] + add);
  return grey(m.type, w, h, v);
}

// The best position of a template in an image, searched plainly.
Match plainBest(const Matrix& image, const Matrix& t) {
  Match best;
  for (int32_t i = 0; i + t.y <= image.y; ++i)
    for (int32_t j = 0; j + t.x <= image.x; ++j) {
      double s = 0;
      for (int32_t r = 0; r < t.y; ++r)
        for (int32_t c = 0; c < t.x; ++c) {
          const double d = image.values[static_cast<size_t>((i + r) * image.x + j + c)] - t.values[static_cast<size_t>(r * t.x + c)];
          s += d * d;
        }
      if (s < best.sum) best = {s, i, j};
    }
  return best;
}

Result correlate(const std::vector<InputPin>& inputs, const std::vector<Param>& params = korrelatorParams(),
                 zkType outType = zkDOUBLE) {
  std::vector<InputPin> pins = inputs;
  if (pins.size() == 2) pins.push_back(unconnectedIn(zkDOUBLE));
  return classifierLib().call("_Korrelator", pins, {out(outType), out(outType), out(outType)}, params);
}

TEST(CorrelatorTest, FindsEachTemplateAndGivesItsErrorAndCoordinates) {
  const Matrix image = picture();
  const Matrix exact = section(image, 2, 3, 4, 4);
  const Matrix brighter = section(image, 4, 1, 4, 4, 2);
  const Matrix wide = section(image, 0, 5, 5, 4);
  auto r = correlate({in(image), in(zkBYTE, {exact, brighter, exact})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& fehler = r.outputs[0][0];
  EXPECT_EQ(fehler.name, "picture");
  EXPECT_EQ(fehler.x, 3);
  EXPECT_EQ(fehler.y, 1);
  // P = 7 x 5 = 35 positions.
  const Match best = plainBest(image, brighter);
  EXPECT_EQ(fehler.values, (std::vector<double>{0, std::sqrt(best.sum / 35), 0}));
  const Matrix& koord = r.outputs[1][0];
  EXPECT_EQ(koord.name, "picture");
  EXPECT_EQ(koord.x, 4);
  EXPECT_EQ(koord.y, 3);
  EXPECT_EQ(koord.values, (std::vector<double>{3, 2, 4, 4, double(best.col), double(best.row), 4, 4, 3, 2, 4, 4}));
  EXPECT_EQ(r.outputs[2].size(), 3u);

  // One template: its coordinates as one column of four rows; a template of the image's size has
  // one position and its error is the root of that sum.
  r = correlate({in(image), in(section(image, 0, 0, 10, 8, 1))});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{std::sqrt(80.0)}));
  EXPECT_EQ(r.outputs[1][0].x, 1);
  EXPECT_EQ(r.outputs[1][0].y, 4);
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{0, 0, 10, 8}));

  // Two images: one matrix each, named like them.
  Matrix second = picture();
  second.name = "second";
  r = correlate({in(zkBYTE, {image, second}), in(wide)});
  ASSERT_EQ(r.outputs[1].size(), 2u);
  EXPECT_EQ(r.outputs[1][1].name, "second");
  EXPECT_EQ(r.outputs[1][1].values, (std::vector<double>{5, 0, 5, 4}));
}

TEST(CorrelatorTest, EqualSumsGoToTheFirstPositionInRowOrder) {
  // Rows of 0 0 9 0 0 9 0: the template 9 matches at columns 2 and 5 of every row.
  std::vector<double> v;
  for (int r = 0; r < 3; ++r)
    for (double x : {0, 0, 9, 0, 0, 9, 0}) v.push_back(x);
  const auto r = correlate({in(grey(zkBYTE, 7, 3, v)), in(grey(zkBYTE, 1, 1, {9}))});
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{2, 0, 1, 1}));
}

TEST(CorrelatorTest, TheMaskChoosesThePixelsButNotTheDivisor) {
  const Matrix image = picture();
  Matrix t = section(image, 1, 2, 3, 2);
  t.values[0] = 200;  // a masked-out pixel that would spoil the match
  // Double mask: -0.0 and NaN leave their pixels out like 0; byte mask: 1 and 255 both admit.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Matrix& mask : {grey(zkDOUBLE, 3, 2, {-0.0, 1, nan, 2, -1, 0.5}), grey(zkBYTE, 3, 2, {0, 1, 255, 1, 1, 1})}) {
    SCOPED_TRACE(mask.type);
    auto r = correlate({in(image), in(t), in(mask)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{2, 1, 3, 2}));
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0}));
  }
  // A mask of zeros: every sum 0, the match at (0, 0).
  auto r = correlate({in(image), in(t), in(grey(zkBYTE, 3, 2, {0, 0, 0, 0, 0, 0}))});
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{0, 0, 3, 2}));
  // Let through only pixel (0, 1), off by 3 at its best place: the error still divides by
  // P = 8 x 7.
  Matrix off = t;
  for (double& x : off.values) x = 255;
  off.values[1] = 3;
  r = correlate({in(grey(zkBYTE, 10, 8, std::vector<double>(80, 0))), in(off), in(grey(zkBYTE, 3, 2, {0, 1, 0, 0, 0, 0}))});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{std::sqrt(9.0 / 56)}));
}

TEST(CorrelatorTest, DifferenceImageModes) {
  const Matrix image = picture();
  const Matrix t = section(image, 3, 4, 4, 4, 1);  // best at (3, 4), every difference 1
  // Mode 0: the image section at the match, masked pixels included.
  auto r = correlate({in(image), in(t), in(grey(zkBYTE, 4, 4, std::vector<double>(16, 1)))}, korrelatorParams(0, 1));
  ASSERT_EQ(r.outputs[2].size(), 1u);
  EXPECT_EQ(r.outputs[2][0].values, section(image, 3, 4, 4, 4).values);
  EXPECT_EQ(r.outputs[2][0].x, 4);
  EXPECT_EQ(r.outputs[2][0].name, "picture");

  // Mode 1: sqrt(S / 35) written at (i + 2, j + 2) for rows 2..6 and columns 2..8, 0 elsewhere;
  // the match's element is the error.
  r = correlate({in(image), in(t)}, korrelatorParams(1, 1));
  const Matrix& metric = r.outputs[2][0];
  ASSERT_EQ(metric.x * metric.y, 80);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const double v = metric.values[static_cast<size_t>(y * 10 + x)];
      if (y < 2 || y > 6 || x < 2 || x > 8)
        EXPECT_EQ(v, 0) << y << " " << x;
      else
        EXPECT_GE(v, r.outputs[0][0].values[0]);
    }
  EXPECT_EQ(metric.values[5 * 10 + 6], r.outputs[0][0].values[0]);

  // Mode 2: |image - template| over the template area at the match (all 1 here), 0 elsewhere; the
  // frame puts 255 on its border, even where the mask leaves a pixel out, while a masked inner
  // pixel stays 0.
  auto deviation = [&](LONG frame, const std::vector<double>& mask) {
    std::vector<InputPin> inputs = {in(image), in(t)};
    if (!mask.empty()) inputs.push_back(in(grey(zkBYTE, 4, 4, mask)));
    return correlate(inputs, korrelatorParams(2, frame)).outputs[2][0].values;
  };
  std::vector<double> expected(80, 0);
  for (int y = 3; y < 7; ++y)
    for (int x = 4; x < 8; ++x) expected[static_cast<size_t>(y * 10 + x)] = 1;
  EXPECT_EQ(deviation(0, {}), expected);
  std::vector<double> mask(16, 1);
  mask[0] = 0;       // an edge pixel
  mask[1 * 4 + 2] = 0;  // an inner one
  for (int y = 3; y < 7; ++y)
    for (int x = 4; x < 8; ++x)
      if (y == 3 || y == 6 || x == 4 || x == 7) expected[static_cast<size_t>(y * 10 + x)] = 255;
  expected[4 * 10 + 6] = 0;
  EXPECT_EQ(deviation(1, mask), expected);
}

TEST(CorrelatorTest, DifferenceImagesFollowImagesThenTemplates) {
  Matrix second = picture();
  second.name = "second";
  const Matrix image = picture();
  const auto r = correlate({in(zkBYTE, {image, second}),
                            in(zkBYTE, {section(image, 0, 0, 2, 2), section(image, 1, 1, 2, 2), section(image, 2, 2, 2, 2)})},
                           korrelatorParams(0));
  ASSERT_EQ(r.outputs[2].size(), 6u);
  for (size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(r.outputs[2][n].name, n < 3 ? "picture" : "second");
    EXPECT_EQ(r.outputs[2][n].values, section(image, static_cast<int32_t>(n % 3), static_cast<int32_t>(n % 3), 2, 2).values);
  }
}

// Byte outputs keep the low 8 bits of the truncated value: an error of 300.5 and a deviation of
// 300 store 44, 255.9 stores 255, a match at column 300 stores 44 and a width of 256 stores 0.
TEST(CorrelatorTest, ByteOutputsWrap) {
  auto r = correlate({in(grey(zkDOUBLE, 1, 1, {300.5})), in(grey(zkDOUBLE, 1, 1, {0}))}, korrelatorParams(2), zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44}));
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{44}));
  r = correlate({in(grey(zkDOUBLE, 1, 1, {255.9})), in(grey(zkDOUBLE, 1, 1, {0}))}, korrelatorParams(), zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255}));

  // Coordinates keep their low bits too, with one warning naming the first that wraps.
  std::vector<double> row(310, 0);
  row[300] = 7;
  r = correlate({in(grey(zkBYTE, 310, 1, row)), in(grey(zkBYTE, 1, 1, {7}))}, korrelatorParams(), zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{44, 0, 1, 1}));
  EXPECT_EQ(r.warning, "Der 2. Output-Pin (\"Koordinaten\") kann den Wert 300 in seinem Datentyp nicht aufnehmen; er wird "
                       "als 44 geschrieben.");
  r = correlate({in(grey(zkBYTE, 310, 1, row)), in(grey(zkBYTE, 256, 1, std::vector<double>(256, 0)))}, korrelatorParams(),
                zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(r.warningCount, 1);
  r = correlate({in(grey(zkBYTE, 310, 1, row)), in(grey(zkBYTE, 1, 1, {7}))}, korrelatorParams(), zkDOUBLE);
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{300, 0, 1, 1}));
  EXPECT_EQ(r.warning, "");
  // A template 100 wide in an image 300 wide has its offsets in 0 .. 200, which a BYTE holds.
  std::vector<double> wide(300, 0), t(100, 0);
  for (int c = 0; c < 100; ++c) wide[static_cast<size_t>(150 + c)] = t[static_cast<size_t>(c)] = 1 + c % 9;
  r = correlate({in(grey(zkBYTE, 300, 1, wide)), in(grey(zkBYTE, 100, 1, t))}, korrelatorParams(), zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{150, 0, 100, 1}));
}

// Errors, metric values and deviations go into a BYTE output as measures: one that the type
// cannot hold as a long (an infinite or NaN sum, a deviation of 3e9) is 255, the farthest, where
// its low 8 bits were 0, the perfect match. Within the long range the low 8 bits stay (300.5 is
// 44, ByteOutputsWrap).
TEST(CorrelatorTest, MeasuresBeyondTheLongRangeAreTheLargestByte) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  // The metric image: positions 0 and 1 of a template 2 wide, written at columns 1 and 2.
  for (double far : {inf, nan}) {
    const auto r = correlate({in(grey(zkDOUBLE, 3, 1, {0, 0, far})), in(grey(zkDOUBLE, 2, 1, {0, 0}))},
                             korrelatorParams(1), zkBYTE);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{0, 0, 255}));
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0}));
  }
  // The deviation image: one position, the difference 3e9.
  const auto r = correlate({in(grey(zkDOUBLE, 2, 1, {3e9, 0})), in(grey(zkDOUBLE, 2, 1, {0, 0}))},
                           korrelatorParams(2), zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{255, 0}));
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255}));
}

// Checks in order: each row adds one fault to a call that the rows below it would refuse later.
TEST(CorrelatorTest, RefusesBadInputInTheOrderOfItsChecks) {
  const Matrix image = picture();
  const Matrix t = section(image, 0, 0, 3, 3);
  const Matrix mask = grey(zkBYTE, 3, 3, std::vector<double>(9, 1));
  const Matrix rgb = matrix(zkBYTE, 10, 8, std::vector<double>(240, 1), 3);
  const std::string shapes = "Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin).";
  struct Case {
    std::string name;
    std::vector<InputPin> inputs;
    std::vector<Param> params;
    std::string text;
    bool checksOff = false;
  } cases[] = {
      {"lengths", {in(zkBYTE, {image, grey(zkBYTE, 2, 2, {1, 2, 3, 4})}), in(zkBYTE, {t, t}), in(zkBYTE, {mask, mask})},
       korrelatorParams(0, 0, 1), error(shapes)},
      {"streams", {in(rgb), in(zkBYTE, {t, section(image, 0, 0, 3, 2)}), in(zkBYTE, {mask, mask})}, korrelatorParams(0, 0, 1),
       error("Am 2. und 3. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am 2. Input-Pin)")},
      {"parameter", {in(rgb), in(t), in(zkBYTE, {mask, mask})},
       {par(LONG{0}), par(1.0), par(0.0), par(LONG{0}), par(LONG{0})},
       error("Parameter konnten nicht gelesen werden (Falscher Datentyp).")},
      {"planes", {in(rgb), in(t), in(zkBYTE, {mask, mask})}, korrelatorParams(0, 0, 1),
       error("Korrelation nur auf GW-Bildern definiert !.")},
      {"mask count", {in(image), in(t), in(zkBYTE, {mask, mask})}, korrelatorParams(0, 0, 1),
       error("Es wird genau 1 Maskenbild erwartet.")},
      {"mask size", {in(image), in(zkBYTE, {grey(zkBYTE, 5, 4, std::vector<double>(20, 1))}), in(grey(zkBYTE, 5, 5, std::vector<double>(25, 1)))},
       korrelatorParams(0, 0, 1), error("Maskenbild und Schablonenbild sind nicht gleich gross !"), true},
      {"rotation", {in(image), in(grey(zkBYTE, 11, 1, std::vector<double>(11, 1)))}, korrelatorParams(0, 0, 1),
       error("Rotationssuchmechanismus noch nicht implementiert")},
      {"scaling", {in(image), in(grey(zkBYTE, 11, 1, std::vector<double>(11, 1)))}, korrelatorParams(0, 0, 2),
       error("Skalierungssuchmechanismus noch nicht implementiert")},
      {"too large", {in(image), in(grey(zkBYTE, 11, 1, std::vector<double>(11, 1)))}, korrelatorParams(),
       error("Suchschablone groesser als das Bild !")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ChecksOff> off;
    if (c.checksOff) off.emplace();
    const auto r = correlate(c.inputs, c.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.text);
    EXPECT_TRUE(r.outputs[2].empty());
  }
  // A mask of the right x and y with more planes passes its own check; with no template, the empty
  // error vector is refused by the kernel at the first image.
  {
    ChecksOff off;
    EXPECT_EQ(correlate({in(image), in(t), in(matrix(zkBYTE, 3, 3, std::vector<double>(18, 1), 2))}).error, "");
  }
  auto r = correlate({in(image), in(zkBYTE, {})});
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  // No image at all, with the kernel's checks on or off: nothing to search, no output, no error.
  for (bool checks : {true, false}) {
    std::optional<ChecksOff> off;
    if (!checks) off.emplace();
    r = correlate({in(zkBYTE, {}), in(t)});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// A template larger than the image is refused after the image's error and coordinate matrices
// are made: they stay in their streams holding zeros, not what the memory held before.
TEST(CorrelatorTest, ARefusedTemplateLeavesTheImagesOutputsZeroed) {
  const Matrix image = picture();
  const Matrix t = section(image, 0, 0, 3, 3);
  ASSERT_EQ(correlate({in(image), in(zkBYTE, {t, t})}, korrelatorParams(), zkDOUBLE).error, "");
  const Matrix large = grey(zkBYTE, 11, 1, std::vector<double>(11, 1));
  const auto r = correlate({in(image), in(zkBYTE, {large, large})});
  EXPECT_EQ(r.error, error("Suchschablone groesser als das Bild !"));
  ASSERT_EQ(r.outputs[0].size(), 1u);
  ASSERT_EQ(r.outputs[1].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(2, 0));
  EXPECT_EQ(r.outputs[1][0].values, std::vector<double>(8, 0));
}

// Images or templates of another shape than the first are refused before any output is made, also
// where the kernel's checks are off or find the same element count.
TEST(CorrelatorTest, RefusesMatricesOfAnotherShapeThanTheFirst) {
  const Matrix image = picture();
  const Matrix t = section(image, 0, 0, 2, 2);
  auto r = correlate({in(zkBYTE, {image, grey(zkBYTE, 8, 10, std::vector<double>(80, 0))}), in(t)});
  EXPECT_EQ(r.error, error("Die Bilder sind nicht gleich gross !"));
  EXPECT_TRUE(r.outputs[0].empty());
  r = correlate({in(image), in(zkBYTE, {t, section(image, 0, 0, 1, 4)})});
  EXPECT_EQ(r.error, error("Die Schablonenbilder sind nicht gleich gross !"));
  {
    ChecksOff off;
    r = correlate({in(zkBYTE, {image, grey(zkBYTE, 3, 3, std::vector<double>(9, 0))}), in(t)});
    EXPECT_EQ(r.error, error("Die Bilder sind nicht gleich gross !"));
    EXPECT_TRUE(r.outputs[1].empty());
  }
}

// With infinite values every sum is infinite: no match, coordinates -1, the error
// sqrt(DBL_MAX / P), and difference images of zeros rather than reads at -1.
TEST(CorrelatorTest, NoMatchWhenEverySumIsInfinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const Matrix image = grey(zkDOUBLE, 3, 2, std::vector<double>(6, inf));
  const Matrix t = grey(zkDOUBLE, 2, 2, {1, 2, 3, 4});
  for (LONG mode : {0, 2}) {
    const auto r = correlate({in(image), in(t)}, korrelatorParams(mode, 1));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{-1, -1, 2, 2}));
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{std::sqrt(DBL_MAX / 2)}));
    EXPECT_EQ(r.outputs[2][0].values, std::vector<double>(mode == 0 ? 4 : 6, 0));
  }
  // Into BYTE outputs: the coordinates -1 as 255, the error of no match as the largest BYTE, not
  // the 0 of a perfect match.
  const auto r = correlate({in(image), in(t)}, korrelatorParams(), zkBYTE);
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{255, 255, 2, 2}));
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255}));
}

TEST(CorrelatorTest, ReadsItsParametersIntoRange) {
  const Matrix image = picture();
  const Matrix t = section(image, 2, 2, 3, 3);
  // "DesOut" 7 and "TransRotScale" -1 read as 0: image sections, translation.
  auto r = correlate({in(image), in(t)}, {par(LONG{-1}), par(LONG{1}), par(0.0), par(LONG{7}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[2][0].values, t.values);
  // "chkLevel" is never used, but read with its type.
  r = correlate({in(image), in(t)}, {par(LONG{0}), par(1.0), par(0.0), par(LONG{0}), par(LONG{0})});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// Pins are read inputs first, then outputs; the first that is neither BYTE nor double is named. An
// unconnected pin comes as double and is accepted.
TEST(CorrelatorTest, DispatchNamesTheFirstRefusedPin) {
  const Matrix image = picture();
  const Matrix t = section(image, 0, 0, 2, 2);
  auto run = [&](zkType bild, zkType maske, zkType koord) {
    InputPin a = in(image), b = in(t);
    a.type = bild;
    return classifierLib().call("_Korrelator", {a, b, unconnectedIn(maske)},
                                {out(zkDOUBLE), out(koord), unconnectedOut(zkDOUBLE)}, korrelatorParams());
  };
  EXPECT_EQ(run(zkLONG, zkFLOAT, zkLONG).error, refusal("Input", 1));
  EXPECT_EQ(run(zkBYTE, zkFLOAT, zkLONG).error, refusal("Input", 3));
  EXPECT_EQ(run(zkBYTE, zkDOUBLE, zkLONG).error, refusal("Output", 2));
  const auto r = run(zkBYTE, zkDOUBLE, zkDOUBLE);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{0, 0, 2, 2}));
  EXPECT_TRUE(r.outputs[2].empty());
}

// ---- the dialog -----------------------------------------------------------------------------------

using namespace plat::qt::testing;

TEST(CorrelatorDialogTest, ShowsTheSearchAndOutputAndWritesAllFiveBack) {
  whenOpen([](QDialog* d) {
    QDir().mkpath("../test-output");
    d->grab().save("../test-output/classifier_DlgKorrelator.png");
    EXPECT_EQ(d->windowTitle(), "Korrelator");
    EXPECT_TRUE(control<QRadioButton>(d, 1020)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1021)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(d, 1022)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(d, 1023)->isVisible());
    EXPECT_FALSE(control<QLineEdit>(d, 1028)->isVisible());
    EXPECT_TRUE(control<QRadioButton>(d, 1024)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1024)->text(), "Bildausschnitt an Trefferposition der Maske");
    EXPECT_FALSE(control<QCheckBox>(d, 1040)->isChecked());
    control<QRadioButton>(d, 1026)->click();
    control<QCheckBox>(d, 1040)->click();
    press(d, 1);
  });
  // "TransRotScale" 3 and "DesOut" -1 show and write 0; "chkLevel" and "Level" come back as they
  // were.
  auto r = classifierLib().dialog("DlgKorrelator", {par(LONG{3}), par(LONG{7}), par(0.1 + 0.2), par(LONG{-1}), par(LONG{0})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(LONG{7}), par(0.1 + 0.2), par(LONG{2}), par(LONG{1})}));

  // A stored rotation stays checked; Cancel writes nothing.
  whenOpen([](QDialog* d) {
    EXPECT_TRUE(control<QRadioButton>(d, 1021)->isChecked());
    press(d, 1);
  });
  const std::vector<Param> rotation = {par(LONG{1}), par(LONG{0}), par(2.0), par(LONG{1}), par(LONG{1})};
  EXPECT_EQ(classifierLib().dialog("DlgKorrelator", rotation).params, rotation);
  whenOpen([](QDialog* d) {
    control<QRadioButton>(d, 1025)->click();
    press(d, 2);
  });
  EXPECT_EQ(classifierLib().dialog("DlgKorrelator", rotation).params, rotation);

  // "Level" of another type fails the call before anything is shown.
  r = classifierLib().dialog("DlgKorrelator", {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(LONG{0}), par(LONG{0})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

}  // namespace
}  // namespace classifier::testing
