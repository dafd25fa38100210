// "Transform Image": exact mirrors and turns against naive references, a hand-checked 8-bit turn,
// the worked examples through the kernel.
#include "transform.hpp"

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

// Pixel (r, c) of an image of w columns whose pixel values are r * 100 + c, plane p added times 7.
double pixel(int r, int c, int p) { return r * 100 + c + p * 7; }
Matrix numbered(zkType type, int w, int h, int planes) {
  std::vector<double> v;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      for (int p = 0; p < planes; ++p) v.push_back(pixel(r, c, p));
  return matrix(type, w, h, v, planes);
}

Result transform(const Matrix& m, LONG type, double degrees, zkType outType) {
  return pixmora().call("_TransformImage", {in(m)}, {out(outType)}, {par(type), par(degrees)});
}

TEST(TransformTest, ExactMirrorsAndTurnsMoveWholePixelsForEveryShape) {
  struct Case {
    LONG type;
    double degrees;
    bool swapsSides;
    // The input pixel (row, column) found at output (r, c) of an output of w columns, h rows.
    std::function<std::pair<int, int>(int r, int c, int w, int h)> source;
  } cases[] = {
      {0, 0, false, [](int r, int c, int w, int) { return std::pair{r, w - 1 - c}; }},
      {1, 0, false, [](int r, int c, int, int h) { return std::pair{h - 1 - r, c}; }},
      {2, 0, false, [](int r, int c, int, int) { return std::pair{r, c}; }},
      {2, 180, false, [](int r, int c, int w, int h) { return std::pair{h - 1 - r, w - 1 - c}; }},
      {2, -180, false, [](int r, int c, int w, int h) { return std::pair{h - 1 - r, w - 1 - c}; }},
      {2, 90, true, [](int r, int c, int w, int) { return std::pair{w - 1 - c, r}; }},
      {2, -90, true, [](int r, int c, int, int h) { return std::pair{c, h - 1 - r}; }},
  };
  for (const Case& k : cases)
    for (auto [w, h, planes] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {5, 1, 2}, {1, 4, 3}, {5, 3, 3}}) {
      SCOPED_TRACE("type " + std::to_string(k.type) + " angle " + std::to_string(k.degrees) + ", " +
                   std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(planes));
      const auto r = transform(numbered(zkLONG, w, h, planes), k.type, k.degrees, zkDOUBLE);
      ASSERT_EQ(r.error, "");
      const Matrix& o = r.outputs[0][0];
      ASSERT_EQ(o.x, k.swapsSides ? h : w);
      ASSERT_EQ(o.y, k.swapsSides ? w : h);
      for (int row = 0; row < o.y; ++row)
        for (int col = 0; col < o.x; ++col) {
          const auto [sr, sc] = k.source(row, col, o.x, o.y);
          for (int p = 0; p < planes; ++p)
            ASSERT_EQ(o.values[static_cast<size_t>((row * o.x + col) * planes + p)], pixel(sr, sc, p))
                << "at " << row << "," << col;
        }
    }
}

TEST(TransformTest, WorkedExamples) {
  // Pixels (a, b, c) and (d, e, f) swap; their planes keep their order.
  auto r = transform(matrix(zkBYTE, 2, 1, {1, 2, 3, 4, 5, 6}, 3), 0, 0, zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{4, 5, 6, 1, 2, 3}));
  // 5 columns, 3 rows by 90: 3 columns, 5 rows; the top-left pixel lands in row 0, column 2; by
  // -90 in row 4, column 0.
  Matrix m = matrix(zkBYTE, 5, 3, std::vector<double>(15, 0));
  m.values[0] = 9;
  r = transform(m, 2, 90, zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values[2], 9);
  r = transform(m, 2, -90, zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values[12], 9);
  // Exact turns keep every value; the 8-bit turn by 270 gives the same picture packed to 8 bits.
  Matrix d = matrix(zkDOUBLE, 2, 1, {1000.7, 5});
  r = transform(d, 2, -90, zkDOUBLE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{5, 1000.7}));
  r = transform(d, 2, -90, zkLONG);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{5, 1000}));
  r = transform(d, 2, 270, zkDOUBLE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{5, 232}));
  // Mirrored element conversions.
  r = transform(matrix(zkFLOAT, 2, 1, {-1.5, 300.7}), 0, 0, zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 255}));
}

