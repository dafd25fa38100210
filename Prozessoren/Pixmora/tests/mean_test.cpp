// "Mittelwert" and "Mittel Sigma": the bodies against naive references, the worked examples
// through the kernel.
#include "mean.hpp"

#include <algorithm>
#include <cmath>

#include "pixmora_testing.h"
#include "zkEveryTarget.h"

namespace pixmora::testing {
namespace {

// The reference sums: a 64-bit integer or a double, then the output's own truncation or rounding
// (a float output takes the double quotient rounded once).
template <class TIn, class TOut>
TOut meanRef(const std::vector<TIn>& in, size_t first, size_t step, size_t count, int64_t divisor) {
  if constexpr (std::is_integral_v<TOut>) {
    int64_t sum = 0;
    for (size_t j = 0; j < count; ++j) sum += static_cast<int64_t>(std::trunc(static_cast<double>(in[first + j * step])));
    return refStoreInt<TOut>(sum / divisor);
  } else {
    double sum = 0;
    for (size_t j = 0; j < count; ++j) sum += static_cast<double>(in[first + j * step]);
    return static_cast<TOut>(sum / static_cast<double>(divisor));
  }
}

TEST(MeanBodyTest, MeansOfRunsMatchTheReferenceForEveryTypePairAndShape) {
  std::mt19937 rng(23);
  forEachPair([&]<class TIn, class TOut>() {
    for (size_t pixels : {1u, 5u, 301u})
      for (size_t planes : {1u, 3u}) {
        // LONG elements up to INT32_MAX: the sums go beyond 32 bits.
        const std::vector<TIn> in = randomElements<TIn>(pixels * planes, rng);
        std::vector<TOut> out(planes);
        meanOfRuns(in.data(), in.size(), planes, out.data(), static_cast<int32_t>(pixels));
        for (size_t k = 0; k < planes; ++k)
          EXPECT_TRUE(same(out[k], (meanRef<TIn, TOut>(in, k, planes, pixels, static_cast<int64_t>(pixels)))))
              << pixels << "x" << planes << " plane " << k;
      }
  });
}

TEST(MeanBodyTest, MeanSigmaMatchesTheTwoPassReferenceForFloatingOutputs) {
  std::mt19937 rng(29);
  for (size_t pixels : {1u, 4u, 257u}) {
    const std::vector<float> in = randomElements<float>(pixels * 3, rng);
    std::vector<double> out(6);
    meanSigma(in.data(), pixels, 3, out.data());
    for (size_t k = 0; k < 3; ++k) {
      double sum = 0, squares = 0;
      for (size_t p = 0; p < pixels; ++p) sum += in[p * 3 + k];
      const double mean = sum / static_cast<double>(pixels);
      for (size_t p = 0; p < pixels; ++p) squares += (in[p * 3 + k] - mean) * (in[p * 3 + k] - mean);
      EXPECT_EQ(out[k], mean);
      EXPECT_EQ(out[3 + k], squares / static_cast<double>(pixels));
    }
  }
}

Result mean(LONG mode, const InputPin& input, zkType outType) {
  return pixmora().call("_MittelWert", {input}, {out(outType)}, {par(mode)});
}
Result sigma(const InputPin& input, zkType outType) { return pixmora().call("_MittelSigma", {input}, {out(outType)}); }

TEST(MeanTest, WorkedExamples) {
  EXPECT_EQ(mean(0, in(matrix(zkBYTE, 2, 1, {1, 2})), zkBYTE).outputs[0][0].values, (std::vector<double>{1}));
  EXPECT_EQ(mean(0, in(matrix(zkBYTE, 2, 1, {1, 2})), zkDOUBLE).outputs[0][0].values, (std::vector<double>{1.5}));
  EXPECT_EQ(mean(0, in(matrix(zkLONG, 2, 1, {-1, -2})), zkBYTE).outputs[0][0].values, (std::vector<double>{255}));
  EXPECT_EQ(mean(0, in(matrix(zkFLOAT, 2, 1, {2.7, 2.7})), zkLONG).outputs[0][0].values, (std::vector<double>{2}));
  EXPECT_EQ(mean(0, in(matrix(zkFLOAT, 2, 1, {2.5, 2.5})), zkDOUBLE).outputs[0][0].values, (std::vector<double>{2.5}));
  // A sum beyond 32 bits: the mean of two long elements of 2e9 is 2e9.
  EXPECT_EQ(mean(0, in(matrix(zkLONG, 2, 1, {2e9, 2e9})), zkLONG).outputs[0][0].values, (std::vector<double>{2e9}));
  // Mode 0 divides by all elements, planes included: 120 / 12.
  auto r = mean(0, in(matrix(zkBYTE, 2, 2, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 3)), zkLONG);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{10}));
  // Mode 1: one mean per plane, x = y = 1, planes 3, named like the input.
  Matrix colour = matrix(zkBYTE, 2, 2, {1, 10, 100, 2, 20, 200, 3, 30, 100, 6, 40, 0}, 3);
  colour.name = "farbig";
  r = mean(1, in(colour), zkDOUBLE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{3, 25, 100}));
  EXPECT_EQ(std::vector<int32_t>({r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes}),
            (std::vector<int32_t>{1, 1, 3}));
  EXPECT_EQ(r.outputs[0][0].name, "farbig");
}

