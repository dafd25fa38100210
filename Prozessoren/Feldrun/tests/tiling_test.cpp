// "Extrakt Mult": the grid fitted to a picture, the tiles, their names, positions and classes, the
// grid in the stream, and failures inside the tiling.
#include <map>
#include <new>
#include <stdexcept>
#include <string>

#include "feldrun_testing.h"
#include "tiling_grid.hpp"

namespace feldrun::testing {
namespace {

// Parameters by index: x, y, startz, startpl, dx, dy, endz, endpl, selx, sely, selz, selpl,
// XCount, YCount, YIncr, XIncr, CreateName (1 unless given).
std::vector<Param> tilingParams(std::map<int, LONG> set = {}) {
  std::vector<Param> p;
  for (int i = 0; i < 17; ++i) p.push_back(par(set.count(i) ? set[i] : LONG{i == 16 ? 1 : 0}));
  return p;
}

ExtractMultParams paramsOf(std::map<std::string, LONG> set) {
  ExtractMultParams p;
  for (const auto& [name, v] : set) {
    if (name == "x") p.x = v;
    if (name == "y") p.y = v;
    if (name == "dx") p.dx = v;
    if (name == "dy") p.dy = v;
    if (name == "selx") p.selx = v;
    if (name == "sely") p.sely = v;
    if (name == "selz") p.selz = v;
    if (name == "selpl") p.selpl = v;
    if (name == "startz") p.startz = v;
    if (name == "endz") p.endz = v;
    if (name == "startpl") p.startpl = v;
    if (name == "endpl") p.endpl = v;
    if (name == "XCount") p.XCount = v;
    if (name == "YCount") p.YCount = v;
    if (name == "XIncr") p.XIncr = v;
    if (name == "YIncr") p.YIncr = v;
  }
  return p;
}

std::vector<int32_t> gridOf(const ExtractMultGrid& g) { return {g.x, g.dx, g.XCount, g.XIncr, g.y, g.dy, g.YCount, g.YIncr}; }

// Pictures of 100 x 50 pixels with 3 planes, 10 of them.
TEST(TilingTest, TheGridIsFittedToTheFirstPicture) {
  struct Case {
    const char* what;
    std::map<std::string, LONG> params;
    std::vector<int32_t> grid;  // x, dx, XCount, XIncr, y, dy, YCount, YIncr
    std::vector<int32_t> ranges;  // startz, endz, startpl, endpl
    bool corrected;
  } cases[] = {
      {"defaults", {}, {0, 100, 1, 100, 0, 50, 1, 50}, {0, 10, 0, 3}, false},
      {"as many as fit", {{"selx", 1}, {"x", 10}, {"dx", 20}}, {10, 20, 4, 20, 0, 50, 1, 50}, {0, 10, 0, 3}, false},
      {"a count that does not fit shrinks the tiles",
       {{"selx", 1}, {"x", 10}, {"dx", 20}, {"XCount", 5}, {"XIncr", 20}},
       {10, 15, 5, 15, 0, 50, 1, 50}, {0, 10, 0, 3}, true},
      {"no whole row below", {{"sely", 1}, {"y", 30}, {"dy", 20}, {"YIncr", 30}}, {0, 100, 1, 100, 30, 20, 0, 30}, {0, 10, 0, 3}, false},
      {"start outside", {{"selx", 1}, {"x", -5}, {"dx", 0}}, {0, 100, 1, 100, 0, 50, 1, 50}, {0, 10, 0, 3}, true},
      {"increment beyond the picture", {{"XIncr", 150}}, {0, 100, 1, 100, 0, 50, 1, 50}, {0, 10, 0, 3}, true},
      {"matrices", {{"selz", 1}, {"startz", 2}, {"endz", 4}}, {0, 100, 1, 100, 0, 50, 1, 50}, {2, 5, 0, 3}, false},
      {"last matrix", {{"selz", 1}, {"startz", 2}, {"endz", 9}}, {0, 100, 1, 100, 0, 50, 1, 50}, {2, 10, 0, 3}, false},
      {"beyond the last matrix", {{"selz", 1}, {"startz", 2}, {"endz", 10}}, {0, 100, 1, 100, 0, 50, 1, 50}, {2, 10, 0, 3}, true},
      {"one plane", {{"selpl", 1}, {"startpl", 1}, {"endpl", 1}}, {0, 100, 1, 100, 0, 50, 1, 50}, {0, 10, 1, 2}, false},
      {"no plane left", {{"selpl", 1}, {"startpl", 3}, {"endpl", 3}}, {0, 100, 1, 100, 0, 50, 1, 50}, {0, 10, 3, 3}, true},
      {"overlapping tiles, as many as fit", {{"selx", 1}, {"dx", 30}, {"XIncr", 10}}, {0, 30, 8, 10, 0, 50, 1, 50}, {0, 10, 0, 3}, false},
      {"overlapping tiles, more given than fit", {{"selx", 1}, {"dx", 30}, {"XIncr", 10}, {"XCount", 9}},
       {0, 30, 8, 10, 0, 50, 1, 50}, {0, 10, 0, 3}, true},
      {"whole pictures at a smaller step", {{"YIncr", 10}}, {0, 100, 1, 100, 0, 50, 1, 10}, {0, 10, 0, 3}, false},
      {"an empty window", {{"selx", 1}, {"x", 100}, {"dx", 5}}, {100, 0, 0, 0, 0, 50, 1, 50}, {0, 10, 0, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TileLayout t = fitTiles(paramsOf(c.params), 100, 50, 3, 10);
    EXPECT_EQ(gridOf(t.grid), c.grid);
    EXPECT_EQ((std::vector<int32_t>{t.startz, t.endz, t.startpl, t.endpl}), c.ranges);
    EXPECT_EQ(t.corrected, c.corrected);
  }
  // A picture of no width holds no tile, whatever the count.
  EXPECT_EQ(gridOf(fitTiles(paramsOf({{"XCount", 3}}), 0, 50, 3, 1).grid), (std::vector<int32_t>{0, 0, 0, 0, 0, 50, 1, 50}));
}

const char kCorrected[] = "Wertebereichsüberschreitung der Parameter; Standardinitialisierungen wurden gesetzt.";

TEST(TilingTest, DefaultsGiveEachPictureWholeAsOneTileAndRecordTheGrid) {
  Matrix first = named(counting(zkBYTE, 5, 4, 3), "bild");
  const LONG seven = 7;
  first.userdef[1].AddItem("k", zkLONG, &seven, 1);
  InputPin pictures = in(zkBYTE, {first, named(counting(zkBYTE, 5, 4, 3, 60), "")});
  pictures.streamName = "Strom";
  const auto r = feldrun().call("_ExtractMult", {pictures, unconnectedIn(zkDOUBLE)}, {out(zkBYTE), unconnectedOut(zkDOUBLE)},
                                tilingParams());
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, pictures.matrices[0].values);
  EXPECT_EQ(r.outputs[0][1].values, pictures.matrices[1].values);
  EXPECT_EQ(r.outputs[0][0].name, "bild, 0. Region");
  EXPECT_EQ(r.outputs[0][1].name, "Matrix, 0. Region");
  EXPECT_EQ(regionOf(r.outputs[0][1]), (std::vector<LONG>{0, 0, 5, 4}));
  EXPECT_EQ(longItems(r.outputs[0][0].userdef, 1, 0, 1), (std::vector<LONG>{7}));
  // The stream takes the first picture's name and user data, and the grid.
  EXPECT_EQ(std::string(r.streams[0].name), "bild");
  EXPECT_EQ(longItems(r.streams[0].userdef, 0, 0, 8), (std::vector<LONG>{0, 5, 1, 5, 0, 4, 1, 4}));
  EXPECT_EQ(longItems(r.streams[0].userdef, 1, 0, 1), (std::vector<LONG>{7}));
}

// A 4 x 4 picture of 2 planes in tiles of 2 x 1, three per row, two rows, planes 1 only.
TEST(TilingTest, TilesComeRowByRowWithTheirPositionsAndNumberedNames) {
  const Matrix picture = named(counting(zkLONG, 7, 5, 2), "p");
  const auto r = feldrun().call(
      "_ExtractMult", {in(picture), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE), unconnectedOut(zkDOUBLE)},
      tilingParams({{0, 1}, {4, 2}, {8, 1}, {15, 2}, {12, 3}, {1, 1}, {5, 1}, {9, 1}, {14, 2}, {13, 2}, {11, 1}, {3, 1}, {7, 1}}));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 6u);
  const std::vector<std::vector<LONG>> at = {{1, 1}, {3, 1}, {5, 1}, {1, 3}, {3, 3}, {5, 3}};
  const std::vector<std::string> names = {"p, 0. Region", "p, 1. Region", "p, 2. Region",
                                          "p, 4. Region", "p, 5. Region", "p, 6. Region"};
  for (size_t k = 0; k < 6; ++k) {
    const Matrix& t = r.outputs[0][k];
    EXPECT_EQ((std::vector<int32_t>{t.x, t.y, t.planes}), (std::vector<int32_t>{2, 1, 1}));
    const LONG c = at[k][0], row = at[k][1];
    EXPECT_EQ(t.values, (std::vector<double>{static_cast<double>((row * 7 + c) * 2 + 1), static_cast<double>((row * 7 + c + 1) * 2 + 1)}));
    EXPECT_EQ(regionOf(t), (std::vector<LONG>{c, row, 2, 1}));
    EXPECT_EQ(t.name, names[k]);
  }
  EXPECT_EQ(longItems(r.streams[0].userdef, 0, 0, 8), (std::vector<LONG>{1, 2, 3, 2, 1, 1, 2, 2}));
}

TEST(TilingTest, EachTileTakesTheMaskValueAtItsCentre) {
  const Matrix picture = counting(zkBYTE, 4, 4);
  Matrix mask = counting(zkDOUBLE, 4, 4, 1, 0.5);
  const auto r = feldrun().call("_ExtractMult", {in(picture), in(mask)}, {out(zkBYTE), out(zkLONG)},
                                tilingParams({{8, 1}, {4, 2}, {9, 1}, {5, 2}, {16, 0}}));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[1].size(), 4u);
  // Centres at (1, 1), (3, 1), (1, 3), (3, 3): mask values 5.5, 7.5, 13.5, 15.5 truncated.
  const std::vector<double> classes = {5, 7, 13, 15};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(r.outputs[1][k].values, std::vector<double>{classes[k]});
    EXPECT_EQ(r.outputs[1][k].name, "");
    EXPECT_EQ(r.outputs[0][k].name, "");
  }
  EXPECT_EQ(longItems(r.streams[1].userdef, 0, 0, 8), (std::vector<LONG>{0, 2, 2, 2, 0, 2, 2, 2}));
}

