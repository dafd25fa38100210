// "Extrakt" through its compute export: ranges and their defaults, coordinates from the second
// input, conversions, user data, warnings and refusals.
#include <cmath>
#include <cstring>

#include "feldrun_testing.h"
#include "zkConvert.h"

namespace feldrun::testing {
namespace {

// The 13 parameters by name; written in index order.
struct Args {
  LONG x = 0, y = 0, startObj = 0, StartPlane = 0, dx = 0, dy = 0, endObj = 0, EndPlane = 0;
  LONG selx = 0, sely = 0, selObj = 0, SelPlanes = 0, manual = 0;
  std::vector<Param> params() const {
    std::vector<Param> p;
    for (LONG v : {x, y, startObj, StartPlane, dx, dy, endObj, EndPlane, selx, sely, selObj, SelPlanes, manual})
      p.push_back(par(v));
    return p;
  }
};

struct Block {
  int32_t xs, ys, width, height, ps, pe;
};

// The block of a matrix, element by element, as the output should hold it.
std::vector<double> cut(const Matrix& m, const Block& b) {
  std::vector<double> v;
  for (int32_t r = b.ys; r < b.ys + b.height; ++r)
    for (int32_t c = b.xs; c < b.xs + b.width; ++c)
      for (int32_t p = b.ps; p < b.pe; ++p) v.push_back(m.values[(static_cast<size_t>(r) * m.x + c) * m.planes + p]);
  return v;
}

const char kRangeWarning[] =
    ": Wertebereichsüberschreitung der Parameter; Standardinitialisierungen  wurden gesetzt.";
const char kObjectWarning[] =
    "Parameter für Objektauswahl außerhalb des gültigen Bereiches. Standardinitialisierungen  wurden gesetzt.";
const char kNoCoordinates[] = "Am 2. Pin liegen keine ROI-Koordinaten an. Das gesamte Bild wird als ROI angenommen.";
const char kCountMismatch[] =
    "Anzahl der Koordinatenpaare entspricht nicht der Bildanzahl. Die ersten Werte werden für alle Bilder verwendet.";

std::string objectWarning(int k, const char* name) { return "Objekt " + std::to_string(k) + " (" + name + ")" + kRangeWarning; }

// Two pictures of 10 x 6 pixels with 3 planes: the ranges, their defaults and the warnings.
TEST(RegionTest, RangesAsATable) {
  const std::vector<Matrix> pictures = {named(counting(zkDOUBLE, 10, 6, 3), "a"),
                                        named(counting(zkDOUBLE, 10, 6, 3, 1000), "b")};
  const std::string a = objectWarning(1, "a"), b = objectWarning(2, "b");
  struct Case {
    const char* what;
    Args args;
    std::vector<size_t> objects;  // the input matrices cut, in output order
    Block block;
    std::string warning;
  } cases[] = {
      {"defaults", {}, {0, 1}, {0, 0, 10, 6, 0, 3}, ""},
      {"columns", {.x = 2, .dx = 3, .selx = 1}, {0, 1}, {2, 0, 3, 6, 0, 3}, ""},
      {"columns past the edge", {.x = 8, .dx = 5, .selx = 1}, {0, 1}, {8, 0, 2, 6, 0, 3}, a + "\r\n" + b},
      {"negative start", {.x = -5, .dx = 3, .selx = 1}, {0, 1}, {0, 0, 3, 6, 0, 3}, a + "\r\n" + b},
      {"no width", {.x = 4, .dx = 0, .selx = 1}, {0, 1}, {4, 0, 6, 6, 0, 3}, a + "\r\n" + b},
      {"rows", {.y = 1, .dy = 2, .sely = 1}, {0, 1}, {0, 1, 10, 2, 0, 3}, ""},
      {"columns and rows", {.x = 1, .y = 4, .dx = 2, .dy = 9, .selx = 1, .sely = 1, .SelPlanes = 0},
       {0, 1}, {1, 4, 2, 2, 0, 3}, a + "\r\n" + b},
      {"one plane", {.StartPlane = 1, .EndPlane = 1, .SelPlanes = 1}, {0, 1}, {0, 0, 10, 6, 1, 2}, ""},
      {"planes past the last", {.StartPlane = 1, .EndPlane = 5, .SelPlanes = 1}, {0, 1}, {0, 0, 10, 6, 1, 3},
       a + "\r\n" + b},
      {"second object", {.startObj = 1, .endObj = 1, .selObj = 1}, {1}, {0, 0, 10, 6, 0, 3}, ""},
      // The object range warns once; the object cut as asked does not.
      {"end one beyond", {.startObj = 1, .endObj = 2, .selObj = 1}, {1}, {0, 0, 10, 6, 0, 3}, kObjectWarning},
      {"end before start", {.startObj = 1, .endObj = 0, .selObj = 1}, {1}, {0, 0, 10, 6, 0, 3}, kObjectWarning},
      {"start at the count", {.startObj = 2, .endObj = 3, .selObj = 1}, {}, {}, kObjectWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ExtractAllg", {in(zkDOUBLE, pictures), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE)},
                                  c.args.params());
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warning);
    ASSERT_EQ(r.outputs[0].size(), c.objects.size());
    for (size_t k = 0; k < c.objects.size(); ++k) {
      const Matrix& o = r.outputs[0][k];
      const Matrix& src = pictures[c.objects[k]];
      EXPECT_EQ((std::vector<int32_t>{o.x, o.y, o.planes}),
                (std::vector<int32_t>{c.block.width, c.block.height, c.block.pe - c.block.ps}));
      EXPECT_EQ(o.values, cut(src, c.block));
      EXPECT_EQ(o.name, src.name);
      EXPECT_EQ(regionOf(o), (std::vector<LONG>{c.block.xs, c.block.ys, c.block.width, c.block.height}));
    }
  }
}

// Matrices of one stream may differ in size: only the matrix whose own range had to be replaced
// warns, whichever comes first.
TEST(RegionTest, OnlyTheMatrixWhoseRangeDoesNotFitWarns) {
  const Matrix narrow = named(counting(zkDOUBLE, 4, 2), "schmal"), wide = named(counting(zkDOUBLE, 10, 2), "breit");
  const std::vector<Param> columns = Args{.x = 2, .dx = 5, .selx = 1}.params();
  auto r = feldrun().call("_ExtractAllg", {in(zkDOUBLE, {narrow, wide, narrow}), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE)},
                          columns);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, objectWarning(1, "schmal") + "\r\n" + objectWarning(3, "schmal"));
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(regionOf(r.outputs[0][0]), (std::vector<LONG>{2, 0, 2, 2}));
  EXPECT_EQ(regionOf(r.outputs[0][1]), (std::vector<LONG>{2, 0, 5, 2}));
  EXPECT_EQ(r.outputs[0][1].values, cut(wide, {2, 0, 5, 2, 0, 1}));
}