// A float output sums in double: in single precision a 1000 x 1000 picture of 200 had the mean
// 197.37 and the deviation 6.9, and the mean image of a stream of 0.1 drifted from 0.1.
TEST(MeanTest, FloatOutputsOfABigPictureAndALongStreamHoldTheirMeans) {
  const Matrix big = matrix(zkBYTE, 1000, 1000, std::vector<double>(1000 * 1000, 200));
  for (LONG mode : {0, 1}) {
    const auto r = mean(mode, in(big), zkFLOAT);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{200})) << mode;
  }
  const auto r = sigma(in(big), zkFLOAT);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{200, 0}));
  std::vector<Matrix> stream(2000, matrix(zkFLOAT, 1, 1, {0.1}));
  const auto m = mean(2, in(zkFLOAT, stream), zkFLOAT);
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.outputs[0][0].values, (std::vector<double>{0.1f}));
}

// Integer sums beyond 32 bits: a white picture of 4000 x 3000 pixels (its byte sum 3.06e9 wrapped
// in 32 bits and gave the mean -1), long elements whose sum passes 2^31, and squared deviations of a
// high-contrast 512 x 512 picture (4.26e9 in all).
TEST(MeanBodyTest, IntegerMeansAndDeviationsDoNotWrapBeyondThirtyTwoBits) {
  const std::vector<BYTE> white(4000 * 3000, 255);
  LONG longMean = 0;
  BYTE byteMean = 0;
  meanOfRuns(white.data(), white.size(), 1, &longMean, static_cast<int32_t>(white.size()));
  meanOfRuns(white.data(), white.size(), 1, &byteMean, static_cast<int32_t>(white.size()));
  EXPECT_EQ(longMean, 255);
  EXPECT_EQ(byteMean, 255);
  MeanImage<BYTE, LONG> image(white.size());
  for (int i = 0; i < 2; ++i) image.add(white.data());
  std::vector<LONG> perElement(white.size());
  image.store(perElement.data(), 2);
  EXPECT_EQ(perElement.front(), 255);

  std::vector<BYTE> halves(512 * 512, 0);
  std::fill(halves.begin() + halves.size() / 2, halves.end(), BYTE{255});
  LONG sigma[2] = {};
  meanSigma(halves.data(), halves.size(), 1, sigma);
  EXPECT_EQ(sigma[0], 127);    // 255 / 2, truncated
  EXPECT_EQ(sigma[1], 16256);  // (127^2 + 128^2) / 2, truncated
  const std::vector<LONG> wide{2000000000, 2000000000, -2000000000, 2000000000};
  LONG wideSigma[2] = {};
  meanSigma(wide.data(), wide.size(), 1, wideSigma);
  EXPECT_EQ(wideSigma[0], 1000000000);
  // 3 * 1e18 + 9e18 over 4 pixels is 3e18; a long keeps its low 32 bits.
  EXPECT_EQ(wideSigma[1], static_cast<LONG>(static_cast<uint32_t>(uint64_t{3000000000000000000})));
}

TEST(MeanTest, TheMeanImageOfAStream) {
  Matrix a = matrix(zkBYTE, 2, 2, {1, 2, 3, 4});
  a.name = "erste";
  a.path = "C:\\a.bmp";
  auto r = mean(2, in(zkBYTE, {a, matrix(zkBYTE, 2, 2, {4, 5, 6, 7}), matrix(zkBYTE, 2, 2, {7, 8, 9, 10})}), zkFLOAT);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{4, 5, 6, 7}));
  EXPECT_EQ(r.outputs[0][0].name, "erste");
  EXPECT_EQ(r.outputs[0][0].path, "C:\\a.bmp");
  r = mean(2, in(matrix(zkDOUBLE, 2, 1, {1.5, 300.7})), zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 44}));
  // Matrices of different shape: the kernel's check refuses them before anything is written.
  r = mean(2, in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), matrix(zkBYTE, 2, 1, {1, 2})}), zkBYTE);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1.Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. "
            "(Fehlgeschlagen am 1. Input-Pin)");
}