// A mask that cannot give every tile its class is refused, never read past: one of another shape
// (equal element counts pass the kernel's check) and, with the checks off, too few masks.
TEST(TilingTest, AMaskTooSmallForTheGridIsRefused) {
  const std::vector<Param> quarters = tilingParams({{8, 1}, {4, 2}, {9, 1}, {5, 2}});
  auto r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 4, 4)), in(counting(zkBYTE, 8, 2))}, {out(zkBYTE), out(zkBYTE)},
                          quarters);
  EXPECT_EQ(r.error, procError("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen "
                               "am 2. Input-Pin) (yincr: 0, xincr: 0, y: 0, x: 0, Klass: 0)"));
  EXPECT_TRUE(r.outputs[0].empty());
  InputChecksOff off;
  r = feldrun().call("_ExtractMult", {in(zkBYTE, {counting(zkBYTE, 4, 4), counting(zkBYTE, 4, 4)}), in(counting(zkBYTE, 4, 4))},
                     {out(zkBYTE), out(zkBYTE)}, quarters);
  EXPECT_EQ(r.error, procError("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin). "
                               "(yincr: 2, xincr: 2, y: 3, x: 3, Klass: 1)"));
  EXPECT_EQ(r.outputs[1].size(), 4u);
}

TEST(TilingTest, ClassesWithoutAMaskWarnAndStayEmpty) {
  const auto r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 2, 2)), unconnectedIn(zkDOUBLE)}, {out(zkBYTE), out(zkBYTE)},
                                tilingParams());
  EXPECT_EQ(r.warning,
            "Klasseninformationen können nur vergeben werden, wenn (ein) Bild(er) mit der Klassenmaskierung am 1. Inputpin "
            "anliegt!");
  EXPECT_EQ(r.outputs[0].size(), 1u);
  EXPECT_TRUE(r.outputs[1].empty());
}

