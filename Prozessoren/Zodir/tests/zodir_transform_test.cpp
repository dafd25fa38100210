// "Zodir Geraden": sizing, voting, thresholding and cleaning on the body, and the export's
// validation, Houghdaten, statistics and a drawn line through the kernel.
#include "zodir_transform.hpp"

#include <cmath>
#include <limits>
#include <numeric>

#include "houghdaten.hpp"
#include "norvalis/testing/memory.h"
#include "zodir_testing.h"

namespace zodir::testing {
namespace {

// A gradient image of x by y pixels, magnitude and direction 0 everywhere, as its values.
std::vector<double> blank(int32_t x, int32_t y) { return std::vector<double>(static_cast<size_t>(x) * y * 2, 0.0); }

void setPixel(std::vector<double>& v, int32_t columns, int32_t x, int32_t y, double magnitude, double direction) {
  const size_t i = (static_cast<size_t>(y) * columns + x) * 2;
  v[i] = magnitude;
  v[i + 1] = direction;
}

// An accumulator of the given rows.
ZodirAccumulator accumulator(const std::vector<std::vector<int32_t>>& rows) {
  ZodirAccumulator acc(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j) acc.at(static_cast<int32_t>(i), static_cast<int32_t>(j)) = rows[i][j];
  return acc;
}

std::vector<std::vector<int32_t>> rowsOf(const ZodirAccumulator& acc) {
  std::vector<std::vector<int32_t>> rows;
  for (int32_t i = 0; i < acc.rows(); ++i) rows.emplace_back(acc.row(i), acc.row(i) + acc.columns());
  return rows;
}

TEST(ZodirSizingTest, AngleAndDistanceCellsFollowTheImageAndTheResolutions) {
  const struct {
    int32_t x, y;
    double winkelmin, winkelmax, solution, solution_r;
    double angles, distances;
  } cases[] = {
      {100, 100, 0, 180, 5, 1, 36, 242},  // (141.42 + 100) / 1 + 1
      {640, 480, 0, 180, 5, 1, 36, 1441},
      {2, 2, 0, 180, 5, 1, 36, 5},
      {100, 100, 0, 180, 7, 1, 25, 242},   // 25 cells, not 26
      {50, 50, 0, 400, 200, 100, 2, 2},
      {100, 100, 30, 150, 5, 0.5, 24, 483},
  };
  for (const auto& c : cases) {
    const HoughCells cells = houghCells(c.x, c.y, c.winkelmin, c.winkelmax, c.solution, c.solution_r);
    EXPECT_EQ(cells.angles, c.angles) << c.x << "x" << c.y;
    EXPECT_EQ(cells.distances, c.distances) << c.x << "x" << c.y;
  }
}

TEST(ZodirVoteTest, DirectionsMapToVoteAnglesAcrossTheFold) {
  const struct {
    double direction, angle;
  } cases[] = {{0, 90}, {45, 0}, {46, 178}, {90, 90}, {135, 0}, {180, 90}, {30, 30}, {-10, 290}};
  for (const auto& c : cases) {
    EXPECT_EQ(zodirVoteAngle(zodirDoubledDirection(c.direction)), c.angle) << c.direction;
    EXPECT_EQ(zodirVoteAngle(zodirDoubledDirection(static_cast<LONG>(c.direction))), c.angle) << c.direction;
  }
  EXPECT_EQ(zodirDoubledDirection(BYTE{180}), 360.0);
  EXPECT_EQ(zodirDoubledDirection(LONG{0x40000000}), -2147483648.0);  // doubled in 32 bits
  EXPECT_EQ(zodirDoubledDirection(22.5f), 45.0);
}

template <class T>
ZodirAccumulator voted(const std::vector<double>& values, int32_t x, int32_t y, const ZodirParams& p) {
  std::vector<T> data(values.size());
  for (size_t i = 0; i < values.size(); ++i) data[i] = plat::storeAs<T>(values[i]);
  const HoughCells cells = houghCells(x, y, p.winkelmin, p.winkelmax, p.solution, p.solution_r);
  ZodirAccumulator acc(static_cast<int32_t>(cells.distances), static_cast<int32_t>(cells.angles));
  voteZodir(zkMatrixView<const T>(data.data(), ptrdiff_t{x} * 2, x, y, 2), VoteGeometry::of(p, x), acc);
  return acc;
}

int64_t total(const ZodirAccumulator& acc) { return std::accumulate(acc.cells().begin(), acc.cells().end(), int64_t{0}); }

TEST(ZodirVoteTest, EachPixelFromTheThresholdOnVotesOnceForItsCell) {
  ZodirParams p;
  std::vector<double> v = blank(2, 2);
  setPixel(v, 2, 0, 0, 10, 0);     // at the threshold: votes, r = 0, distance cell 2
  setPixel(v, 2, 1, 0, 9, 0);      // one below: no vote
  setPixel(v, 2, 1, 1, 255, 22.5);  // vote angle 45: r = 1.414, distance cell 3
  ZodirAccumulator acc = voted<double>(v, 2, 2, p);
  ASSERT_EQ(acc.rows(), 5);
  EXPECT_EQ(acc.at(2, 18), 1);  // 90 degrees
  EXPECT_EQ(acc.at(3, 9), 1);   // 45 degrees
  EXPECT_EQ(total(acc), 2);
  EXPECT_EQ(acc.maximum, 1);
  EXPECT_EQ(rowsOf(acc), rowsOf(voted<float>(v, 2, 2, p)));

  // The same pixel twice in a larger image: counts add up, the maximum follows.
  v = blank(4, 1);
  for (int x = 0; x < 4; ++x) setPixel(v, 4, x, 0, 200, 45);  // vote angle 0: r = x
  acc = voted<BYTE>(v, 4, 1, p);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(acc.at(4 + x, 0), 1);
  EXPECT_EQ(acc.maximum, 1);
}

// An accumulator that a fine distance resolution makes larger than the picture is voted in place:
// the voting held it twice more (a band's own copy and their sum), and a 10 x 10 picture with
// solution_r 1e-6 held 10 GB for its 3.4 GB accumulator.
TEST(ZodirVoteTest, AnAccumulatorLargerThanThePictureTakesNoCopy) {
  ZodirParams p;
  p.solution_r = 1e-4;
  std::vector<double> v = blank(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) setPixel(v, 10, x, y, 100, 45);
  const HoughCells cells = houghCells(10, 10, p.winkelmin, p.winkelmax, p.solution, p.solution_r);
  ZodirAccumulator acc(static_cast<int32_t>(cells.distances), static_cast<int32_t>(cells.angles));
  const long accumulatorKb = static_cast<long>(acc.cells().size() * sizeof(int32_t) / 1024);
  ASSERT_GT(accumulatorKb, 30000);
  if (!norvalis::testing::resetPeakMemory()) GTEST_SKIP() << "the system does not restart the memory peak";
  const long before = norvalis::testing::statusKb("VmRSS");
  voteZodir(zkMatrixView<const double>(v.data(), 20, 10, 10, 2), VoteGeometry::of(p, 10), acc);
  const long grown = norvalis::testing::statusKb("VmHWM") - before;
  EXPECT_LT(grown, accumulatorKb / 4) << "the accumulator takes " << accumulatorKb << " kB";
  EXPECT_EQ(total(acc), 100);
  EXPECT_EQ(acc.maximum, 10);  // vote angle 0: the ten pixels of a column share their cell
}

TEST(ZodirVoteTest, VotesOutsideTheAccumulatorAreDropped) {
  // The window 0 .. 178 has 35 whole cells; vote angles from 175 up to 178 have no column.
  ZodirParams p;
  p.winkelmax = 178;
  std::vector<double> v = blank(3, 3);
  setPixel(v, 3, 1, 1, 100, 47);  // vote angle 176
  setPixel(v, 3, 2, 1, 100, 30);  // vote angle 30
  ZodirAccumulator acc = voted<LONG>(v, 3, 3, p);
  ASSERT_EQ(acc.columns(), 35);
  EXPECT_EQ(total(acc), 1);
  EXPECT_EQ(acc.at(5, 6), 1);  // r = 2 cos 30 + sin 30 = 2.23, offset 3

  // Beyond 270 degrees a distance can fall below the first row.
  p.winkelmax = 360;
  p.solution = 10;
  v = blank(6, 10);
  setPixel(v, 6, 0, 5, 100, -10);  // vote angle 290: r = -4.70, distance cell 1
  setPixel(v, 6, 0, 9, 100, -10);  // r = -8.46: below row 0
  acc = voted<float>(v, 6, 10, p);
  EXPECT_EQ(total(acc), 1);
  EXPECT_EQ(acc.at(1, 29), 1);
}

TEST(ZodirThresholdTest, TheThreeModesKeepAndCountTheirCells) {
  ZodirParams p;
  const struct {
    int32_t radio1, radio3, minlength;
    double schwelle;
    std::vector<std::vector<int32_t>> kept;
    int32_t lines;
  } cases[] = {
      {0, 0, 3, 70, {{0, 3, 0}, {5, 0, 4}}, 3},
      // A threshold of 0 or below keeps every cell with votes; the empty ones are no lines.
      {0, 1, 0, 70, {{1, 3, 0}, {5, 0, 4}}, 4},
      {0, 0, -5, 70, {{1, 3, 0}, {5, 0, 4}}, 4},
      {1, 0, 0, 60, {{0, 3, 0}, {5, 0, 4}}, 3},      // at least 3 of the maximum 5
      {1, 0, 0, 100, {{0, 0, 0}, {5, 0, 0}}, 1},
      {1, 0, 0, 0, {{1, 3, 0}, {5, 0, 4}}, 4},
      // Any other pair chooses no mode: the cells keep their votes and the line count stays 0.
      {2, 0, 3, 70, {{1, 3, 0}, {5, 0, 4}}, 0},
      {-1, 1, 3, 70, {{1, 3, 0}, {5, 0, 4}}, 0},
      {1, 2, 3, 70, {{1, 3, 0}, {5, 0, 4}}, 0},
  };
  for (const auto& c : cases) {
    ZodirAccumulator acc = accumulator({{1, 3, 0}, {5, 0, 4}});
    acc.maximum = 5;
    p.radio1 = c.radio1, p.radio3 = c.radio3, p.minlength = c.minlength, p.schwelle = c.schwelle;
    EXPECT_EQ(thresholdZodir(acc, p), c.lines) << c.radio1 << c.radio3 << " " << c.schwelle;
    EXPECT_EQ(rowsOf(acc), c.kept);
  }
}

TEST(ZodirThresholdTest, TheRegionalModeUsesEachRegionsOwnMaximumAndTheLastRegionTakesTheRest) {
  ZodirParams p;
  p.radio1 = 1, p.radio3 = 1, p.bereiche_r = 2, p.bereiche_phi = 2, p.minlengthlocal = 2, p.schwelle = 50;
  // Regions: rows 0..1 and 2..4, columns 0..1 and 2..3.
  ZodirAccumulator acc = accumulator({{8, 3, 1, 1},   //
                                      {4, 5, 1, 1},   //
                                      {2, 2, 9, 5},   //
                                      {1, 3, 2, 4},   //
                                      {9, 4, 5, 3}});
  EXPECT_EQ(thresholdZodir(acc, p), 7);
  EXPECT_EQ(rowsOf(acc), (std::vector<std::vector<int32_t>>{{8, 0, 0, 0},  //
                                                            {4, 5, 0, 0},  //
                                                            {0, 0, 9, 5},  //
                                                            {0, 0, 0, 0},  //
                                                            {9, 0, 5, 0}}));
}

// The cleaning over a hand-made accumulator: the cells kept and their count.
struct Cleaned {
  std::vector<std::vector<int32_t>> rows;
  int32_t kept;
};
Cleaned cleaned(std::vector<std::vector<int32_t>> rows, const ZodirParams& p) {
  ZodirAccumulator acc = accumulator(rows);
  const int32_t kept = cleanZodir(acc, p);
  return {rowsOf(acc), kept};
}

TEST(ZodirCleanTest, ACellGoesWhenALargerOneIsNearAndZeroedCellsNoLongerCount) {
  ZodirParams p;
  p.deltax = 0, p.deltay = 1;  // hr 1, hphi 0
  Cleaned c = cleaned({{0}, {8}, {7}, {6}, {0}}, p);
  EXPECT_EQ(c.rows, (std::vector<std::vector<int32_t>>{{0}, {8}, {0}, {6}, {0}}));
  EXPECT_EQ(c.kept, 2);
  c = cleaned({{4}, {5}, {6}, {6}, {1}}, p);  // the top row is examined after the middle band
  EXPECT_EQ(c.rows, (std::vector<std::vector<int32_t>>{{4}, {0}, {6}, {6}, {0}}));
  EXPECT_EQ(c.kept, 3);  // equal neighbours both stay

  p.deltay = 0.5;  // hr 0, hphi 0: every non-zero cell stays
  c = cleaned({{4, 0}, {5, 9}}, p);
  EXPECT_EQ(c.kept, 3);

  p.deltay = -3;  // a negative half-width reaches the cell's own row alone
  c = cleaned({{4}, {5}}, p);
  EXPECT_EQ(c.kept, 2);
}

TEST(ZodirCleanTest, TheWindowContinuesAcrossTheHalfTurnWithTheRowMirrored) {
  ZodirParams p;  // 0 .. 180 in 36 cells
  p.deltax = 5, p.deltay = 0;  // hphi 1, hr 0
  std::vector<std::vector<int32_t>> rows(10, std::vector<int32_t>(36, 0));
  rows[3][0] = 5;
  rows[7][35] = 9;  // (3, 0) meets it at the mirrored row 10 - 3
  rows[0][0] = 5;
  rows[0][35] = 9;  // row 0 mirrors to row 10, outside: (0, 0) meets (0, 1) alone
  rows[5][34] = 9;  // (5, 35) is empty, so this meets only (5, 33) and (5, 35)
  Cleaned c = cleaned(rows, p);
  EXPECT_EQ(c.rows[3][0], 0);
  EXPECT_EQ(c.rows[0][0], 5);
  EXPECT_EQ(c.rows[7][35], 9);
  EXPECT_EQ(c.rows[0][35], 9);
  EXPECT_EQ(c.kept, 4);

  // A window narrower than a half turn never wraps.
  p.winkelmax = 90, p.deltax = 10;  // 18 cells, hphi 2
  rows.assign(10, std::vector<int32_t>(18, 0));
  rows[3][0] = 5;
  rows[7][17] = 9;
  rows[7][16] = 9;
  c = cleaned(rows, p);
  EXPECT_EQ(c.rows[3][0], 5);
  EXPECT_EQ(c.kept, 3);
}

TEST(ZodirCleanTest, OverlappingBandsExamineEveryRowOnce) {
  ZodirParams p;
  p.deltax = 0, p.deltay = 2;  // hr 2 over 3 rows: the top and bottom bands share row 1
  Cleaned c = cleaned({{5}, {5}, {4}}, p);
  EXPECT_EQ(c.rows, (std::vector<std::vector<int32_t>>{{5}, {5}, {0}}));
  EXPECT_EQ(c.kept, 2);
}

// --- the export ------------------------------------------------------------------------------

std::vector<Param> withParams(std::initializer_list<std::pair<int, Param>> changes) {
  std::vector<Param> p = zodirParams();
  for (const auto& [i, v] : changes) p[static_cast<size_t>(i)] = v;
  return p;
}

TEST(ZodirTransformTest, WritesHoughdatenWithItsGeometryRowsAndNothingLeftUndefined) {
  Matrix g = matrix(zkDOUBLE, 100, 100, blank(100, 100), 2);
  g.name = "Gradient";
  g.path = "/bilder/a.bmp";
  auto r = zodirLib().call("_zodirFkt", {in(g)}, {out(zkDOUBLE)}, zodirParams());
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& h = r.outputs[0][0];
  EXPECT_EQ(std::vector<int32_t>({h.x, h.y, h.planes}), std::vector<int32_t>({36, 246, 1}));
  EXPECT_EQ(h.name, "Gradient");
  EXPECT_EQ(h.path, "/bilder/a.bmp");
  std::vector<double> tail(h.values.end() - 4 * 36, h.values.end());
  std::vector<double> expected(4 * 36, 0.0);
  expected[0] = 100, expected[36] = 100, expected[72] = 0, expected[108] = 180;
  EXPECT_EQ(tail, expected);

  // 250 x 200 into BYTE: the sides as they are; the angles are truncated.
  r = zodirLib().call("_zodirFkt", {in(matrix(zkBYTE, 250, 200, blank(250, 200), 2))}, {out(zkBYTE)},
                      withParams({{kWinkelmin, par(10.9)}, {kWinkelmax, par(170.5)}}));
  ASSERT_EQ(r.error, "");
  const Matrix& b = r.outputs[0][0];
  ASSERT_EQ(b.x, 31);
  const size_t first = static_cast<size_t>(b.y - 4);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(b.values[(first + k) * 31], (std::vector<double>{200, 250, 10, 170})[k]);
}

// A picture side that a Houghdaten matrix's type cannot hold is refused before the first matrix,
// naming the pin: 640 x 480 into BYTE kept 128 x 224, and "Strecken Detektion" drew its lines in
// a picture of that size.
TEST(ZodirTransformTest, APictureSideTheOutputTypeCannotHoldIsRefused) {
  const Matrix small = matrix(zkBYTE, 10, 10, blank(10, 10), 2);
  const Matrix large = matrix(zkBYTE, 640, 480, blank(640, 480), 2);
  auto r = zodirLib().call("_zodirFkt", {in(zkBYTE, {small, large})}, {out(zkBYTE)}, zodirParams());
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der 1. Output-Pin (\"Houghdaten\") kann den Wert 640 in seinem Datentyp nicht "
                     "aufnehmen.");
  EXPECT_TRUE(r.outputs[0].empty());
  r = zodirLib().call("_zodirFkt", {in(zkBYTE, {small, large})}, {out(zkLONG)}, zodirParams());
  ASSERT_EQ(r.error, "");
  const Matrix& h = r.outputs[0][1];
  EXPECT_EQ(h.values[static_cast<size_t>(h.y - 4) * h.x], 480);
  EXPECT_EQ(h.values[static_cast<size_t>(h.y - 3) * h.x], 640);
}

// An angle of the window that the Houghdaten type cannot hold in its tail rows is refused before
// the first matrix, naming the parameter: winkelmax 360 was kept as the BYTE 104, and 1e308 as a
// LONG or float without meaning, so "Strecken Detektion" spread its lines over another window.
// The statistics vector carries no angle.
TEST(ZodirTransformTest, AnAngleTheOutputTypeCannotHoldIsRefused) {
  const Matrix g = matrix(zkBYTE, 10, 10, blank(10, 10), 2);
  auto unheld = [](const char* name, const char* value) {
    return error(std::string("Der Parameter \"") + name + "\" hat den Wert " + value +
                 ", den der 1. Output-Pin (\"Houghdaten\") in seinem Datentyp nicht aufnehmen kann.");
  };
  const std::vector<Param> wide = withParams({{kWinkelmax, par(360.0)}});
  const std::vector<Param> far = withParams({{kWinkelmin, par(1e307)}, {kWinkelmax, par(1e308)},
                                             {kSolution, par(1e307)}, {kDeltax, par(0.0)}});
  const struct {
    zkType out;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {zkBYTE, wide, unheld("winkelmax", "360")},
      {zkBYTE, withParams({{kWinkelmin, par(200.5)}, {kWinkelmax, par(256.0)}}),
       unheld("winkelmax", "256")},
      {zkBYTE, withParams({{kWinkelmin, par(300.0)}, {kWinkelmax, par(400.0)}}), unheld("winkelmin", "300")},
      {zkLONG, wide, ""},
      {zkLONG, far, unheld("winkelmin", "1e+307")},
      {zkFLOAT, far, unheld("winkelmin", "1e+307")},
      {zkDOUBLE, far, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto r = zodirLib().call("_zodirFkt", {in(g)}, {out(c.out)}, c.params);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.outputs[0].size(), c.error.empty() ? 1u : 0u);
  }
  std::vector<Param> statistics = wide;
  statistics[kWhichout] = par(LONG{1});
  EXPECT_EQ(zodirLib().call("_zodirFkt", {in(g)}, {out(zkBYTE)}, statistics).error, "");
  // A stream without matrices writes nothing that could be wrong.
  EXPECT_EQ(zodirLib().call("_zodirFkt", {in(zkBYTE, std::vector<Matrix>{})}, {out(zkBYTE)}, wide).error, "");
}

TEST(ZodirTransformTest, ValidatesTheParametersInOrderBeforeTheFirstMatrix) {
  const std::string angleStep =
      "Die Winkelschrittweite muß größer als Null Grad und kleiner als 180 Grad sein, bzw. kleiner als der gewählte "
      "Winkelbereich der Houghtransformation.";
  const std::string deltaX =
      "Die minimale Abweichung im Winkel muß >0- und <180 sein, bzw. sie darf nicht größer als der gewählte "
      "Winkelausschnitt sein.";
  const std::string percent = "Die minimale Streckenlänge in Prozent vom Maximum muß >=0 und <= 100 sein.";
  const struct {
    std::vector<Param> params;
    std::string error;  // "" passes
  } cases[] = {
      {withParams({{kSolution, par(0.0)}}), angleStep},
      {withParams({{kSolution, par(180.0)}, {kWinkelmax, par(360.0)}}), angleStep},
      {withParams({{kWinkelmin, par(100.0)}, {kWinkelmax, par(50.0)}}), angleStep},
      // A float parameter that holds no finite number is refused by its name and value first.
      {withParams({{kSolution, par(std::nan(""))}}),
       "Der Parameter \"solution\" muss eine endliche Zahl sein (angegeben: nan)."},
      {withParams({{kWinkelmax, par(std::numeric_limits<double>::infinity())}}),
       "Der Parameter \"winkelmax\" muss eine endliche Zahl sein (angegeben: inf)."},
      {withParams({{kWinkelmin, par(-std::numeric_limits<double>::infinity())}}),
       "Der Parameter \"winkelmin\" muss eine endliche Zahl sein (angegeben: -inf)."},
      {withParams({{kSchwelle, par(std::nan(""))}}),
       "Der Parameter \"schwelle\" muss eine endliche Zahl sein (angegeben: nan)."},
      {withParams({{kWinkelmin, par(-10.0)}}), "Die Winkelangaben müssen positiv sein."},
      {withParams({{kSolution, par(-5.0)}}), deltaX},
      {withParams({{kSchwelle, par(100.5)}}), percent},
      {withParams({{kSchwelle, par(-0.5)}}), percent},
      {withParams({{kSchwelle, par(0.0)}}), ""},
      {withParams({{kSchwelle, par(100.0)}}), ""},
      {withParams({{kDeltax, par(-1.0)}}), deltaX},
      {withParams({{kDeltax, par(36.0)}}), ""},
      {withParams({{kDeltax, par(37.0)}}), deltaX},  // above 180 / solution
      // Above (winkelmax - winkelmin) / solution = 8, though below winkelmax - winkelmin / solution.
      {withParams({{kWinkelmin, par(50.0)}, {kWinkelmax, par(90.0)}, {kDeltax, par(9.0)}}), deltaX},
      {withParams({{kSolution, par(200.0)}, {kWinkelmax, par(400.0)}, {kDeltax, par(0.0)}}), ""},
      {withParams({{kBereicheR, par(LONG{0})}}), "Die Anzahl der Bereiche in r und in Phi muß mindestens 1 sein."},
      {withParams({{kBereichePhi, par(LONG{-1})}}), "Die Anzahl der Bereiche in r und in Phi muß mindestens 1 sein."},
      // A switch is the low 16 bits of its value: 65536 is 0.
      {withParams({{kCleanaccu, par(LONG{65536})}}), ""},
  };
  const Matrix g = matrix(zkFLOAT, 4, 4, blank(4, 4), 2);
  for (const auto& c : cases) {
    for (const InputPin& pin : {in(g), in(zkFLOAT, {})}) {
      auto r = zodirLib().call("_zodirFkt", {pin}, {out(zkLONG)}, c.params);
      EXPECT_EQ(r.error, c.error.empty() ? "" : error(c.error)) << c.error;
      EXPECT_EQ(r.outputs[0].size(), c.error.empty() ? pin.matrices.size() : 0u);
    }
  }
}

TEST(ZodirTransformTest, ChecksEachMatrixAndKeepsTheOutputsWrittenBefore) {
  const std::string planes = "Es werden Daten aus dem Gradientenfilter erwartet, Planes=2.";
  const std::string resolution = "Die Auflösung in r muß größer 0 und kleiner als das maximal mögliche r sein.";
  const Matrix ok = matrix(zkDOUBLE, 50, 50, blank(50, 50), 2);
  const struct {
    std::vector<Matrix> matrices;
    std::vector<Param> params;
    std::string error;
    size_t written;
  } cases[] = {
      {{ok, matrix(zkDOUBLE, 2, 2, ramp(4), 1)}, zodirParams(), planes, 1},
      {{matrix(zkDOUBLE, 2, 2, ramp(12), 3)}, zodirParams(), planes, 0},
      {{ok}, withParams({{kSolutionR, par(0.0)}}), resolution, 0},
      {{ok}, withParams({{kSolutionR, par(-1.0)}, {kRadio1, par(LONG{1})}}), resolution, 0},
      // D = 2 is not above solution_r 100: refused in the regional mode only.
      {{ok}, withParams({{kSolutionR, par(100.0)}, {kDeltay, par(2.0)}, {kRadio1, par(LONG{1})}}), "", 1},
      {{ok},
       withParams({{kSolutionR, par(100.0)}, {kDeltay, par(2.0)}, {kRadio1, par(LONG{1})}, {kRadio3, par(LONG{1})}}),
       resolution, 0},
      {{ok}, withParams({{kSolutionR, par(100.0)}, {kDeltay, par(2.5)}}),
       "Der minimale Abstand darf nicht größer als die maximal mögliche Streckenlänge in diesem Bild sein.", 0},
      // A half-width that is not a number is refused by its name and value.
      {{ok}, withParams({{kDeltay, par(std::numeric_limits<double>::quiet_NaN())}}),
       "Der Parameter \"deltay\" muss eine endliche Zahl sein (angegeben: nan).", 0},
      // An angle window of more cells than a matrix holds is refused by its values, not as memory
      // running out.
      {{ok}, withParams({{kWinkelmax, par(1e308)}}),
       "Der Winkelbereich von winkelmin 0 bis winkelmax 1e+308 ergibt mit der Schrittweite solution 5 2e+307 Winkelzellen; "
       "zulässig sind höchstens 16777216.",
       0},
      // So is a distance resolution that gives more cells than a matrix holds: 60 million
      // distance cells of 36 angle cells, where 1e-4 (1.2 million) still passes.
      {{ok}, withParams({{kSolutionR, par(2e-6)}}),
       "Die Auflösung in r solution_r 2e-06 ergibt für ein Bild von 50 x 50 Punkten 6.03553e+07 Abstandszellen; mit 36 "
       "Winkelzellen sind das mehr als die 2147483647 Elemente, die eine Matrix aufnehmen kann.",
       0},
      {{ok}, withParams({{kSolutionR, par(1e-4)}, {kWhichout, par(LONG{1})}}), "", 1},
      // bereiche_r not below D = 121 is refused with radio3 1 even in the absolute mode.
      {{ok}, withParams({{kRadio3, par(LONG{1})}, {kBereicheR, par(LONG{121})}}),
       "Die Anzahl der Bereiche in r überschreitet die maximal durch die Bildgröße vorgegebene Zahl.", 0},
      {{ok}, withParams({{kBereicheR, par(LONG{121})}}), "", 1},
      {{ok}, withParams({{kRadio1, par(LONG{1})}, {kRadio3, par(LONG{1})}, {kBereichePhi, par(LONG{36})}}),
       "Die Anzahl der Bereiche in Phi überschreitet die maximale mögliche Anzahl, welche durch ((Phi max)-(Phi "
       "min))/(Auflösung in Phi) gegeben ist.",
       0},
  };
  for (const auto& c : cases) {
    auto r = zodirLib().call("_zodirFkt", {in(zkDOUBLE, c.matrices)}, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.error, c.error.empty() ? "" : error(c.error)) << c.error;
    EXPECT_EQ(r.outputs[0].size(), c.written) << c.error;
  }
}

// A line at 30 degrees and distance 40.5 drawn into a 100 x 100 gradient image with the matching
// direction (30 half degrees); with `noise`, among scattered and weak pixels.
std::vector<double> lineImage(int* linePixels, bool noise) {
  std::vector<double> v = blank(100, 100);
  const double c = std::cos(30 * kZodirPi / 180), s = std::sin(30 * kZodirPi / 180);
  *linePixels = 0;
  for (int y = 0; y < 100; ++y) {
    const double x = std::round((40.5 - s * y) / c);
    if (x < 0 || x >= 100) continue;
    setPixel(v, 100, static_cast<int>(x), y, 200, 30);
    ++*linePixels;
  }
  if (!noise) return v;
  for (int k = 0; k < 40; ++k) setPixel(v, 100, (k * 37) % 100, 60 + k, 150, 1 + (k * 13) % 180);
  for (int k = 0; k < 40; ++k) setPixel(v, 100, 90, k, 9, 30);  // below gradschwelle
  return v;
}

// A picture without a single vote has no line in any mode and at any threshold; the counts
// before and after the cleaning say so.
TEST(ZodirTransformTest, APictureWithoutVotesReportsNoLine) {
  const Matrix g = matrix(zkDOUBLE, 100, 100, blank(100, 100), 2);
  const struct {
    const char* what;
    std::vector<Param> params;
  } cases[] = {
      {"percent of the maximum 0", withParams({{kRadio1, par(LONG{1})}})},
      {"0 percent", withParams({{kRadio1, par(LONG{1})}, {kSchwelle, par(0.0)}})},
      {"at least 0 votes", withParams({{kMinlength, par(LONG{0})}})},
      {"at least -3 votes", withParams({{kMinlength, par(LONG{-3})}})},
      {"0 percent of each region", withParams({{kRadio1, par(LONG{1})}, {kRadio3, par(LONG{1})},
                                               {kSchwelle, par(0.0)}, {kMinlengthlocal, par(LONG{0})}})},
  };
  for (const auto& c : cases) {
    std::vector<Param> p = c.params;
    p[kWhichout] = par(LONG{1});
    const auto r = zodirLib().call("_zodirFkt", {in(g)}, {out(zkDOUBLE)}, p);
    ASSERT_EQ(r.error, "") << c.what;
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0})) << c.what;
  }
}