// With the input checks off, a later matrix larger than the first would add beyond the sums and
// the output; every matrix is held against the first before anything is written.
TEST(MeanTest, WithChecksOffALargerLaterMatrixIsRefusedInsteadOfOverrunningTheSums) {
  InputChecksOff off;
  for (const Matrix& later : {matrix(zkBYTE, 3, 1, {1, 2, 3}), matrix(zkBYTE, 1, 1, {1, 2}, 2)}) {
    const auto r = mean(2, in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), later}), zkLONG);
    EXPECT_EQ(r.error, "Prozessor-Fehler: Die Matrix 1 ist anders dimensioniert als die erste Matrix.");
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

TEST(MeanTest, EmptyStreamsAnUnknownModeAndEmptyMatrices) {
  for (LONG mode : {0, 1, 2}) {
    const auto r = mean(mode, in(zkBYTE, {}), zkBYTE);
    EXPECT_EQ(r.returned, 1) << r.error;
    EXPECT_TRUE(r.outputs[0].empty());
  }
  // Another mode is refused by its value where a matrix asks for an output; an empty stream asks
  // for none and goes through, as it does in the modes 0 to 2.
  for (LONG mode : {3, -1, 65536, 2147483647}) {
    const auto refused = mean(mode, in(matrix(zkBYTE, 1, 1, {1})), zkBYTE);
    EXPECT_EQ(refused.error, procError("Der Parameter \"Mittelwerttyp\" hat den unzulässigen Wert " +
                                       std::to_string(mode) + " (zulässig: 0 bis 2)."));
    EXPECT_TRUE(refused.outputs[0].empty());
    const auto empty = mean(mode, in(zkBYTE, {}), zkBYTE);
    EXPECT_EQ(empty.returned, 1) << mode;
    EXPECT_EQ(empty.error, "") << mode;
    EXPECT_TRUE(empty.outputs[0].empty());
  }
  auto r = mean(1, in(matrix(zkBYTE, 1, 1, {1})), zkBYTE);
  EXPECT_EQ(r.error, "");
  r = pixmora().call("_MittelWert", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkBYTE)}, {par(1.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

// The exact sums of bytes on every instruction set, across the vector kernel's blocks and tails,
// all 255 included (the largest squares, where a 32-bit lane would overflow first).
TEST(MeanSigmaBodyTest, ByteSumsAreExactOnEveryTarget) {
  std::mt19937 rng(41);
  std::vector<std::vector<BYTE>> cases;
  for (size_t n : {0u, 1u, 31u, 64u, 65u, 1000u}) cases.push_back(randomElements<BYTE>(n, rng));
  cases.push_back(std::vector<BYTE>(4096 * 64 * 2 + 77, 255));
  cases.push_back(randomElements<BYTE>(4096 * 64 + 13, rng));
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    for (const auto& v : cases) {
      uint64_t sum = 0, squares = 0;
      for (BYTE x : v) sum += x, squares += static_cast<uint64_t>(x) * x;
      const ExactSums s = byteSums(v.data(), v.size());
      EXPECT_EQ(s.sum, sum) << v.size();
      EXPECT_EQ(s.squares, squares) << v.size();
    }
  });
}