TEST(TilingTest, ElementsAreConvertedWithoutClamping) {
  const auto r = feldrun().call("_ExtractMult", {in(matrix(zkDOUBLE, 4, 1, {255.9, -0.5, 256.0, -1.5})), unconnectedIn(zkDOUBLE)},
                                {out(zkBYTE), unconnectedOut(zkDOUBLE)}, tilingParams());
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 0, 0, 255}));
}

// Counts that leave the picture no tile, and a window outside it, as a workspace may hold them,
// cut no tile: the run goes on with an empty output that carries the grid as fitted, and one
// warning names the counts.
TEST(TilingTest, AGridWithoutATileGivesNoTileWithAWarningNamingTheCounts) {
  struct Case {
    const char* what;
    std::map<int, LONG> params;
    const char* warning;
  } cases[] = {
      {"tiles per row", {{12, 65536}}, "Die Kachelung ergibt im Bild (4 x 3) keine Kachel (XCount = 65536, YCount = 0)"},
      {"tile rows", {{13, 2147483647}}, "Die Kachelung ergibt im Bild (4 x 3) keine Kachel (XCount = 0, YCount = 2147483647)"},
      {"a window past the last column", {{8, 1}, {0, 4}, {4, 1}},
       "Die Kachelung ergibt im Bild (4 x 3) keine Kachel (XCount = 0, YCount = 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 4, 3)), unconnectedIn(zkDOUBLE)},
                                  {out(zkBYTE), unconnectedOut(zkDOUBLE)}, tilingParams(c.params));
    EXPECT_EQ(r.returned, 1);
    ASSERT_EQ(r.error, "");
    EXPECT_NE(r.warning.find(std::string(c.warning) + ": Es wird keine Kachel ausgegeben."), std::string::npos)
        << r.warning;
    EXPECT_TRUE(r.outputs[0].empty());
    const auto grid = ExtractMultGrid::readCounts(r.streams[0].userdef);
    ASSERT_TRUE(grid.has_value());
    EXPECT_TRUE(grid->XCount < 1 || grid->YCount < 1);
  }
}

