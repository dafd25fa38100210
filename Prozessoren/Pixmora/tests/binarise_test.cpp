// "Binarisation" and "BinAdapt": the bodies against naive references, the worked examples
// through the kernel.
#include "binarise.hpp"

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

TEST(BinariseBodyTest, MatchesTheReferenceForEveryTypePairAndLength) {
  std::mt19937 rng(3);
  forEachPair([&]<class TIn, class TOut>() {
    for (double threshold : {128.0, 127.9, -1.0, 300.0, 0.1}) {
      // The threshold in the input type: integer inputs truncate it and keep their low bits.
      double t = threshold;
      if constexpr (std::is_same_v<TIn, BYTE>) t = static_cast<double>(static_cast<int64_t>(threshold) & 0xff);
      if constexpr (std::is_same_v<TIn, LONG>) t = static_cast<double>(static_cast<int64_t>(threshold));
      checkRule<TIn, TOut>([&] { return BinRule<TIn, TOut>(256.0, -3.7, threshold); },
                           [&](TIn x) { return static_cast<double>(x) >= t ? refStore<TOut>(256.0) : refStore<TOut>(-3.7); },
                           rng);
    }
  });
}

TEST(BinariseTest, WorkedExamples) {
  struct Case {
    zkType inType, outType;
    std::vector<double> values;
    double above, below, threshold;
    std::vector<double> expected;
  } cases[] = {
      {zkBYTE, zkBYTE, {127, 128}, 255, 0, 128, {0, 255}},
      {zkBYTE, zkBYTE, {126, 127}, 255, 0, 127.9, {0, 255}},
      {zkBYTE, zkBYTE, {43, 44}, 1, 0, 300, {0, 1}},
      {zkBYTE, zkBYTE, {254, 255}, 1, 0, -1, {0, 1}},
      {zkFLOAT, zkDOUBLE, {0.1f, 0.2f}, 1, 0, 0.1, {1, 1}},  // 0.1f widened lies above 0.1
      {zkDOUBLE, zkDOUBLE, {0.09999, NAN}, 1, 2, 0.1, {2, 2}},
      {zkBYTE, zkBYTE, {0, 200}, 256, -1, 100, {255, 0}},
      {zkBYTE, zkLONG, {0, 200}, 3.7, -3.7, 100, {-3, 3}},
  };
  for (const Case& c : cases) {
    const auto r = pixmora().call("_BinImage", {in(matrix(c.inType, static_cast<int32_t>(c.values.size()), 1, c.values))},
                                  {out(c.outType)}, {par(c.above), par(c.below), par(c.threshold)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, c.expected) << "threshold " << c.threshold;
  }
}

TEST(BinariseTest, KeepsGeometryNamesAndUserDataAndHandlesAllPlanes) {
  Matrix a = matrix(zkFLOAT, 2, 1, {10, 200, 150, 3, 128, 127}, 3);
  a.name = "farbig";
  a.path = "C:\\bild.bmp";
  const auto r = pixmora().call("_BinImage", {in(zkFLOAT, {a, matrix(zkFLOAT, 1, 2, {1, 255})})}, {out(zkBYTE)},
                                {par(255.0), par(0.0), par(128.0)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 255, 255, 0, 255, 0}));
  EXPECT_EQ(r.outputs[0][0].planes, 3);
  EXPECT_EQ(r.outputs[0][0].name, "farbig");
  EXPECT_EQ(r.outputs[0][0].path, "C:\\bild.bmp");
  EXPECT_EQ(r.outputs[0][1].y, 2);
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 255}));
}

TEST(BinariseTest, AnEmptyStreamGivesAnEmptyOutputAndAMissingParameterFails) {
  auto r = pixmora().call("_BinImage", {in(zkBYTE, {})}, {out(zkBYTE)}, {par(255.0), par(0.0), par(128.0)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  r = pixmora().call("_BinImage", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkBYTE)}, {par(255.0), par(0.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
  r = pixmora().call("_BinImage", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkSHORT)}, {par(255.0), par(0.0), par(1.0)});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

// The adaptive rule written out pixel by pixel.
std::vector<double> adaptReference(const std::vector<double>& pixels, int ta, double& m, bool byteInput) {
  std::vector<double> out;
  for (double v : pixels) {
    const double t = m + 10;
    const double held = byteInput ? static_cast<double>(static_cast<int64_t>(t) & 0xff) : t;
    if (ta != 1 || v <= held) m = m + 0.1 * (v - m);
    out.push_back(v >= m + 10 ? 255 : 0);
  }
  return out;
}

TEST(BinAdaptBodyTest, MatchesTheReferenceAcrossRowsAndCarriesTheMean) {
  std::mt19937 rng(5);
  for (int ta : {0, 1, 7})
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {9, 1}, {1, 9}, {13, 5}}) {
      std::uniform_int_distribution<int> d(0, 255);
      std::vector<BYTE> pixels(static_cast<size_t>(w * h));
      for (auto& p : pixels) p = static_cast<BYTE>(d(rng));
      std::vector<BYTE> out(pixels.size());
      double m = kBinAdaptStart;
      const BinAdaptSettings s{255, 0, 10, 0.1, ta};
      binAdaptRows<BYTE, BYTE>({pixels.data(), w, w, h, 1}, {out.data(), w, w, h, 1}, s, m);
      double mr = kBinAdaptStart;
      const auto expected = adaptReference(std::vector<double>(pixels.begin(), pixels.end()), ta, mr, true);
      EXPECT_EQ(std::vector<double>(out.begin(), out.end()), expected) << "TA " << ta << ", " << w << "x" << h;
      EXPECT_EQ(m, mr);
    }
}

