// "RGB to grey" and "Grey to RGB": the bodies against the rule written out, the hand-checked grey
// values, and the exports through the kernel.
#include "grey.hpp"

#include "vidrel_testing.h"
#include "zkEveryTarget.h"

namespace vidrel::testing {
namespace {

TEST(GreyBodyTest, MatchesTheRuleForEveryTypePairSizeAndPlaneCount) {
  forEachType([](auto inTag) {
    forEachType([](auto outTag) {
      using TIn = zk::TypeOf<decltype(inTag)>;
      using TOut = zk::TypeOf<decltype(outTag)>;
      for (Size s : kSizes)
        for (int32_t planes : {1, 3, 4}) {
          SCOPED_TRACE(std::to_string(zkTypeOf<TIn>) + "->" + std::to_string(zkTypeOf<TOut>) + " " + std::to_string(s.x) +
                       "x" + std::to_string(s.y) + "x" + std::to_string(planes));
          const size_t n = static_cast<size_t>(s.x) * s.y;
          const auto in = pattern<TIn>(n * planes, planes + s.y);
          std::vector<TOut> grey(n), colour(3 * n);
          rgbToGrey(in.data(), planes, n, grey.data());
          for (size_t j = 0; j < n; ++j) {
            const double r = in[j * planes], g = in[j * planes + 1 % planes], b = in[j * planes + 2 % planes];
            EXPECT_EQ(grey[j], zk::convert<TOut>(planes == 3 ? (0.3 * r + 0.11 * b) + 0.59 * g : r)) << j;
          }
          if (planes == 4) continue;
          greyToRgb(in.data(), planes, n, colour.data());
          for (size_t e = 0; e < 3 * n; ++e) EXPECT_EQ(colour[e], zk::convert<TOut>(in[planes == 3 ? e : e / 3])) << e;
        }
    });
  });
}

TEST(GreyBodyTest, ThirteenGreyBytesLoseOneThroughTheRoundingOfTheWeights) {
  std::vector<BYTE> in, out(256);
  for (int v = 0; v < 256; ++v) in.insert(in.end(), {BYTE(v), BYTE(v), BYTE(v)});
  rgbToGrey(in.data(), 3, 256, out.data());
  std::vector<int> losing;
  for (int v = 0; v < 256; ++v) {
    if (out[v] == v) continue;
    losing.push_back(v);
    EXPECT_EQ(out[v], v - 1);
  }
  EXPECT_EQ(losing, (std::vector<int>{57, 59, 63, 114, 118, 119, 126, 228, 236, 237, 238, 252, 253}));
}

// Every one of the 2^24 byte colours, 65536 pixels per red value: the vector road of BYTE to
// BYTE gives the double formula's bytes on every instruction set.
TEST(GreyBodyTest, EveryByteColourGivesTheDoubleFormulasByteOnEveryTarget) {
  constexpr size_t kPixels = 65536;
  std::vector<BYTE> rgb(3 * kPixels), expect(kPixels), grey(kPixels);
  for (int red = 0; red < 256; ++red) {
    for (size_t j = 0; j < kPixels; ++j) {
      const double r = red, g = static_cast<double>(j >> 8), b = static_cast<double>(j & 255);
      rgb[3 * j] = static_cast<BYTE>(red), rgb[3 * j + 1] = static_cast<BYTE>(j >> 8), rgb[3 * j + 2] = static_cast<BYTE>(j);
      expect[j] = zk::convert<BYTE>((0.3 * r + 0.11 * b) + 0.59 * g);
    }
    zk::testing::forEachTarget([&](const char* target) {
      rgbToGrey(rgb.data(), 3, kPixels, grey.data());
      if (grey == expect) return;
      const size_t j = static_cast<size_t>(std::mismatch(grey.begin(), grey.end(), expect.begin()).first - grey.begin());
      ADD_FAILURE() << target << ": colour " << red << " " << (j >> 8) << " " << (j & 255);
    });
    if (HasFailure()) return;
  }
}

TEST(GreyTest, ConvertsColourPixelsAndWarnsOncePerMatrixOfOtherPlanes) {
  Matrix colour = matrix(zkBYTE, 3, 1, {100, 150, 200, 255, 0, 0, 0, 255, 0}, 3);
  colour.name = "farbe";
  for (const char* name : {"_RGB2Grey", "_ConvertToGrey"}) {
    auto r = vidrel().call(name, {in(colour)}, {out(zkDOUBLE)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{140.5, 76.5, 150.45}));
    EXPECT_EQ(r.outputs[0][0].name, "farbe");
  }
  auto r = vidrel().call("_RGB2Grey", {in(colour)}, {out(zkLONG)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{140, 76, 150}));

  const Matrix four = matrix(zkDOUBLE, 2, 1, {-1.5, 9, 9, 9, 300.7, 9, 9, 9}, 4);
  r = vidrel().call("_RGB2Grey", {in(zkDOUBLE, {four, four, four})}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{255, 44}));
  EXPECT_EQ(r.warningCount, 3);
  EXPECT_EQ(r.warning.substr(0, 38), "Es wird nur der erste Plan ausgegeben.");
}

TEST(GreyTest, SizeAndPlaneFailuresKeepTheEarlierMatrices) {
  const Matrix grey = matrix(zkDOUBLE, 1, 1, {3.7});
  auto e = runWithEmptyMatrix("_RGB2Grey", {in(grey)}, {out(zkBYTE)}, {}, 1);
  EXPECT_EQ(e.error, error("Keine Daten vorhanden oder Größenangabe nicht korrekt (x=0, y=0)."));
  EXPECT_EQ(e.outputCounts, std::vector<int32_t>{1});
  e = runWithEmptyMatrix("_Grey2RGB", {in(grey)}, {out(zkBYTE)}, {}, 1);
  EXPECT_EQ(e.error, error("Keine Daten vorhanden oder Größenangabe nicht korrekt (x=0, y=0)."));

  auto r = vidrel().call("_Grey2RGB", {in(zkDOUBLE, {grey, matrix(zkDOUBLE, 1, 1, {1, 2}, 2)})}, {out(zkLONG)});
  EXPECT_EQ(r.error, error("Es können nur ein- oder dreibandige Daten verarbeitet werden."));
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{3, 3, 3}));
  EXPECT_EQ(r.outputs[0][0].planes, 3);
  r = vidrel().call("_Grey2RGB", {in(matrix(zkLONG, 1, 1, {1}))}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = vidrel().call("_RGB2Grey", {in(zkDOUBLE, {})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace vidrel::testing