// A failure inside the tiling names its cause, then where the tiling stood.
TEST(TilingTest, AFailureInsideTheTilingKeepsItsCause) {
  auto r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 2, 2, 3)), unconnectedIn(zkDOUBLE)},
                          {out(zkBYTE), unconnectedOut(zkDOUBLE)}, tilingParams({{11, 1}, {3, 3}, {7, 3}}));
  EXPECT_EQ(r.warning, kCorrected);
  EXPECT_EQ(r.error, procError("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein. "
                               "(yincr: 0, xincr: 0, y: 0, x: 0, Klass: 0)"));
  // Equal element counts pass the kernel's check; the second picture is too narrow for the grid.
  r = feldrun().call("_ExtractMult", {in(zkBYTE, {counting(zkBYTE, 4, 2), counting(zkBYTE, 2, 4)}), unconnectedIn(zkDOUBLE)},
                     {out(zkBYTE), unconnectedOut(zkDOUBLE)}, tilingParams({{8, 1}, {4, 2}}));
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am "
                               "1. Input-Pin) (yincr: 0, xincr: 2, y: 1, x: 3, Klass: 1)"));
  EXPECT_EQ(r.outputs[0].size(), 2u);
}

// Parameters that cannot be read end the run; the host's parameters stay as they were.
TEST(TilingTest, UnreadableParametersEndTheRunAndStayUntouched) {
  std::vector<Param> params = tilingParams();
  params.pop_back();
  auto r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 2, 2)), unconnectedIn(zkDOUBLE)},
                          {out(zkBYTE), unconnectedOut(zkDOUBLE)}, params);
  EXPECT_EQ(r.error, procError("Parameter konnten nicht gelesen werden."));
  EXPECT_EQ(r.params, params);
  params = tilingParams();
  params[9] = par("1");
  r = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 2, 2)), unconnectedIn(zkDOUBLE)}, {out(zkBYTE), unconnectedOut(zkDOUBLE)},
                     params);
  EXPECT_EQ(r.error, procError("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
  EXPECT_EQ(r.params, params);
}

// Tiles of "Extrakt Mult" laid together again by "Concat ExtrMult" give back the picture.
TEST(TilingTest, ConcatExtrMultGivesBackTheTiledPictures) {
  for (zkType type : kServedTypes) {
    SCOPED_TRACE(type);
    const std::vector<Matrix> pictures = {counting(type, 6, 4, 3), counting(type, 6, 4, 3, 7)};
    const auto tiles = feldrun().call("_ExtractMult", {in(type, pictures), unconnectedIn(zkDOUBLE)},
                                      {out(type), unconnectedOut(zkDOUBLE)}, tilingParams({{8, 1}, {4, 2}, {9, 1}, {5, 2}}));
    ASSERT_EQ(tiles.outputs[0].size(), 12u);
    InputPin stream = in(type, tiles.outputs[0]);
    stream.streamUserdef = tiles.streams[0].userdef;
    const auto r = feldrun().call("_ConcatExtractMult", {stream}, {out(type)});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(r.outputs[0][k].values, pictures[k].values);
      EXPECT_EQ((std::vector<int32_t>{r.outputs[0][k].x, r.outputs[0][k].y, r.outputs[0][k].planes}), (std::vector<int32_t>{6, 4, 3}));
    }
  }
}

