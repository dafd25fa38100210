// "Const Image" and "Lin. Farb Rampe": the ramp against a naive reference, the worked examples
// through the kernel.
#include "generate.hpp"

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

TEST(GenerateBodyTest, TheRampMatchesTheReferenceForEveryShape) {
  for (auto [w, h, planes] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {7, 1, 1}, {1, 7, 3}, {300, 5, 2}}) {
    for (auto [slope, offset] : std::vector<std::pair<double, double>>{{1, 0}, {0.5, 0}, {1, -1}, {-2.5, 3.7}}) {
      std::vector<float> out(static_cast<size_t>(w * h * planes));
      rampFill<float>({out.data(), static_cast<ptrdiff_t>(w) * planes, w, h, planes}, slope, offset);
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
          for (int p = 0; p < planes; ++p) {
            const double v = std::trunc(offset + slope * std::max(r, c));
            const float expected = static_cast<float>(static_cast<int64_t>(v) & 0xff);
            ASSERT_EQ(out[static_cast<size_t>((r * w + c) * planes + p)], expected)
                << w << "x" << h << " slope " << slope << " at " << r << "," << c;
          }
    }
  }
}

std::vector<Param> constParams(double scalar, LONG count, LONG x, LONG y, LONG planes) {
  return {par(scalar), par(count), par(x), par(y), par(planes)};
}

TEST(GenerateTest, ConstImageWorkedExamples) {
  auto r = pixmora().call("_ConstImage", {}, {out(zkBYTE)}, constParams(1, 1, 100, 100, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].name, "ConstImage 0");
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(10000, 1));
  struct Case {
    double scalar;
    zkType type;
    double expected;
  } cases[] = {{2.9, zkLONG, 2}, {2.9, zkBYTE, 2}, {2.9, zkFLOAT, 2.9f}, {-1, zkBYTE, 255}, {300.7, zkBYTE, 44}};
  for (const Case& c : cases) {
    r = pixmora().call("_ConstImage", {}, {out(c.type)}, constParams(c.scalar, 1, 2, 1, 3));
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(6, c.expected)) << c.scalar;
  }
  r = pixmora().call("_ConstImage", {}, {out(zkDOUBLE)}, constParams(5, 3, 1, 1, 1));
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][2].name, "ConstImage 2");
  r = pixmora().call("_ConstImage", {}, {out(zkDOUBLE)}, constParams(5, 0, 1, 1, 1));
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(GenerateTest, MoreThan16777216ValuesOr65536MatricesAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* function;
    LONG count, x, y, planes;
  } tooLarge[] = {{"_ConstImage", 2, 4096, 4096, 1},
                  {"_ConstImage", 65535, 100, 100, 1},
                  {"_ImagePlane", 1, 2147483647, 2147483647, 2147483647},
                  {"_ImagePlane", 1, 4097, 4096, 1}};
  for (const auto& c : tooLarge) {
    const std::vector<Param> params =
        std::string(c.function) == "_ConstImage"
            ? constParams(1, c.count, c.x, c.y, c.planes)
            : std::vector<Param>{par(1.0), par(0.0), par(c.count), par(c.x), par(c.y), par(c.planes)};
    auto r = pixmora().call(c.function, {}, {out(zkBYTE)}, params);
    const std::string planes = std::string(c.function) == "_ConstImage" ? "Plane" : "Planes";
    EXPECT_EQ(r.error, "Prozessor-Fehler: \"X\" * \"Y\" * \"" + planes +
                           "\" * \"MCount\" darf 16777216 nicht überschreiten (X = " + std::to_string(c.x) +
                           ", Y = " + std::to_string(c.y) + ", " + planes + " = " + std::to_string(c.planes) +
                           ", MCount = " + std::to_string(c.count) + ").")
        << c.function << " " << c.count;
    EXPECT_TRUE(r.outputs[0].empty());
  }
  for (LONG count : {65537, 16776962}) {
    auto r = pixmora().call("_ConstImage", {}, {out(zkBYTE)}, constParams(1, count, 1, 1, 1));
    EXPECT_EQ(r.error, procError("Der Parameter \"MCount\" hat den unzulässigen Wert " + std::to_string(count) +
                                 " (zulässig: 0 bis 65536)."));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = pixmora().call("_ConstImage", {}, {out(zkBYTE)}, constParams(7, 1, 4096, 4096, 1));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values.size(), 4096u * 4096u);
}

