// "Concat Feat", "Concat Obj" and "Concat ExtrMult" through their compute exports.
#include "feldrun_testing.h"

namespace feldrun::testing {
namespace {

std::vector<int32_t> shape(const Matrix& m) { return {m.x, m.y, m.planes}; }

// A tile stream: n tiles of w x h pixels with the planes, tile k holding k * 100, k * 100 + 1,
// ..., and the grid's counts in the stream's user data (none for counts below 0).
InputPin tiles(size_t n, int32_t w, int32_t h, int32_t planes, int32_t across, int32_t down) {
  std::vector<Matrix> ms;
  for (size_t k = 0; k < n; ++k) ms.push_back(named(counting(zkLONG, w, h, planes, 100.0 * k), "t" + std::to_string(k)));
  InputPin pin = in(zkLONG, ms);
  if (across >= 0) {
    zkMInfo grid;
    for (LONG i = 0; i < 8; ++i) grid.zkSetUserDef(0, i, i == 2 ? across : i == 6 ? down : 1);
    pin.streamUserdef = grid.userdef;
  }
  return pin;
}

TEST(ConcatTest, ConcatFeatShapesAsATable) {
  struct Case {
    const char* what;
    LONG useXY;
    std::vector<Matrix> first, second;
    std::vector<int32_t> shape;
    std::vector<double> values;  // of output matrix 0
  } cases[] = {
      {"one column", 0, {counting(zkLONG, 2, 3, 2)}, {counting(zkLONG, 3, 1, 1, 50)}, {1, 15, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 50, 51, 52}},
      {"side by side", 1, {counting(zkLONG, 3, 2)}, {counting(zkLONG, 2, 2, 1, 50)}, {5, 2, 1}, {0, 1, 2, 50, 51, 3, 4, 5, 52, 53}},
      {"any value but 0 keeps the rows", 2, {counting(zkLONG, 3, 2)}, {counting(zkLONG, 2, 2, 1, 50)}, {5, 2, 1},
       {0, 1, 2, 50, 51, 3, 4, 5, 52, 53}},
      {"negative as well", -1, {counting(zkLONG, 1, 2, 2)}, {counting(zkLONG, 1, 2, 2, 50)}, {2, 2, 2},
       {0, 1, 50, 51, 2, 3, 52, 53}},
      {"the second's extra rows are not used", 1, {counting(zkLONG, 1, 2)}, {counting(zkLONG, 1, 4, 1, 50)}, {2, 2, 1}, {0, 50, 1, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ConcatFeat", {in(zkLONG, c.first), in(zkLONG, c.second)}, {out(zkDOUBLE)}, {par(c.useXY)});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(shape(r.outputs[0][0]), c.shape);
    EXPECT_EQ(r.outputs[0][0].values, c.values);
  }
}

TEST(ConcatTest, ConcatFeatKeepsTheFirstInputsNamesAndJoinsEveryPair) {
  InputPin first = in(zkBYTE, {named(counting(zkBYTE, 4, 1), "a"), named(counting(zkBYTE, 4, 1, 1, 10), "b"),
                               named(counting(zkBYTE, 4, 1, 1, 20), "c")});
  first.streamName = "erster";
  first.matrices[1].path = "C:\\b.nif";
  InputPin second = in(zkFLOAT, {named(matrix(zkFLOAT, 2, 1, {0.5, 1.5}), "x"), named(matrix(zkFLOAT, 2, 1, {2.5, 3.5}), "y"),
                                 named(matrix(zkFLOAT, 2, 1, {4.5, 5.5}), "z")});
  second.streamName = "zweiter";
  const auto r = feldrun().call("_ConcatFeat", {first, second}, {out(zkFLOAT)}, {par(LONG{0})});
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(std::string(r.streams[0].name), "erster");
  EXPECT_EQ(r.outputs[0][1].name, "b");
  EXPECT_EQ(r.outputs[0][1].path, "C:\\b.nif");
  EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{20, 21, 22, 23, 4.5, 5.5}));
}

// Inputs that do not fit are refused, never read or written past.
TEST(ConcatTest, ConcatFeatRefusesPairsThatDoNotFit) {
  auto r = feldrun().call("_ConcatFeat", {in(counting(zkLONG, 2, 2, 2)), in(counting(zkLONG, 2, 2, 1))}, {out(zkLONG)}, {par(LONG{1})});
  EXPECT_EQ(r.error, procError("Die 1. Matrix am 2. Input-Pin muß so viele Planes und mindestens so viele Zeilen haben wie die am 1. Input-Pin."));
  r = feldrun().call("_ConcatFeat", {in(counting(zkLONG, 2, 3)), in(counting(zkLONG, 3, 2))}, {out(zkLONG)}, {par(LONG{1})});
  EXPECT_EQ(r.error, procError("Die 1. Matrix am 2. Input-Pin muß so viele Planes und mindestens so viele Zeilen haben wie die am 1. Input-Pin."));
  InputChecksOff off;
  r = feldrun().call("_ConcatFeat", {in(zkLONG, {counting(zkLONG, 2, 1), counting(zkLONG, 2, 1)}), in(counting(zkLONG, 2, 1))},
                     {out(zkLONG)}, {par(LONG{0})});
  EXPECT_EQ(r.error, procError("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  r = feldrun().call("_ConcatFeat", {in(zkLONG, {counting(zkLONG, 2, 1), counting(zkLONG, 2, 1)}),
                                     in(zkLONG, {counting(zkLONG, 3, 1), counting(zkLONG, 1, 1)})},
                     {out(zkLONG)}, {par(LONG{0})});
  EXPECT_EQ(r.error, procError("Am 2.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
  // A first input without matrices gives a stream without matrices.
  InputPin empty = in(zkLONG, {});
  empty.streamName = "leer";
  r = feldrun().call("_ConcatFeat", {empty, in(counting(zkLONG, 2, 1))}, {out(zkLONG)}, {par(LONG{0})});
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(std::string(r.streams[0].name), "leer");
}

TEST(ConcatTest, ElementsAreConvertedWithoutClamping) {
  struct Case {
    const char* name;
    Matrix a, b;
    zkType out;
    std::vector<double> values;
  } cases[] = {
      {"_ConcatFeat", matrix(zkDOUBLE, 2, 1, {300.7, -1.5}), matrix(zkLONG, 2, 1, {256, 16777217}), zkBYTE, {44, 255, 0, 1}},
      {"_ConcatFeat", matrix(zkBYTE, 1, 1, {200}), matrix(zkLONG, 1, 1, {16777217}), zkFLOAT, {200, 16777216}},
      {"_ConcatVec", matrix(zkDOUBLE, 2, 1, {300.7, -1.5}), matrix(zkLONG, 2, 1, {256, -1}), zkBYTE, {44, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = feldrun().call(c.name, {in(c.a), in(c.b)}, {out(c.out)}, {par(LONG{0})});
    ASSERT_EQ(r.error, "");
    std::vector<double> all;
    for (const Matrix& m : r.outputs[0]) all.insert(all.end(), m.values.begin(), m.values.end());
    EXPECT_EQ(all, c.values);
  }
}

TEST(ConcatTest, ConcatObjAppendsTheSecondStreamToTheFirst) {
  const std::vector<Matrix> first = {named(counting(zkLONG, 2, 1), "a"), named(counting(zkLONG, 1, 3, 2), "b"),
                                     named(counting(zkLONG, 3, 1), "c")};
  const std::vector<Matrix> second = {named(counting(zkDOUBLE, 1, 1), "x"), named(counting(zkDOUBLE, 2, 2, 3), "y")};
  struct Case {
    std::vector<Matrix> a, b;
  } cases[] = {{first, second}, {{}, second}, {first, {}}};
  for (const Case& c : cases) {
    InputPin a = in(zkLONG, c.a), b = in(zkDOUBLE, c.b);
    a.streamName = "A";
    b.streamName = "B";
    const auto r = feldrun().call("_ConcatVec", {a, b}, {out(zkDOUBLE)});
    ASSERT_EQ(r.error, "");
    std::vector<Matrix> expected = c.a;
    expected.insert(expected.end(), c.b.begin(), c.b.end());
    ASSERT_EQ(r.outputs[0].size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(shape(r.outputs[0][k]), shape(expected[k]));
      EXPECT_EQ(r.outputs[0][k].values, expected[k].values);
      EXPECT_EQ(r.outputs[0][k].name, expected[k].name);
    }
    EXPECT_EQ(std::string(r.streams[0].name), "A");
  }
}

TEST(ConcatTest, ConcatExtrMultLaysTilesTogetherByTheGrid) {
  struct Case {
    const char* what;
    size_t tiles;
    int32_t w, h, planes, across, down;
    size_t pictures;
    std::vector<int32_t> shape;
  } cases[] = {
      {"twelve tiles, two by three", 12, 1, 1, 1, 2, 3, 2, {2, 3, 1}},
      {"no tile, no picture", 0, 1, 1, 1, 2, 3, 0, {}},
      {"tiles with planes", 8, 10, 8, 3, 4, 2, 1, {40, 16, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ConcatExtractMult", {tiles(c.tiles, c.w, c.h, c.planes, c.across, c.down)}, {out(zkLONG)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "");
    ASSERT_EQ(r.outputs[0].size(), c.pictures);
    for (const Matrix& p : r.outputs[0]) {
      EXPECT_EQ(shape(p), c.shape);
      EXPECT_EQ(p.name, "");
    }
    EXPECT_EQ(longItems(r.streams[0].userdef, 0, 2, 1), std::vector<LONG>{c.across});
  }
  // Picture 1 of twelve one-pixel tiles: tiles 6 and 7 on top, then 8 and 9, then 10 and 11.
  const auto r = feldrun().call("_ConcatExtractMult", {tiles(12, 1, 1, 1, 2, 3)}, {out(zkLONG)});
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{600, 700, 800, 900, 1000, 1100}));
  // Lines of two-row tiles interleave: row 0 of tiles 0 and 1, then row 1 of both.
  const auto lines = feldrun().call("_ConcatExtractMult", {tiles(2, 2, 2, 1, 2, 1)}, {out(zkLONG)});
  EXPECT_EQ(lines.outputs[0][0].values, (std::vector<double>{0, 1, 100, 101, 2, 3, 102, 103}));
}

TEST(ConcatTest, ConcatExtrMultWithoutAGridCopiesTheStream) {
  const auto r = feldrun().call("_ConcatExtractMult", {tiles(2, 2, 1, 1, -1, -1)}, {out(zkDOUBLE)});
  EXPECT_EQ(r.warning,
            "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise fehlerhaft (Datenstrom wird "
            "kopiert)!");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{100, 101}));
  EXPECT_EQ(r.outputs[0][1].name, "");
}

// Tiles after the last whole picture are not used, and fewer tiles than one picture give no
// picture: a board that filters or joins a tile stream first runs on, and one warning names the
// tiles left out. The stream keeps its name and grid.
TEST(ConcatTest, ConcatExtrMultLeavesTheTilesAfterTheLastWholePictureOutWithAWarning) {
  const struct {
    size_t tiles, pictures;
    const char* warning;
  } cases[] = {
      {13, 2, "Kein ganzes Bild von 2 x 3 Kacheln: Die letzten Kacheln des Datenstroms (1 von 13) werden "
       "nicht verwendet."},
      {5, 0, "Kein ganzes Bild von 2 x 3 Kacheln: Die letzten Kacheln des Datenstroms (5 von 5) werden "
       "nicht verwendet."},
      {1, 0, "Kein ganzes Bild von 2 x 3 Kacheln: Die letzten Kacheln des Datenstroms (1 von 1) werden "
       "nicht verwendet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tiles);
    InputPin stream = tiles(c.tiles, 1, 1, 1, 2, 3);
    stream.streamName = "Kacheln";
    const auto r = feldrun().call("_ConcatExtractMult", {stream}, {out(zkLONG)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warning);
    ASSERT_EQ(r.outputs[0].size(), c.pictures);
    EXPECT_EQ(std::string(r.streams[0].name), "Kacheln");
    EXPECT_EQ(longItems(r.streams[0].userdef, 0, 2, 1), std::vector<LONG>{2});
  }
  // The thirteenth tile is left out: picture 1 is tiles 6 to 11, as with twelve tiles.
  const auto r = feldrun().call("_ConcatExtractMult", {tiles(13, 1, 1, 1, 2, 3)}, {out(zkLONG)});
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{600, 700, 800, 900, 1000, 1100}));
}

// Grids that cannot be laid out and tiles of another shape are refused.
TEST(ConcatTest, ConcatExtrMultRefusesWhatItCannotLayOut) {
  auto r = feldrun().call("_ConcatExtractMult", {tiles(4, 1, 1, 1, 0, 2)}, {out(zkLONG)});
  EXPECT_EQ(r.error, procError("Die Konfiguration des Extract Mult im Datenstrom ist ungültig (0 Kacheln je Zeile, 2 Kachelzeilen)."));
  InputPin odd = tiles(2, 2, 1, 1, 2, 1);
  odd.matrices[1] = counting(zkLONG, 1, 2);
  r = feldrun().call("_ConcatExtractMult", {odd}, {out(zkLONG)});
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am 1. Input-Pin)"));
  // A picture whose tiles differ is not made; the pictures before it are complete.
  InputPin second = tiles(4, 2, 1, 1, 2, 1);
  second.matrices[3] = counting(zkLONG, 1, 2);
  r = feldrun().call("_ConcatExtractMult", {second}, {out(zkLONG)});
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am 1. Input-Pin)"));
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].x, 4);
}

TEST(ConcatTest, TypesAreAskedInPinOrderAndShortIsRefused) {
  for (const char* name : {"_ConcatFeat", "_ConcatVec"}) {
    auto r = feldrun().call(name, {in(counting(zkSHORT, 1, 1)), in(counting(zkSHORT, 1, 1))}, {out(zkSHORT)}, {par(LONG{0})});
    EXPECT_EQ(r.error, refusal("Input", 1));
    r = feldrun().call(name, {in(counting(zkBYTE, 1, 1)), in(counting(zkSHORT, 1, 1))}, {out(zkSHORT)}, {par(LONG{0})});
    EXPECT_EQ(r.error, refusal("Input", 2));
    r = feldrun().call(name, {in(counting(zkBYTE, 1, 1)), in(counting(zkLONG, 1, 1))}, {out(zkSHORT)}, {par(LONG{0})});
    EXPECT_EQ(r.error, refusal("Output", 1));
  }
  EXPECT_EQ(feldrun().call("_ConcatExtractMult", {in(counting(zkBYTE, 1, 1))}, {out(zkSHORT)}).error, refusal("Output", 1));
}

}  // namespace
}  // namespace feldrun::testing