// A window that cuts no tile (rows 80 to 99 of 100, tile rows 50 apart: no tile row fits) gives
// "Concat ExtrMult" an empty tile stream whose grid counts 0 tile rows: there is nothing to lay
// out, and the board runs on with no picture, where the grid of no tile ended the run.
TEST(TilingTest, ConcatExtrMultBehindAGridWithoutATileGivesNoPicture) {
  const auto cut = feldrun().call("_ExtractMult", {in(counting(zkBYTE, 10, 100)), unconnectedIn(zkDOUBLE)},
                                  {out(zkBYTE), unconnectedOut(zkDOUBLE)}, tilingParams({{9, 1}, {1, 80}, {5, 20}, {14, 50}}));
  ASSERT_EQ(cut.error, "");
  ASSERT_TRUE(cut.outputs[0].empty());
  EXPECT_EQ(longItems(cut.streams[0].userdef, 0, 4, 4), (std::vector<LONG>{80, 20, 0, 50}));
  InputPin stream = in(zkBYTE, {});
  stream.streamUserdef = cut.streams[0].userdef;
  const auto r = feldrun().call("_ConcatExtractMult", {stream}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "");
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(longItems(r.streams[0].userdef, 0, 6, 1), (std::vector<LONG>{0}));
}

// The cause a failed tiling reports, by the kind of exception that ended it.
TEST(TilingTest, AFailureNamesItsCauseAndMemoryRunningOutAsTheKernelSaysIt) {
  auto causeOf = [](auto raise) {
    try {
      raise();
    } catch (...) {
      return tilingFailureCause();
    }
    return std::string("nothing raised");
  };
  EXPECT_EQ(causeOf([] { throw std::bad_alloc(); }), "Allokation fehlgeschlagen!");
  EXPECT_EQ(causeOf([] { throw new zkProcEx("Zu wenig Daten."); }), "Zu wenig Daten.");
  EXPECT_EQ(causeOf([] { throw std::runtime_error("kaputt"); }), "kaputt");
  EXPECT_EQ(causeOf([] { throw 7; }), "Unerwarteter Prozessorfehler!");
}

}  // namespace
}  // namespace feldrun::testing
