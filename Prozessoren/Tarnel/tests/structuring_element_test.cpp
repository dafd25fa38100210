// "Morphkernel": the grid cropped to the smallest centred odd square, through the export.
#include "structuring_element.hpp"

#include <limits>

#include "tarnel_testing.h"

namespace tarnel::testing {
namespace {

TEST(StructuringElementTest, TheGridIsCroppedToTheSmallestCentredOddSquare) {
  struct Case {
    const char* what;
    std::vector<int> set;  // indexes "kN" - 1
    int32_t side;
    std::vector<int> ones;  // indexes in the cropped square
  } cases[] = {
      {"nothing set", {}, 1, {}},
      {"the defaults: the centre", {24}, 1, {0}},
      {"a corner", {0}, 7, {0}},
      {"the middle of the top row is not moved down", {3}, 7, {3}},
      {"row 1 column 1 and the centre", {8, 24}, 5, {0, 12}},
      {"row 2 column 2 without the centre", {16}, 3, {0}},
      {"the 3 x 3 block", {16, 17, 18, 23, 24, 25, 30, 31, 32}, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"the right end of the centre row", {27}, 7, {27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = tarnel().call("_TarnelFkt", {}, {out(zkDOUBLE)}, grid(c.set));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    const Matrix& m = r.outputs[0][0];
    EXPECT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{c.side, c.side, 1}));
    std::vector<double> expected(static_cast<size_t>(c.side * c.side), 0.0);
    for (int i : c.ones) expected[static_cast<size_t>(i)] = 1.0;
    EXPECT_EQ(m.values, expected);
    EXPECT_EQ(m.name, "");
  }
}

TEST(StructuringElementTest, CellsKeepTheirLowEightBitsInEveryOutputType) {
  // 257 -> 1 (set), 256 -> 0 (unset, so the square stays 3 x 3), 2 stays 2.
  std::vector<Param> params = grid({24});
  params[16] = par(LONG{257});
  params[0] = par(LONG{256});
  params[18] = par(LONG{2});
  for (zkType type : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
    auto r = tarnel().call("_TarnelFkt", {}, {out(type)}, params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 0, 2, 0, 1, 0, 0, 0, 0})) << type;
  }
}

TEST(StructuringElementTest, ShortOutputAndMissingParametersFailWithoutOutput) {
  auto r = tarnel().call("_TarnelFkt", {}, {out(zkSHORT)}, grid({24}));
  EXPECT_EQ(r.error, refusal("Output", 1));
  EXPECT_TRUE(r.outputs[0].empty());
  std::vector<Param> short48 = grid({24});
  short48.pop_back();
  r = tarnel().call("_TarnelFkt", {}, {out(zkBYTE)}, short48);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
  EXPECT_TRUE(r.outputs[0].empty());
}

// A parameter stored with another numeric type is taken by its value, not by its bytes.
TEST(StructuringElementTest, AParameterOfAnotherNumericTypeCountsByItsValue) {
  std::vector<Param> params = grid({24});
  params[0] = par(1.9);  // truncated to 1
  params[1] = par(256.0);
  auto r = tarnel().call("_TarnelFkt", {}, {out(zkLONG)}, params);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].x, 7);
  EXPECT_EQ(r.outputs[0][0].values[0], 1);
  EXPECT_EQ(r.outputs[0][0].values[1], 0);
  // A NaN (as a double or as a single) was an unset cell in silence: refused, naming the cell,
  // for every output type, and nothing is written.
  for (const Param& nan : {par(std::numeric_limits<double>::quiet_NaN()), par(std::numeric_limits<float>::quiet_NaN())})
    for (zkType type : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
      SCOPED_TRACE(type);
      params[30] = nan;
      r = tarnel().call("_TarnelFkt", {}, {out(type)}, params);
      EXPECT_EQ(r.error, "Prozessor-Fehler: Der Parameter \"k31\" muss eine Zahl sein (angegeben: nan).");
      EXPECT_TRUE(r.outputs[0].empty());
    }
  // So are an infinity and a value beyond 64 bits, which the cell's store took as 0.
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<Param, const char*> unheld[] = {
      {par(inf), "muss eine endliche Zahl sein (angegeben: inf)"},
      {par(-std::numeric_limits<float>::infinity()), "muss eine endliche Zahl sein (angegeben: -inf)"},
      {par(1e19), "muss eine Zahl im 64-Bit-Bereich sein (angegeben: 1e+19)"},
  };
  for (const auto& [value, text] : unheld) {
    params[30] = value;
    r = tarnel().call("_TarnelFkt", {}, {out(zkBYTE)}, params);
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: Der Parameter \"k31\" ") + text + ".");
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

}  // namespace
}  // namespace tarnel::testing
