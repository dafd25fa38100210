// "Histogramm": the body against a naive reference, and the export through the kernel.
#include "histogram.hpp"

#include <cmath>

#include "vidrel_testing.h"

namespace vidrel::testing {
namespace {

// The rule written out: plane by plane, truncate, clamp into 0..255, shift into the bin, count in
// double; cumulate; divide.
template <class TIn>
std::vector<double> reference(const std::vector<TIn>& in, Size s, int32_t planes, int32_t bits, bool cumulative,
                              bool norm) {
  const int32_t bins = 1 << bits;
  std::vector<double> out(static_cast<size_t>(bins) * planes);
  for (int32_t k = 0; k < planes; ++k) {
    std::vector<double> counter(256, 0.0);
    for (size_t j = 0; j < static_cast<size_t>(s.x) * s.y; ++j) {
      double v = std::trunc(static_cast<double>(in[j * planes + k]));
      v = v < 0 ? 0 : (v > 255 ? 255 : v);
      counter[static_cast<int>(v) >> (8 - bits)] += 1.0;
    }
    for (int32_t b = 1; cumulative && b < bins; ++b) counter[b] += counter[b - 1];
    for (int32_t b = 0; b < bins; ++b) out[b * planes + k] = counter[b] / (norm ? double(s.x) * s.y : 1.0);
  }
  return out;
}

TEST(HistogramBodyTest, MatchesTheReferenceForEveryTypeSizeAndSetting) {
  forEachType([](auto tag) {
    using T = zk::TypeOf<decltype(tag)>;
    for (Size s : kSizes)
      for (int32_t planes : {1, 3})
        for (int32_t bits : {0, 1, 5, 8})
          for (bool cumulative : {false, true})
            for (bool norm : {false, true}) {
              SCOPED_TRACE(std::to_string(zkTypeOf<T>) + " " + std::to_string(s.x) + "x" + std::to_string(s.y) + "x" +
                           std::to_string(planes) + " bits " + std::to_string(bits) + (cumulative ? " cum" : "") +
                           (norm ? " norm" : ""));
              const auto in = pattern<T>(static_cast<size_t>(s.x) * s.y * planes, s.x + 7 * planes);
              HistogramCounts counts;
              counts.count(view(in, s, planes));
              std::vector<double> out(static_cast<size_t>(1 << bits) * planes);
              counts.store(bits, cumulative, norm ? double(s.x) * s.y : 1.0, out.data());
              EXPECT_EQ(out, reference(in, s, planes, bits, cumulative, norm));
            }
  });
}

TEST(HistogramBodyTest, ClampsTruncatesAndReportsTheLargestBinBeforeDivision) {
  const std::vector<double> in = {0.9, -0.9, 255.7, 300, -5, 128, 127.9, NAN};
  HistogramCounts counts;
  counts.count(view(in, {8, 1}, 1));
  std::vector<double> two(2);
  EXPECT_EQ(counts.store(1, false, 1.0, two.data()), 5.0);
  EXPECT_EQ(two, (std::vector<double>{5, 3}));  // 0.9, -0.9, -5, 127.9, NaN | 255.7, 300, 128
  std::vector<BYTE> cumulated(2);
  EXPECT_EQ(counts.store(1, true, 8.0, cumulated.data()), 8.0);
  EXPECT_EQ(cumulated, (std::vector<BYTE>{0, 1}));  // 5/8 truncates to 0
  EXPECT_EQ(histogramBits(-3), 0);
  EXPECT_EQ(histogramBits(12), 8);
}

TEST(HistogramTest, GivesOneRowOfBinsPerMatrixWithItsPlanesNameAndUserData) {
  Matrix m = matrix(zkBYTE, 2, 2, {0, 10, 200, 130, 20, 255, 255, 0, 1, 128, 90, 91}, 3);
  m.name = "bunt";
  m.path = "C:\\a.bmp";
  auto r = vidrel().call("_GWHistogramm", {in(m)}, {out(zkDOUBLE)}, {par(LONG{1}), par(LONG{1}), par(LONG{1})});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& h = r.outputs[0][0];
  EXPECT_EQ(std::vector<int32_t>({h.x, h.y, h.planes}), std::vector<int32_t>({2, 1, 3}));
  EXPECT_EQ(h.name, "bunt");
  EXPECT_EQ(h.path, "C:\\a.bmp");
  // plane 0: 0, 130, 255, 128 -> 1 low; plane 1: 10, 20, 0, 90 -> 4 low; plane 2: 200, 255, 1,
  // 91 -> 2 low; cumulated and divided by 4 pixels
  EXPECT_EQ(h.values, (std::vector<double>{0.25, 1, 0.5, 1, 1, 1}));
}

TEST(HistogramTest, WarnsAfterEveryMatrixOnceRawCountsExceedAByte) {
  const Matrix big = matrix(zkBYTE, 300, 1, std::vector<double>(300, 7));
  const Matrix small = matrix(zkBYTE, 2, 1, {7, 7});
  auto r = vidrel().call("_GWHistogramm", {in(zkBYTE, {small, big, small})}, {out(zkBYTE)},
                         {par(LONG{0}), par(LONG{0}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{44}));  // 300 keeps its low 8 bits
  EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{2}));
  EXPECT_EQ(r.warningCount, 2);
  EXPECT_EQ(r.warning, "Wertebereichsüberschreitung am Ausgang bei Datentyp BYTE\r\n"
                       "Wertebereichsüberschreitung am Ausgang bei Datentyp BYTE");
  r = vidrel().call("_GWHistogramm", {in(big)}, {out(zkLONG)}, {par(LONG{0}), par(LONG{0}), par(LONG{0})});
  EXPECT_EQ(r.warningCount, 0);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{300}));
}

TEST(HistogramTest, RefusesShortAndMistypedParameters) {
  auto r = vidrel().call("_GWHistogramm", {in(matrix(zkSHORT, 1, 1, {1}))}, {out(zkDOUBLE)},
                         {par(LONG{0}), par(LONG{8}), par(LONG{1})});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = vidrel().call("_GWHistogramm", {in(matrix(zkFLOAT, 1, 1, {1}))}, {out(zkSHORT)},
                    {par(LONG{0}), par(LONG{8}), par(LONG{1})});
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = vidrel().call("_GWHistogramm", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkDOUBLE)}, {par(LONG{0}), par(8.0), par(LONG{1})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace vidrel::testing