TEST(GenerateTest, RampWorkedExamples) {
  auto ramp = [](double slope, double offset, LONG x, LONG y, LONG planes, zkType type = zkBYTE) {
    auto r = pixmora().call("_ImagePlane", {}, {out(type)},
                            {par(slope), par(offset), par(LONG{1}), par(x), par(y), par(planes)});
    EXPECT_EQ(r.error, "");
    return r.outputs[0][0];
  };
  Matrix m = ramp(1, 0, 255, 255, 1);
  EXPECT_EQ(m.name, "Picture 0");
  EXPECT_EQ(m.values[0], 0);
  EXPECT_EQ(m.values[10 * 255 + 3], 10);
  EXPECT_EQ(m.values[254 * 255 + 254], 254);
  m = ramp(1, 0, 300, 1, 1);
  EXPECT_EQ(m.values[256], 0);
  EXPECT_EQ(m.values[299], 43);
  m = ramp(0.5, 0, 4, 1, 1);
  EXPECT_EQ(m.values, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(ramp(1, -1, 1, 1, 1).values, (std::vector<double>{255}));
  EXPECT_EQ(ramp(1, 0, 2, 1, 3, zkDOUBLE).values, (std::vector<double>{0, 0, 0, 1, 1, 1}));
}

TEST(GenerateTest, RefusesAShortOutputAndSizesBelowOne) {
  auto r = pixmora().call("_ConstImage", {}, {out(zkSHORT)}, constParams(1, 1, 1, 1, 1));
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = pixmora().call("_ImagePlane", {}, {out(zkSHORT)}, {});
  EXPECT_EQ(r.error, refusal("Output", 1));
  // The refusal states the sizes given.
  r = pixmora().call("_ConstImage", {}, {out(zkBYTE)}, constParams(1, 1, 0, 5, 1));
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein (X = 0, Y = 5, Plane = 1).");
  r = pixmora().call("_ImagePlane", {}, {out(zkBYTE)},
                     {par(1.0), par(0.0), par(LONG{1}), par(LONG{2}), par(LONG{2}), par(LONG{-2147483647 - 1})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein (X = 2, Y = 2, "
                     "Planes = -2147483648).");
}

// A negative count, as a workspace may hold one, makes no matrix, as the count 0 does; the run
// goes on and one warning names the value.
TEST(GenerateTest, ANegativeCountMakesNoMatrixWithAWarning) {
  for (const char* function : {"_ConstImage", "_ImagePlane"})
    for (LONG count : {-1, -2147483647 - 1}) {
      const std::vector<Param> params =
          std::string(function) == "_ConstImage"
              ? constParams(1, count, 2, 2, 1)
              : std::vector<Param>{par(1.0), par(0.0), par(count), par(LONG{2}), par(LONG{2}), par(LONG{1})};
      const auto r = pixmora().call(function, {}, {out(zkBYTE)}, params);
      EXPECT_EQ(r.returned, 1) << function;
      EXPECT_EQ(r.error, "") << function;
      EXPECT_EQ(r.warningCount, 1) << function;
      EXPECT_EQ(r.warning, "Der Parameter \"MCount\" hat den Wert " + std::to_string(count) +
                               ": Es wird kein Bild erzeugt.");
      EXPECT_TRUE(r.outputs[0].empty());
    }
}

// Two negative sizes multiply to a positive element count; the kernel, which tests only the
// product, would make a matrix of negative width.
TEST(GenerateTest, TwoNegativeSizesAreRefusedThoughTheirProductIsPositive) {
  const auto r = pixmora().call("_ConstImage", {}, {out(zkBYTE)}, constParams(1, 1, -2, -3, 1));
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein (X = -2, Y = -3, Plane = 1).");
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace pixmora::testing