TEST(BinAdaptTest, WorkedExamples) {
  auto run = [](zkType type, const std::vector<Matrix>& images, LONG ta) {
    return pixmora().call("_BinAdaptThreshImage", {in(type, images)}, {out(zkBYTE)},
                          {par(255.0), par(0.0), par(10.0), par(0.1), par(ta)});
  };
  // Constant 128: the mean stays, every pixel lies under 138.
  auto r = run(zkBYTE, {matrix(zkBYTE, 4, 1, std::vector<double>(4, 128))}, 0);
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(4, 0));
  // Constant 200, type A: the first 18 pixels give 255, then the threshold passes 200.
  r = run(zkBYTE, {matrix(zkBYTE, 30, 1, std::vector<double>(30, 200))}, 0);
  std::vector<double> expected(30, 0);
  std::fill_n(expected.begin(), 18, 255);
  EXPECT_EQ(r.outputs[0][0].values, expected);
  // Type B: 200 exceeds the threshold 138, the mean never moves.
  r = run(zkBYTE, {matrix(zkBYTE, 30, 1, std::vector<double>(30, 200))}, 1);
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(30, 255));
  // The second image starts from the mean the first one left: 18 pixels of 200 leave it near
  // 190.27, so a second image of 199 gives 0 at once (it would give 255 from 128).
  r = run(zkBYTE, {matrix(zkBYTE, 18, 1, std::vector<double>(18, 200)), matrix(zkBYTE, 1, 1, {199})}, 0);
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0}));
  // A NaN pixel: type A poisons the mean (every later pixel gives below), type B ignores it.
  r = run(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {NAN, 250, 250})}, 0);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0}));
  r = run(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {NAN, 250, 250})}, 1);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 255, 255}));
}

// Pixels at both ends of the double range: the mean moves half way to each, 8.5e307, then
// -4.25e307, then 6.375e307, although -1.7e308 - 8.5e307 passes the largest double. The mean
// became -inf, then NaN, and every pixel from the third on gave "below".
TEST(BinAdaptTest, TheMeanFollowsPixelsAtBothEndsOfTheDoubleRange) {
  const auto r = pixmora().call("_BinAdaptThreshImage",
                                {in(matrix(zkDOUBLE, 4, 1, {1.7e308, -1.7e308, 1.7e308, -1.7e308}))}, {out(zkBYTE)},
                                {par(255.0), par(0.0), par(0.0), par(0.5), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 0, 255, 0}));
}

TEST(BinAdaptTest, TypeBWrapsAByteThresholdAboveTwoHundredFiftyFive) {
  // 128 + 130 = 258 is held as the byte 2: neither 50 nor 200 lies under it, the mean stays 128
  // and 200 stays under 258. Without the wrap the mean would jump to 50 and 200 would give 255.
  const auto r = pixmora().call("_BinAdaptThreshImage", {in(matrix(zkBYTE, 2, 1, {50, 200}))}, {out(zkBYTE)},
                                {par(255.0), par(0.0), par(130.0), par(1.0), par(LONG{1})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0}));
}

TEST(BinAdaptTest, RefusesImagesThatAreNotSinglePlaneAndEmptyStreams) {
  const std::string grey = "Prozessor-Fehler: Es werden Grauwertbilder (1 Planes) erwartet.";
  auto r = pixmora().call("_BinAdaptThreshImage", {in(matrix(zkBYTE, 1, 1, {1, 2, 3}, 3))}, {out(zkBYTE)},
                          {par(255.0), par(0.0), par(10.0), par(0.1), par(LONG{0})});
  EXPECT_EQ(r.error, grey);
  EXPECT_TRUE(r.outputs[0].empty());
  r = pixmora().call("_BinAdaptThreshImage", {in(zkBYTE, {})}, {out(zkBYTE)},
                     {par(255.0), par(0.0), par(10.0), par(0.1), par(LONG{0})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Am 1. Input-Pin liegen keine Matrizen an. Es werden Grauwertbilder (1 Planes) "
                     "erwartet.");
}

// A later matrix with several planes would have its first plane read with the wrong stride into
// an output of another geometry; it is refused like the first, after the earlier outputs.
TEST(BinAdaptTest, ALaterMultiPlaneMatrixIsRefusedAfterTheEarlierOutputs) {
  const auto r = pixmora().call("_BinAdaptThreshImage",
                                {in(zkBYTE, {matrix(zkBYTE, 1, 1, {200}), matrix(zkBYTE, 1, 1, {1, 2}, 2)})},
                                {out(zkBYTE)}, {par(255.0), par(0.0), par(10.0), par(0.1), par(LONG{0})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Es werden Grauwertbilder (1 Planes) erwartet.");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255}));
}

}  // namespace
}  // namespace pixmora::testing