TEST(ZodirTransformTest, ADrawnLineGivesOnePeakAtItsDistanceAndAngle) {
  int count = 0;
  const std::vector<double> image = lineImage(&count, true);
  ASSERT_GT(count, 70);
  for (zkType type : kServedTypes) {
    SCOPED_TRACE(type);
    auto r = zodirLib().call("_zodirFkt", {in(matrix(type, 100, 100, image, 2))}, {out(zkDOUBLE)}, zodirParams());
    ASSERT_EQ(r.error, "");
    const Matrix& h = r.outputs[0][0];
    ASSERT_EQ(h.x, 36);
    std::vector<double> accumulator(h.values.begin(), h.values.begin() + 242 * 36);
    EXPECT_EQ(accumulator[140 * 36 + 6], count);  // distance cell 40 + 100, angle cell 30 / 5
    accumulator[140 * 36 + 6] = 0;
    EXPECT_EQ(std::count(accumulator.begin(), accumulator.end(), 0.0), 242 * 36);

    r = zodirLib().call("_zodirFkt", {in(matrix(type, 100, 100, image, 2))}, {out(zkLONG)},
                        withParams({{kWhichout, par(LONG{1})}}));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{static_cast<double>(count), 1, 1}));
  }
}

TEST(ZodirTransformTest, TheStatisticsVectorHoldsTheSelectedCountsOrNothingToRefuse) {
  // Beside the line, one vote three distance cells from its peak, which the cleaning removes.
  int count = 0;
  std::vector<double> image = lineImage(&count, false);
  setPixel(image, 100, 50, 0, 200, 30);
  const Matrix g = matrix(zkDOUBLE, 100, 100, image, 2);
  auto stats = [&](std::initializer_list<std::pair<int, Param>> changes) {
    std::vector<Param> p = withParams(changes);
    p[kWhichout] = par(LONG{1});
    p[kMinlength] = par(LONG{1});
    return zodirLib().call("_zodirFkt", {in(g)}, {out(zkDOUBLE)}, p);
  };
  const double peak = count;
  EXPECT_EQ(stats({}).outputs[0][0].values, (std::vector<double>{peak, 2, 1}));
  EXPECT_EQ(stats({{kStatcount, par(LONG{0})}}).outputs[0][0].values, (std::vector<double>{peak, 1}));
  EXPECT_EQ(stats({{kCleanaccu, par(LONG{0})}}).outputs[0][0].values, (std::vector<double>{peak, 2, 2}));
  EXPECT_EQ(stats({{kDeltax, par(0.0)}, {kDeltay, par(0.0)}}).outputs[0][0].values, (std::vector<double>{peak, 2, 2}));
  auto r = stats({{kStatmaxlength, par(LONG{0})}, {kStatcount, par(LONG{0})}, {kStatcountaftercleanaccu, par(LONG{0})}});
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  EXPECT_TRUE(r.outputs[0].empty());
}