// Of BYTE planes into double: the mean exactly as the sequential sum gives it, the mean squared
// deviation within one unit in the last place of a reference taken in long double from the plane's
// 256-bin histogram (256 terms: its own error is far below that unit). The cases: random bytes, a
// narrow spread around a large mean, a single outlier in a flat plane (a tiny deviation) and a
// flat plane (0 exactly), in one plane and in three.
TEST(MeanSigmaBodyTest, ByteDeviationIsWithinOneUnitOfTheExactValue) {
  std::mt19937 rng(43);
  const size_t pixels = 1 << 20;
  std::vector<std::vector<BYTE>> planesOf;
  planesOf.push_back(randomElements<BYTE>(pixels, rng));
  std::vector<BYTE> narrow(pixels);
  for (size_t p = 0; p < pixels; ++p) narrow[p] = static_cast<BYTE>(250 + rng() % 3);
  planesOf.push_back(narrow);
  std::vector<BYTE> outlier(pixels, 200);
  outlier[pixels / 3] = 17;
  planesOf.push_back(outlier);
  planesOf.push_back(std::vector<BYTE>(pixels, 77));
  auto check = [&](const std::vector<BYTE>& in, size_t planes) {
    const size_t n = in.size() / planes;
    std::vector<double> out(2 * planes);
    meanSigma(in.data(), n, planes, out.data());
    for (size_t k = 0; k < planes; ++k) {
      std::vector<uint64_t> histogram(256);
      double sum = 0;
      for (size_t p = 0; p < n; ++p) ++histogram[in[p * planes + k]], sum += in[p * planes + k];
      EXPECT_EQ(out[k], sum / static_cast<double>(n));
      long double total = 0, deviations = 0;
      for (int v = 0; v < 256; ++v) total += static_cast<long double>(histogram[v]) * v;
      const long double mean = total / n;
      for (int v = 0; v < 256; ++v) deviations += histogram[v] * (v - mean) * (v - mean);
      const long double exact = deviations / n;
      const double unit = exact == 0 ? 0.0 : std::nextafter(static_cast<double>(exact), INFINITY) - static_cast<double>(exact);
      EXPECT_LE(std::fabs(static_cast<long double>(out[planes + k]) - exact), unit) << planes << " planes, plane " << k;
    }
  };
  for (const auto& plane : planesOf) check(plane, 1);
  std::vector<BYTE> three(3 * pixels);
  for (size_t p = 0; p < pixels; ++p)
    for (size_t k = 0; k < 3; ++k) three[3 * p + k] = planesOf[k][p];
  check(three, 3);
}

TEST(MeanSigmaTest, WorkedExamples) {
  auto r = sigma(in(matrix(zkBYTE, 2, 1, {0, 4})), zkDOUBLE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, 4}));
  EXPECT_EQ(std::vector<int32_t>({r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes}),
            (std::vector<int32_t>{2, 1, 1}));
  r = sigma(in(matrix(zkBYTE, 2, 1, {0, 10, 100, 2, 10, 200}, 3)), zkDOUBLE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 10, 150, 1, 0, 2500}));
  r = sigma(in(matrix(zkBYTE, 16, 16, std::vector<double>(256, 200))), zkBYTE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{200, 0}));
  r = sigma(in(matrix(zkFLOAT, 2, 1, {0.5, 1.5})), zkLONG);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 1}));
  r = sigma(in(matrix(zkFLOAT, 2, 1, {0.5, 1.5})), zkDOUBLE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 0.25}));
  Matrix b = matrix(zkBYTE, 1, 1, {9});
  b.name = "zweite";
  r = sigma(in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), b, matrix(zkBYTE, 3, 1, {1, 2, 3})}), zkDOUBLE);
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][1].name, "zweite");
  EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{2, 2.0 / 3.0}));
  r = sigma(in(zkBYTE, {}), zkDOUBLE);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1. Input-Pin liegen keine Matrizen an. Es werden Matrizen (Vektoren) erwartet (x>0, "
            "y>0, Planes>0).");
}

// A later matrix with more planes than the first would write past the output's 2 * planes
// elements; it is refused before its output is made.
TEST(MeanSigmaTest, ALaterMatrixWithMorePlanesIsRefusedInsteadOfOverrunningTheOutput) {
  const auto r = sigma(in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), matrix(zkBYTE, 1, 1, {1, 2, 3}, 3)}), zkDOUBLE);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Matrix 1 hat 3 Planes, die erste Matrix 1.");
  EXPECT_EQ(r.outputs[0].size(), 1u);
}

}  // namespace
// Double elements whose double sum passes the double range while their mean does not: the sums
// were infinite, the means inf and the deviations NaN or inf. Two elements of 1.7e308 have the
// mean 1.7e308; four of +-1e154 the mean squared deviation 1e308.
TEST(MeanTest, SumsBeyondTheDoubleRangeGiveTheirMeans) {
  const Matrix far = matrix(zkDOUBLE, 2, 1, {1.7e308, 1.7e308});
  for (LONG mode : {0, 1}) {
    const auto r = mean(mode, in(far), zkDOUBLE);
    ASSERT_EQ(r.error, "") << mode;
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1.7e308})) << mode;
  }
  auto r = mean(2, in(zkDOUBLE, {far, far}), zkDOUBLE);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1.7e308, 1.7e308}));
  r = pixmora().call("_MittelSigma", {in(far)}, {out(zkDOUBLE)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1.7e308, 0}));
  r = pixmora().call("_MittelSigma", {in(matrix(zkDOUBLE, 4, 1, {-1e154, 1e154, -1e154, 1e154}))}, {out(zkDOUBLE)});
  ASSERT_EQ(r.outputs[0][0].values.size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values[0], 0);
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[1], 1e308);
}

}  // namespace pixmora::testing