TEST(RegionTest, AStartAtTheEdgeWarnsAndThenEndsWithTheKernelsSizeError) {
  const auto r = feldrun().call("_ExtractAllg", {in(named(counting(zkBYTE, 4, 2), "p")), unconnectedIn(zkDOUBLE)},
                                {out(zkBYTE)}, Args{.x = 4, .dx = 2, .selx = 1}.params());
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, procError("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  EXPECT_EQ(r.warning, objectWarning(1, "p"));
}

TEST(RegionTest, CoordinatesFromTheSecondInput) {
  const std::vector<Matrix> pictures = {named(counting(zkLONG, 40, 20), "a"), named(counting(zkLONG, 40, 20, 1, 7), "b")};
  const Matrix roi = matrix(zkFLOAT, 4, 1, {10.9, 5.5, 20.7, 8.2});
  const Matrix other = matrix(zkFLOAT, 4, 1, {1, 2, 3, 4});
  struct Case {
    const char* what;
    Args args;
    InputPin coordinates;
    std::vector<Block> blocks;  // per picture
    std::string warning;
  } cases[] = {
      {"one set serves every picture", {.manual = 1}, in(zkFLOAT, {roi}), {{10, 5, 20, 8, 0, 1}, {10, 5, 20, 8, 0, 1}}, ""},
      {"one set per picture", {.manual = 1}, in(zkFLOAT, {roi, other}), {{10, 5, 20, 8, 0, 1}, {1, 2, 3, 4, 0, 1}}, ""},
      {"other counts take the first", {.manual = 1}, in(zkFLOAT, {roi, other, other}),
       {{10, 5, 20, 8, 0, 1}, {10, 5, 20, 8, 0, 1}}, kCountMismatch},
      {"three values are no coordinates", {.x = 2, .dx = 3, .selx = 1, .manual = 1},
       in(zkFLOAT, {matrix(zkFLOAT, 3, 1, {1, 2, 3})}), {{0, 0, 40, 20, 0, 1}, {0, 0, 40, 20, 0, 1}}, kNoCoordinates},
      {"an empty stream", {.manual = 1}, in(zkFLOAT, {}), {{0, 0, 40, 20, 0, 1}, {0, 0, 40, 20, 0, 1}},
       std::string(kNoCoordinates) + "\r\n" + kCountMismatch},
      {"not connected: the parameters", {.x = 2, .dx = 3, .selx = 1, .manual = 1}, unconnectedIn(zkDOUBLE),
       {{2, 0, 3, 20, 0, 1}, {2, 0, 3, 20, 0, 1}}, ""},
      {"manual 0: the pin is not read", {.x = 2, .dx = 3, .selx = 1, .manual = 0}, in(zkFLOAT, {roi}),
       {{2, 0, 3, 20, 0, 1}, {2, 0, 3, 20, 0, 1}}, ""},
      {"objects and planes still follow the parameters", {.startObj = 1, .endObj = 1, .selObj = 1, .manual = 1},
       in(zkFLOAT, {roi}), {{}, {10, 5, 20, 8, 0, 1}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ExtractAllg", {in(zkLONG, pictures), c.coordinates}, {out(zkLONG)}, c.args.params());
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warning);
    size_t k = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (c.blocks[i].width == 0) continue;
      ASSERT_LT(k, r.outputs[0].size());
      EXPECT_EQ(regionOf(r.outputs[0][k]),
                (std::vector<LONG>{c.blocks[i].xs, c.blocks[i].ys, c.blocks[i].width, c.blocks[i].height}));
      EXPECT_EQ(r.outputs[0][k++].values, cut(pictures[i], c.blocks[i]));
    }
    EXPECT_EQ(r.outputs[0].size(), k);
  }
}

// A coordinate beyond the long range lies outside every picture: its range takes the default
// with the picture's warning, as a start past the picture does, where its low 32 bits (4294967306
// is 10, -4294967286 is 10) cut another region in silence. NaN lies outside too.
TEST(RegionTest, CoordinatesBeyondTheLongRangeAreOutsideThePicture) {
  const std::vector<Matrix> pictures = {named(counting(zkLONG, 40, 20), "a")};
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<double> coordinates;
    Block block;
  } cases[] = {
      {"a first column past 2^32", {4294967306.0, 5, 3, 2}, {0, 5, 3, 2, 0, 1}},
      {"a first row below -2^32", {1, -4294967286.0, 3, 2}, {1, 0, 3, 2, 0, 1}},
      {"a width past 2^32", {1, 5, 4294967299.0, 2}, {1, 5, 39, 2, 0, 1}},
      {"a first column of NaN", {nan, 5, 3, 2}, {0, 5, 3, 2, 0, 1}},
      {"a height of NaN", {1, 5, 3, nan}, {1, 5, 3, 15, 0, 1}},
      {"a first column of infinity", {HUGE_VAL, 5, 3, 2}, {0, 5, 3, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_ExtractAllg", {in(zkLONG, pictures), in(zkDOUBLE, {matrix(zkDOUBLE, 4, 1, c.coordinates)})},
                                  {out(zkLONG)}, Args{.manual = 1}.params());
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, objectWarning(1, "a"));
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(regionOf(r.outputs[0][0]), (std::vector<LONG>{c.block.xs, c.block.ys, c.block.width, c.block.height}));
    EXPECT_EQ(r.outputs[0][0].values, cut(pictures[0], c.block));
  }
}