// Switch values that choose no case, as a workspace may hold them, run as those values give: a
// cleanaccu other than 1 does not clean; a radio1 or radio3 of no mode thresholds nothing, so no
// cell counts as a line; a whichout of no output writes nothing. The run goes on, and one warning
// for each such switch follows the last matrix.
TEST(ZodirTransformTest, SwitchesOfNoCaseRunWithAWarning) {
  int count = 0;
  const Matrix g = matrix(zkDOUBLE, 100, 100, lineImage(&count, false), 2);
  const double peak = count;
  const auto noCase = [](const char* name, LONG value, const char* max, const char* outcome) {
    return std::string("Der Parameter \"") + name + "\" hat den Wert " + std::to_string(value) +
           ", der keinen der Fälle 0 bis " + max + " wählt: " + outcome;
  };
  const char* noThreshold = "Es wird keine Schwelle angewandt; die Zellen behalten ihre Stimmen.";
  // Without cleaning, the line count after cleaning is the line count.
  const auto unclean = zodirLib().call("_zodirFkt", {in(g)}, {out(zkDOUBLE)},
                                       withParams({{kWhichout, par(LONG{1})}, {kCleanaccu, par(LONG{0})}}));
  ASSERT_EQ(unclean.error, "");
  const std::vector<double> withoutCleaning = unclean.outputs[0][0].values;
  ASSERT_EQ(withoutCleaning.size(), 3u);
  EXPECT_EQ(withoutCleaning[1], withoutCleaning[2]);
  EXPECT_GT(withoutCleaning[1], 0);
  const struct {
    std::vector<Param> params;
    std::vector<double> statistics;  // empty: no output matrix
    std::string warning;
  } cases[] = {
      {withParams({{kWhichout, par(LONG{1})}, {kCleanaccu, par(LONG{65538})}}), withoutCleaning, ""},
      {withParams({{kWhichout, par(LONG{1})}, {kRadio1, par(LONG{2})}, {kCleanaccu, par(LONG{0})}}),
       {peak, 0, 0},
       noCase("radio1", 2, "1", noThreshold)},
      {withParams({{kWhichout, par(LONG{1})}, {kRadio1, par(LONG{1})}, {kRadio3, par(LONG{-1})}, {kCleanaccu, par(LONG{0})}}),
       {peak, 0, 0},
       noCase("radio3", -1, "1", noThreshold)},
      {withParams({{kWhichout, par(LONG{2})}}), {},
       noCase("whichout", 2, "1", "Es werden weder Houghdaten noch Statistikvektoren ausgegeben.")},
      {withParams({{kWhichout, par(LONG{-3})}}), {},
       noCase("whichout", -3, "1", "Es werden weder Houghdaten noch Statistikvektoren ausgegeben.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    auto r = zodirLib().call("_zodirFkt", {in(zkDOUBLE, {g, g})}, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.returned, 1);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, c.warning.empty() ? 0 : 1);
    if (c.statistics.empty()) {
      EXPECT_TRUE(r.outputs[0].empty());
    } else {
      ASSERT_EQ(r.outputs[0].size(), 2u);
      EXPECT_EQ(r.outputs[0][1].values, c.statistics);
    }
    // A stream without images leaves nothing out and says nothing.
    r = zodirLib().call("_zodirFkt", {in(zkDOUBLE, {})}, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.warningCount, 0);
  }
}

}  // namespace
}  // namespace zodir::testing