TEST(TransformTest, ArbitraryAnglesTurnOneAndThreePlaneImagesOnly) {
  // Two planes: one warning per matrix and no output, by 30 and by 360 alike; by 90 exact.
  const Matrix two = matrix(zkBYTE, 2, 1, {1, 2, 3, 4}, 2);
  for (double degrees : {30.0, 360.0}) {
    const auto r = pixmora().call("_TransformImage", {in(zkBYTE, {two, two})}, {out(zkBYTE)}, {par(LONG{2}), par(degrees)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warningCount, 2);
    EXPECT_EQ(r.warning,
              "Beliebige Drehungen können nur für ein- und dreibandige Bilder ausgeführt werden\r\n"
              "Beliebige Drehungen können nur für ein- und dreibandige Bilder ausgeführt werden");
    EXPECT_TRUE(r.outputs[0].empty() || r.outputs[0][0].values.empty());
  }
  EXPECT_EQ(transform(two, 2, 90, zkBYTE).outputs[0][0].values, (std::vector<double>{1, 2, 3, 4}));
  // Three planes keep their channels apart; 360 takes the 8-bit road (300 -> 44).
  auto r = transform(matrix(zkLONG, 1, 1, {300, 2, 3}, 3), 2, 360, zkLONG);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 2, 3}));
}

// One grey pixel of 200 turned clockwise by 30 degrees: the module shears by 330. Pass 1 offsets
// the row by 0.134 (200 - 26 = 174), pass 2 adds a background row, pass 3 moves row 0 by 0.268
// (174 gives 46 to its right neighbour: 128, 46) and leaves row 1 at 0.
TEST(TransformTest, ThirtyDegreesTurnASmallPatternAsCheckedByHand) {
  const auto r = transform(matrix(zkBYTE, 1, 1, {200}), 2, 30, zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].x, 2);
  EXPECT_EQ(r.outputs[0][0].y, 2);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{128, 46, 0, 0}));
}

// A one-plane image of any element type turns as its elements converted to bytes, and the turned
// bytes are stored in the output's type.
TEST(TransformTest, OnePlaneImagesOfEveryTypeTurnAsTheirBytes) {
  const std::vector<double> values = {-1.5, 300.7, 7, 255, 0, 128.9, 3, 90, 200, 1, 44, 250};
  std::vector<double> bytes;
  for (double v : values) bytes.push_back(zk::convert<BYTE>(v));
  for (double degrees : {30.0, -100.0}) {
    const auto expected = transform(matrix(zkBYTE, 4, 3, bytes), 2, degrees, zkBYTE);
    ASSERT_EQ(expected.error, "");
    for (zkType type : {zkLONG, zkFLOAT, zkDOUBLE})
      for (zkType outType : {zkBYTE, zkLONG, zkDOUBLE}) {
        const auto r = transform(matrix(type, 4, 3, values), 2, degrees, outType);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.outputs[0][0].x, expected.outputs[0][0].x);
        EXPECT_EQ(r.outputs[0][0].values, expected.outputs[0][0].values) << type << " to " << outType << " by " << degrees;
      }
  }
}

// A kind outside 0 to 2, as a workspace may hold one, mirrors and turns nothing: the run goes on
// with every image left out, and one warning names the value.
TEST(TransformTest, OtherKindsLeaveTheImagesOutWithAWarningAndEmptyStreamsStayEmpty) {
  for (LONG type : {3, -1, 65536, 65537, 2147483647, -2147483647 - 1}) {
    Matrix picture = matrix(zkBYTE, 1, 1, {1});
    const auto r = pixmora().call("_TransformImage", {in(zkBYTE, {picture, picture})}, {out(zkBYTE)},
                                  {par(type), par(0.0)});
    EXPECT_EQ(r.returned, 1) << type;
    EXPECT_EQ(r.error, "") << type;
    EXPECT_EQ(r.warningCount, 1) << type;
    EXPECT_EQ(r.warning, "Der Parameter \"TransType\" hat den Wert " + std::to_string(type) +
                             ", der keinen der Fälle 0 bis 2 wählt: Es wird kein Bild ausgegeben.");
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = pixmora().call("_TransformImage", {in(zkBYTE, {})}, {out(zkBYTE)}, {par(LONG{2}), par(30.0)});
  EXPECT_EQ(r.returned, 1);
  r = transform(matrix(zkBYTE, 1, 1, {1}), 2, static_cast<double>(INFINITY), zkBYTE);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der Drehwinkel muß eine endliche Zahl sein.");
  r = pixmora().call("_TransformImage", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkBYTE)}, {par(2.0), par(30.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

}  // namespace
}  // namespace pixmora::testing