// With the input checks off a later coordinate set may be short: that picture is taken whole.
TEST(RegionTest, AShortLaterCoordinateSetTakesThatPictureWhole) {
  InputChecksOff off;
  const auto r = feldrun().call(
      "_ExtractAllg", {in(zkLONG, {counting(zkLONG, 5, 5), counting(zkLONG, 5, 5)}),
                       in(zkLONG, {matrix(zkLONG, 4, 1, {1, 1, 2, 2}), matrix(zkLONG, 2, 1, {1, 1})})},
      {out(zkLONG)}, Args{.manual = 1}.params());
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(regionOf(r.outputs[0][0]), (std::vector<LONG>{1, 1, 2, 2}));
  EXPECT_EQ(regionOf(r.outputs[0][1]), (std::vector<LONG>{0, 0, 5, 5}));
}

TEST(RegionTest, ElementsAreConvertedWithoutClamping) {
  const Matrix values = matrix(zkDOUBLE, 6, 1, {255.9, 256.0, -1.0, 2.7, -2.7, 300.0});
  struct Case {
    zkType in, out;
    Matrix m;
    std::vector<double> expected;
  } cases[] = {
      {zkDOUBLE, zkBYTE, values, {255, 0, 255, 2, 254, 44}},
      {zkDOUBLE, zkLONG, values, {255, 256, -1, 2, -2, 300}},
      {zkLONG, zkBYTE, matrix(zkLONG, 3, 1, {300, -1, 255}), {44, 255, 255}},
      {zkBYTE, zkFLOAT, matrix(zkBYTE, 2, 1, {200, 7}), {200, 7}},
      {zkLONG, zkFLOAT, matrix(zkLONG, 1, 1, {16777217}), {16777216}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in) + " -> " + std::to_string(c.out));
    Matrix m = c.m;
    m.type = c.in;
    const auto r = feldrun().call("_ExtractAllg", {in(m), unconnectedIn(zkDOUBLE)}, {out(c.out)}, Args{}.params());
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values, c.expected);
  }
}

