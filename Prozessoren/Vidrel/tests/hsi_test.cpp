// "RGB to HSI" and "RGB to HSI(3)": the hand-checked pixel tables with their wrap rules, mixed
// output types, connected outputs only, and the failures through the kernel.
#include "hsi.hpp"

#include <cmath>
#include <cstring>

#include "vidrel_testing.h"
#include "zkEveryTarget.h"

namespace vidrel::testing {
namespace {

// One HSI image of these pixels through "RGB to HSI", in the given output type.
std::vector<double> combined(zkType inType, zkType outType, const std::vector<double>& rgb) {
  auto r = vidrel().call("_RGB2HSI", {in(matrix(inType, static_cast<int32_t>(rgb.size() / 3), 1, rgb, 3))}, {out(outType)});
  EXPECT_EQ(r.error, "");
  return r.outputs[0].empty() ? std::vector<double>{} : r.outputs[0][0].values;
}

// Hue, saturation and intensity planes of "RGB to HSI(3)" for these pixels and output types.
std::vector<std::vector<double>> split(zkType inType, std::vector<OutputPin> outs, const std::vector<double>& rgb) {
  auto r = vidrel().call("_RGB2HSI_Splitt", {in(matrix(inType, static_cast<int32_t>(rgb.size() / 3), 1, rgb, 3))}, outs);
  EXPECT_EQ(r.error, "");
  std::vector<std::vector<double>> planes;
  for (const auto& stream : r.outputs) planes.push_back(stream.empty() ? std::vector<double>{} : stream[0].values);
  return planes;
}

const std::vector<double> kPixels = {255, 0, 0, 0, 255, 0,   0,   0,  255, 255, 255, 0,  0, 255,
                                     255, 255, 0, 255, 200, 100, 50, 0, 0, 0, 77, 77, 77};

TEST(HsiTest, ByteColourTableInEveryOutputTypeWithItsWrapRule) {
  const std::vector<double> hueLong = {0, 85, 170, 42, 127, 213, 13, 63, 63};
  const std::vector<double> hueByte = {0, 85, 170, 42, 127, 214, 13, 63, 63};
  const std::vector<double> hueDouble = {0, 85, 170, 42.5, 127.5, 212.5, 13.5338454568656, 63.75, 63.75};
  const std::vector<double> saturation = {255, 255, 255, 255, 255, 255, 132.287566, 0, 0};
  const std::vector<double> intensity = {85, 85, 85, 170, 170, 170, 116, 0, 77};
  const auto d = combined(zkBYTE, zkDOUBLE, kPixels);
  const auto l = combined(zkBYTE, zkLONG, kPixels);
  const auto b = combined(zkBYTE, zkBYTE, kPixels);
  ASSERT_EQ(d.size(), 27u);
  for (size_t j = 0; j < 9; ++j) {
    EXPECT_NEAR(d[3 * j], hueDouble[j], 1e-6) << j;
    EXPECT_NEAR(d[3 * j + 1], saturation[j], 1e-6) << j;
    EXPECT_EQ(d[3 * j + 2], intensity[j]) << j;
    EXPECT_EQ(l[3 * j], hueLong[j]) << j;
    EXPECT_EQ(b[3 * j], hueByte[j]) << j;
    EXPECT_EQ(l[3 * j + 1], std::trunc(saturation[j])) << j;
    EXPECT_EQ(b[3 * j + 2], intensity[j]) << j;
  }
  EXPECT_GE(d[0], 0.0);  // pure red stays near 0, never near 255
  EXPECT_LT(d[0], 1e-14);
  // Float and double inputs keep the fraction of the intensity.
  EXPECT_NEAR(combined(zkFLOAT, zkDOUBLE, {200, 100, 50})[2], 116.66666666666667, 1e-12);
  EXPECT_EQ(combined(zkLONG, zkDOUBLE, {200, 100, 50})[2], 116);
}

TEST(HsiTest, SmallNegativeRawHuesWrapOnlyInFloatingOutputs) {
  HsiPixel<HsiCombinedRule, double> px;
  px.set(255, 0, 1);
  const double h = px.hue();
  EXPECT_LT(h, -0.1);
  EXPECT_GT(h, -0.2);
  EXPECT_EQ((storeHue<double, false>(h)), h + 255);
  EXPECT_EQ((storeHue<float, false>(h)), static_cast<float>(h) + 255.0f);
  EXPECT_EQ((storeHue<LONG, false>(h)), 0);
  EXPECT_EQ((storeHue<BYTE, true>(h)), 0);
  EXPECT_EQ((storeHue<double, false>(-1e-8)), -1e-8);  // above the wrap threshold
  EXPECT_EQ((storeHue<BYTE, false>(-42.5)), 214);
  EXPECT_EQ((storeHue<BYTE, true>(-42.5)), 213);
}

TEST(HsiSplitTest, ByteInputGivesEachOutputItsOwnTypeAndWrapsByteHuesLikeLong) {
  const std::vector<double> rgb = {255, 0, 255, 255, 0, 1, 255, 255, 0, 100, 50, 0, 1, 0, 0};
  auto planes = split(zkBYTE, {out(zkBYTE), out(zkFLOAT), out(zkLONG)}, rgb);
  EXPECT_EQ(planes[0], (std::vector<double>{213, 0, 42, 21, 0}));
  EXPECT_EQ(planes[1][3], static_cast<double>(static_cast<float>(std::sqrt(7500.0))));
  EXPECT_EQ(planes[2], (std::vector<double>{170, 85, 170, 50, 0}));
  planes = split(zkBYTE, {out(zkFLOAT), out(zkLONG), out(zkDOUBLE)}, rgb);
  EXPECT_NEAR(planes[0][0], 212.5, 1e-5);
  EXPECT_NEAR(planes[0][1], 254.86, 0.01);
  EXPECT_EQ(planes[1], (std::vector<double>{255, 254, 255, 86, 1}));
}

TEST(HsiSplitTest, FloatingAndLongInputsFollowTheCombinedConversion) {
  auto planes = split(zkDOUBLE, {out(zkDOUBLE), out(zkDOUBLE), out(zkDOUBLE)}, {200, 0, 100, 1, 1, 2});
  EXPECT_NEAR(planes[0][0], 233.75, 1e-9);
  EXPECT_DOUBLE_EQ(planes[1][0], std::sqrt(30000.0));
  EXPECT_EQ(planes[2], (std::vector<double>{100, 4.0 / 3.0}));
  planes = split(zkDOUBLE, {out(zkLONG), out(zkBYTE), out(zkBYTE)}, {200, 0, 100});
  EXPECT_EQ(planes[0], std::vector<double>{234});
  EXPECT_EQ(planes[1], std::vector<double>{173});
  EXPECT_EQ(split(zkDOUBLE, {out(zkBYTE), out(zkBYTE), out(zkBYTE)}, {200, 0, 100})[0], std::vector<double>{235});
  EXPECT_EQ(split(zkLONG, {out(zkDOUBLE), out(zkDOUBLE), out(zkDOUBLE)}, {1, 1, 2})[2], std::vector<double>{1});
}

// Regression: the floating radicand of grey pixels such as (0.7, 0.7, 0.7) and (3.3, 3.3, 3.3)
// rounds to slightly below zero, and their saturation came out NaN in floating outputs (0 in
// integer ones).
TEST(HsiTest, GreyFloatingPixelsHaveSaturationZeroInEveryOutputType) {
  const std::vector<double> grey = {0.7, 0.7, 0.7, 3.3, 3.3, 3.3};
  for (zkType outType : {zkDOUBLE, zkFLOAT, zkLONG}) {
    SCOPED_TRACE(outType);
    const auto hsi = combined(zkDOUBLE, outType, grey);
    ASSERT_EQ(hsi.size(), 6u);
    EXPECT_EQ(hsi[1], 0.0);
    EXPECT_EQ(hsi[4], 0.0);
    const auto planes = split(zkDOUBLE, {out(zkDOUBLE), out(outType), out(zkDOUBLE)}, grey);
    EXPECT_EQ(planes[1], (std::vector<double>{0, 0}));
  }
}

TEST(HsiSplitTest, ComputesOnlyConnectedOutputsAndReadsNothingWithoutAny) {
  auto r = vidrel().call("_RGB2HSI_Splitt", {in(matrix(zkBYTE, 2, 1, {10, 20, 30, 40, 50, 60}, 3))},
                         {unconnectedOut(zkDOUBLE), out(zkBYTE), unconnectedOut(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[1].size(), 1u);
  EXPECT_EQ(r.outputs[1][0].planes, 1);
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{17, 17}));  // sqrt(300)
  r = vidrel().call("_RGB2HSI_Splitt", {in(matrix(zkBYTE, 1, 1, {1}))},
                    {unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
  r = vidrel().call("_RGB2HSI_Splitt", {in(matrix(zkDOUBLE, 1, 1, {1, 2, 3}, 3))}, {out(zkLONG), out(zkLONG), out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Output", 3));
}

TEST(HsiSplitTest, AFailingMatrixIsReportedAsAnErrorAndEarlierOutputsStay) {
  const Matrix colour = matrix(zkBYTE, 1, 1, {1, 2, 3}, 3);
  auto r = vidrel().call("_RGB2HSI_Splitt", {in(zkBYTE, {colour, matrix(zkBYTE, 1, 1, {1}), colour})},
                         {out(zkBYTE), unconnectedOut(zkDOUBLE), out(zkLONG)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Es liegen keine RGB - Bilder an (Planes = 3)."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[2].size(), 1u);
  const auto e = runWithEmptyMatrix("_RGB2HSI_Splitt", {in(colour)}, {out(zkBYTE), out(zkBYTE), unconnectedOut(zkBYTE)}, {}, 1);
  EXPECT_EQ(e.error, error("Es werden Matrizen (Vektoren) erwartet (x>0, y>0, Planes>0)."));
  EXPECT_EQ(e.outputCounts, (std::vector<int32_t>{1, 1, -1}));
}

TEST(HsiTest, EveryMatrixMustBeAColourImage) {
  const Matrix colour = matrix(zkBYTE, 1, 1, {1, 2, 3}, 3);
  auto r = vidrel().call("_RGB2HSI", {in(zkBYTE, {colour, matrix(zkBYTE, 3, 1, {1, 2, 3})})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, error("Es werden Bilder im RGB-Format erwartet (x>0, y>0, Plane=3)."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
  r = vidrel().call("_RGB2HSI", {in(zkBYTE, {})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, error("Es werden Bilder im RGB-Format erwartet (x>0, y>0, Plane=3)."));
  const auto e = runWithEmptyMatrix("_RGB2HSI", {in(colour)}, {out(zkBYTE)}, {}, 1);
  EXPECT_EQ(e.error, error("Es werden Bilder im RGB-Format erwartet (x>0, y>0)."));
  EXPECT_EQ(e.outputCounts, std::vector<int32_t>{1});
}

TEST(HsiTest, LongInputsBeyondTheSixteenBitRangeDoNotOverflow) {
  const std::vector<double> rgb = {2e9, -2e9, 0, 2147483647, 2147483647, 2147483647};
  for (const auto& hsi : {combined(zkLONG, zkDOUBLE, rgb), [&] {
                            auto p = split(zkLONG, {out(zkDOUBLE), out(zkDOUBLE), out(zkDOUBLE)}, rgb);
                            return std::vector<double>{p[0][0], p[1][0], p[2][0], p[0][1], p[1][1], p[2][1]};
                          }()}) {
    EXPECT_NEAR(hsi[0], 233.75, 1e-9);  // raw -21.25, wrapped
    EXPECT_DOUBLE_EQ(hsi[1], std::sqrt(12e18));
    EXPECT_EQ(hsi[2], 0);
    EXPECT_EQ(hsi[3], 63.75);
    EXPECT_EQ(hsi[4], 0);
    EXPECT_EQ(hsi[5], 2147483647);
  }
}

// Every one of the 2^24 byte colours, in planes of 65536 pixels (one red value each): the vector
// road of BYTE pixels to BYTE planes gives the scalar formula's bytes on every instruction set,
// for the combined output (hue bytes never wrapped) and the three outputs (hue bytes wrapped),
// with the hues computed and looked up in the hue tables, whose every entry a colour reaches.
TEST(HsiBodyTest, EveryByteColourGivesTheScalarFormulasBytesOnEveryTarget) {
  constexpr size_t kPixels = 65536;
  std::vector<BYTE> rgb(3 * kPixels), expectCombined(3 * kPixels), combinedOut(3 * kPixels);
  std::vector<BYTE> expectH(kPixels), expectS(kPixels), expectI(kPixels), h(kPixels), s(kPixels), i(kPixels);
  HsiPixel<HsiCombinedRule, BYTE> px;
  for (int red = 0; red < 256; ++red) {
    for (size_t j = 0; j < kPixels; ++j) {
      BYTE* p = &rgb[3 * j];
      p[0] = static_cast<BYTE>(red), p[1] = static_cast<BYTE>(j >> 8), p[2] = static_cast<BYTE>(j);
      px.set(p[0], p[1], p[2]);
      const double hue = px.hue();
      expectCombined[3 * j] = storeHue<BYTE, false>(hue);
      expectH[j] = storeHue<BYTE, true>(hue);
      expectS[j] = expectCombined[3 * j + 1] = zk::convert<BYTE>(px.saturation());
      expectI[j] = expectCombined[3 * j + 2] = zk::convert<BYTE>(px.intensity());
    }
    zk::testing::forEachTarget([&](const char* target) {
      for (bool tables : {false, true}) {
        hsiPixels<HsiCombinedRule>(rgb.data(), kPixels, combinedOut.data(), combinedOut.data() + 1,
                                   combinedOut.data() + 2, 3, tables ? hueTable<false>() : nullptr);
        hsiPixels<HsiSplitRule<BYTE>>(rgb.data(), kPixels, h.data(), s.data(), i.data(), 1,
                                      tables ? hueTable<true>() : nullptr);
        const bool same = combinedOut == expectCombined && h == expectH && s == expectS && i == expectI;
        if (!same) {
          for (size_t j = 0; j < kPixels; ++j)
            if (std::memcmp(&combinedOut[3 * j], &expectCombined[3 * j], 3) != 0 || h[j] != expectH[j] ||
                s[j] != expectS[j] || i[j] != expectI[j]) {
              ADD_FAILURE() << target << (tables ? " with the hue tables" : "") << ": colour " << red << " "
                            << (j >> 8) << " " << (j & 255);
              break;
            }
        }
      }
    });
    if (HasFailure()) return;
  }
  // A skipped output stays untouched.
  std::vector<BYTE> untouched(kPixels, 7);
  hsiPixels<HsiSplitRule<BYTE>>(rgb.data(), kPixels, static_cast<BYTE*>(nullptr), untouched.data(),
                                static_cast<BYTE*>(nullptr), 1);
  EXPECT_EQ(untouched, expectS);
}

}  // namespace
}  // namespace vidrel::testing