// The region items replace group 0 items 0 to 3 (a path text among them); the rest of the
// matrix's user data, and the stream's name and user data, pass unchanged.
TEST(RegionTest, RegionItemsReplaceTheFirstFourItemsAndTheRestPasses) {
  Matrix m = named(counting(zkBYTE, 6, 4), "bild");
  m.userdef[0][5].SetData("", zkLONG, nullptr, 1);
  *static_cast<LONG*>(m.userdef[0][5].data) = 77;
  const LONG five = 5;
  m.userdef[1].AddItem("k", zkLONG, &five, 1);
  m.path = "C:\\bilder\\b.bmp";
  InputPin pin = in(m);
  pin.streamName = "Strom";
  const LONG nine = 9;
  pin.streamUserdef[2].AddItem("s", zkLONG, &nine, 1);

  const auto r = feldrun().call("_ExtractAllg", {pin, unconnectedIn(zkDOUBLE)}, {out(zkBYTE)},
                                Args{.x = 1, .y = 2, .dx = 3, .dy = 2, .selx = 1, .sely = 1}.params());
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& o = r.outputs[0][0];
  EXPECT_EQ(longItems(o.userdef, 0, 0, 6), (std::vector<LONG>{1, 2, 3, 2, -999, 77}));
  EXPECT_EQ(o.path, "");
  EXPECT_EQ(longItems(o.userdef, 1, 0, 1), (std::vector<LONG>{5}));
  EXPECT_EQ(std::string(r.streams[0].name), "Strom");
  EXPECT_EQ(longItems(r.streams[0].userdef, 2, 0, 1), (std::vector<LONG>{9}));
}

TEST(RegionTest, AnEmptyStreamGivesAnEmptyStreamWithTheInputsName) {
  InputPin pin = in(zkDOUBLE, {});
  pin.streamName = "leer";
  const auto r = feldrun().call("_ExtractAllg", {pin, unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE)}, Args{}.params());
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(std::string(r.streams[0].name), "leer");
}

// A matrix name, however long and whatever it holds, is a plain argument of the warning, which
// the kernel bounds.
TEST(RegionTest, LongOrOddNamesStayInsideTheWarning) {
  const std::string name = "%s%n%d " + std::string(1100, 'n');
  const auto r = feldrun().call("_ExtractAllg", {in(named(counting(zkBYTE, 3, 1), name)), unconnectedIn(zkDOUBLE)},
                                {out(zkBYTE)}, Args{.x = 5, .dx = 1, .selx = 1}.params());
  EXPECT_EQ(r.error, "");
  EXPECT_LE(r.warning.size(), 1023u);
  EXPECT_EQ(r.warning.substr(0, 18), "Objekt 1 (%s%n%d n");
}

TEST(RegionTest, TypesAreAskedInPinOrderAndShortIsRefused) {
  const Matrix p = counting(zkBYTE, 2, 2);
  struct Case {
    zkType picture, roi, output;
    std::string error;
  } cases[] = {
      {zkSHORT, zkSHORT, zkSHORT, refusal("Input", 1)},
      {zkBYTE, zkSHORT, zkSHORT, refusal("Input", 2)},
      {zkBYTE, zkDOUBLE, zkSHORT, refusal("Output", 1)},
  };
  for (const Case& c : cases) {
    Matrix m = p;
    m.type = c.picture;
    const auto r = feldrun().call("_ExtractAllg", {in(m), unconnectedIn(c.roi)}, {out(c.output)}, Args{}.params());
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

TEST(RegionTest, TooFewParametersEndTheRunBeforeAnythingIsWritten) {
  std::vector<Param> params = Args{}.params();
  params.pop_back();
  const auto r = feldrun().call("_ExtractAllg", {in(counting(zkBYTE, 2, 2)), unconnectedIn(zkDOUBLE)}, {out(zkBYTE)}, params);
  EXPECT_EQ(r.error, procError("Parameter konnten nicht gelesen werden."));
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace feldrun::testing
