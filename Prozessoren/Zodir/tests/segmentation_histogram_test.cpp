// "Histo Segmentation": bins, smoothing and the valley search on the body, and the export's
// vector, picture, protocol and refusals through the kernel.
#include "segmentation_histogram.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "zodir_testing.h"

namespace zodir::testing {
namespace {

// A single-row image whose histogram holds counts[g] pixels of grey value g.
std::vector<double> imageOf(const std::map<int, int>& counts) {
  std::vector<double> v;
  for (const auto& [g, n] : counts) v.insert(v.end(), static_cast<size_t>(n), g);
  return v;
}

HistoCounts countsOf(const std::vector<double>& pixels) {
  HistoCounts h;
  h.count(zkMatrixView<const double>(pixels.data(), static_cast<ptrdiff_t>(pixels.size()),
                                     static_cast<int32_t>(pixels.size()), 1, 1));
  return h;
}

TEST(HistoBodyTest, BinsAreTheTruncatedMagnitudeModulo256) {
  EXPECT_EQ(histoBin(BYTE{200}), 200u);
  EXPECT_EQ(histoBin(LONG{-1}), 1u);
  EXPECT_EQ(histoBin(LONG{257}), 1u);
  EXPECT_EQ(histoBin(LONG{300}), 44u);
  EXPECT_EQ(histoBin(std::numeric_limits<LONG>::min()), 0u);
  EXPECT_EQ(histoBin(-0.7f), 0u);
  EXPECT_EQ(histoBin(0.9), 0u);
  EXPECT_EQ(histoBin(2.9), 2u);
  EXPECT_EQ(histoBin(-3.5), 3u);
  EXPECT_EQ(histoBin(10000000003.7), 3u);  // 10^10 is a multiple of 256
  EXPECT_EQ(histoBin(-4294967553.0), 1u);
  EXPECT_EQ(histoBin(std::numeric_limits<double>::quiet_NaN()), 0u);
  EXPECT_EQ(histoBin(-std::numeric_limits<float>::infinity()), 0u);
}

TEST(HistoBodyTest, SmoothingAveragesAWindowCutAtTheEnds) {
  HistoCounts h = countsOf(imageOf({{5, 22}}));
  h.smooth(10, 1);
  EXPECT_EQ(h.smoothed()[0], 2);   // bins 0..10: 22 / 11
  EXPECT_EQ(h.smoothed()[5], 1);   // bins 0..15: 22 / 16
  EXPECT_EQ(h.smoothed()[15], 1);  // bins 5..25: 22 / 21
  EXPECT_EQ(h.smoothed()[16], 0);
  h.smooth(1, 1);  // a second pass averages the first, which left 1 in bins 1 .. 15
  EXPECT_EQ(h.smoothed()[15], 0);
  EXPECT_EQ(h.smoothed()[14], 1);

  h = countsOf(imageOf({{0, 300}, {255, 213}}));
  h.smooth(0, 3);
  EXPECT_EQ(h.smoothed()[0], 300);
  EXPECT_EQ(h.smoothed()[1], 0);
  EXPECT_EQ(h.smoothed()[255], 213);
  h.smooth(255, 1);  // every window covers the whole histogram: 513 / 256 everywhere
  for (int32_t c : h.smoothed()) EXPECT_EQ(c, 2);
}

TEST(HistoBodyTest, PassesEndOnceTheCountsHaveSettled) {
  // Two billion passes give what enough passes to settle give, in the time those take.
  HistoCounts settled = countsOf(imageOf({{0, 4000}, {90, 1500}, {255, 3000}}));
  settled.smooth(1, 200000);
  HistoCounts many = countsOf(imageOf({{0, 4000}, {90, 1500}, {255, 3000}}));
  many.smooth(1, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(many.smoothed(), settled.smoothed());
  HistoCounts once = countsOf(imageOf({{0, 4000}, {90, 1500}, {255, 3000}}));
  once.smooth(1, 1);
  EXPECT_NE(once.smoothed(), settled.smoothed());
}

TEST(HistoBodyTest, MarksTheLowestBinOfEachValleyAndTheMiddleOfAFlatFloor) {
  const struct {
    std::vector<int> head;  // the first bins; the rest repeat the last one
    int32_t down, up;
    std::vector<int32_t> found;
  } cases[] = {
      {{5, 4, 3, 4, 5}, 2, 2, {2}},
      {{5, 4, 3, 3, 3, 4, 5}, 2, 2, {3}},     // floor 2..4
      {{5, 4, 3, 3, 4, 5}, 2, 2, {2}},        // floor 2..3: half its one equal step is 0
      {{5, 4, 3, 4, 4, 4, 5}, 2, 2, {2}},     // a plateau on the rising side is no floor
      {{5, 4, 3, 4, 5}, 3, 2, {}},            // too few falling steps
      {{5, 4, 3, 4, 5}, 2, 3, {}},            // too few rising steps
      {{9, 8, 7, 8, 9, 8, 7, 6, 7, 8}, 2, 2, {2, 7}},
      {{9, 8, 9, 8, 7, 8, 9}, 2, 2, {4}},     // falling steps count since the last find
  };
  for (const auto& c : cases) {
    std::map<int, int> counts;
    for (int g = 0; g < kBins; ++g) counts[g] = c.head[std::min<size_t>(g, c.head.size() - 1)];
    HistoCounts h = countsOf(imageOf(counts));
    EXPECT_EQ(h.markMinima(c.down, c.up), c.found) << ::testing::PrintToString(c.head);
    for (int g = 0; g < kBins; ++g) {
      const bool marked = std::find(c.found.begin(), c.found.end(), g) != c.found.end();
      EXPECT_EQ(h.smoothed()[g], marked ? -1 : counts[g]) << g;
    }
  }
}

// With no falling or rising steps asked for, a falling step and the rising step after it end on
// the same bin: every bin is reported once, so the count matches the marks.
TEST(HistoBodyTest, WithoutStepsAskedForEveryMinimumIsReportedOnce) {
  std::map<int, int> counts;
  const std::vector<int> head = {5, 4, 3, 4, 5, 5, 2, 6};
  for (int g = 0; g < kBins; ++g) counts[g] = head[std::min<size_t>(g, head.size() - 1)];
  HistoCounts h = countsOf(imageOf(counts));
  const std::vector<int32_t> found = h.markMinima(0, 0);
  EXPECT_TRUE(std::adjacent_find(found.begin(), found.end(), std::greater_equal<>()) == found.end())
      << ::testing::PrintToString(found);
  EXPECT_EQ(static_cast<size_t>(std::count(h.smoothed().begin(), h.smoothed().end(), -1)), found.size());
}

TEST(HistoTest, TheVectorCarriesCountsAndMarksAndTheProtocolNamesEachMinimum) {
  Matrix m = matrix(zkLONG, 302, 1, imageOf({{7, 300}, {9, 1}, {12, 1}}));
  m.name = "Probe 1";
  auto r = zodirLib().call("_histoFkt", {in(m)}, {out(zkLONG)}, histoParams(1, 0, 10, 0, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& v = r.outputs[0][0];
  EXPECT_EQ(std::vector<int32_t>({v.x, v.y, v.planes}), std::vector<int32_t>({1, 256, 1}));
  EXPECT_EQ(v.name, "Probe 1");
  EXPECT_EQ(std::vector<double>(v.values.begin() + 6, v.values.begin() + 11), (std::vector<double>{0, 300, -1, 1, -1}));
  EXPECT_EQ(r.protocol,
            "Probe 1: 1. Minimum bei Grauwert 8 gefunden.\n"
            "Probe 1: 2. Minimum bei Grauwert 10 gefunden.\n"
            "Anzahl der gefundenen Minima: 2\n");

  r = zodirLib().call("_histoFkt", {in(m)}, {out(zkBYTE)}, histoParams(1, 0, 10, 0, 1, 1, 1));
  EXPECT_EQ(r.outputs[0][0].values[7], 44);
  EXPECT_EQ(r.outputs[0][0].values[8], 255);

  // No search: no protocol at all and no mark; a constant image has no valley.
  r = zodirLib().call("_histoFkt", {in(m)}, {out(zkDOUBLE)}, histoParams(1, 0, 10, 0, 0, 1, 1));
  EXPECT_EQ(r.protocol, "");
  EXPECT_EQ(r.outputs[0][0].values[8], 0);
  r = zodirLib().call("_histoFkt", {in(matrix(zkFLOAT, 3, 2, std::vector<double>(6, 100)))}, {out(zkDOUBLE)},
                      histoParams(1, 0));
  EXPECT_EQ(r.protocol, "Anzahl der gefundenen Minima: 0\n");
}

TEST(HistoTest, ThePictureDrawsRootScaledBarsMarkColumnsAndABlackBackground) {
  auto r = zodirLib().call("_histoFkt", {in(matrix(zkBYTE, 125, 1, imageOf({{10, 100}, {20, 25}})))}, {out(zkFLOAT)},
                           histoParams(0, 0, 10, 2, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  const Matrix& p = r.outputs[0][0];
  ASSERT_EQ(std::vector<int32_t>({p.x, p.y, p.planes}), std::vector<int32_t>({256, 384, 1}));
  auto column = [&](int b) {
    std::map<double, int> seen;
    int top = -1;
    for (int y = 0; y < 384; ++y) {
      const double v = p.values[static_cast<size_t>(y) * 256 + b];
      ++seen[v];
      if (v != 0 && top < 0) top = y;
    }
    return std::make_pair(seen, top);
  };
  EXPECT_EQ(column(10).first, (std::map<double, int>{{255, 384}}));
  EXPECT_EQ(column(20).first, (std::map<double, int>{{0, 192}, {255, 192}}));
  EXPECT_EQ(column(20).second, 192);
  EXPECT_EQ(column(15).first, (std::map<double, int>{{100, 384}}));  // the floor 11..19 is marked in its middle
  EXPECT_EQ(column(0).first, (std::map<double, int>{{0, 384}}));
  EXPECT_EQ(column(255).first, (std::map<double, int>{{0, 384}}));
  EXPECT_EQ(r.protocol, ": 1. Minimum bei Grauwert 15 gefunden.\nAnzahl der gefundenen Minima: 1\n");
}

TEST(HistoTest, RefusesBadSmoothingBeforeWritingAndAPictureWithoutBars) {
  const Matrix one = matrix(zkBYTE, 1, 1, {9});
  for (const InputPin& pin : {in(one), in(zkBYTE, {})}) {
    auto r = zodirLib().call("_histoFkt", {pin}, {out(zkBYTE)}, histoParams(0, 1, 10, 0));
    EXPECT_EQ(r.error, error("Die Anzahl der Iterationen muß >=1 sein."));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = zodirLib().call("_histoFkt", {in(one)}, {out(zkBYTE)}, histoParams(0, 1, -1, 1));
  EXPECT_EQ(r.error, error("Der Glättungsbereich muß >=0 sein."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = zodirLib().call("_histoFkt", {in(one)}, {out(zkBYTE)}, histoParams(1, 0, -1, 0));
  EXPECT_EQ(r.error, "");  // smoothing off: its parameters are not used

  // One pixel smoothed over 21 bins leaves every bin 0: refused as a picture and, for every other
  // "out" (the vector), as data, where it was an all-zero vector with success; the earlier
  // images' outputs stay written.
  const Matrix wide = matrix(zkBYTE, 30, 1, std::vector<double>(30, 9));
  for (LONG form : {0, 1, 2, -1, 65537}) {
    SCOPED_TRACE(form);
    r = zodirLib().call("_histoFkt", {in(zkBYTE, {one, one})}, {out(zkBYTE)}, histoParams(form, 1, 10, 1, 0));
    EXPECT_EQ(r.error, error("Das Histogramm des 1. Bildes ist nach der Glättung leer und kann nicht dargestellt werden."));
    EXPECT_TRUE(r.outputs[0].empty());
    r = zodirLib().call("_histoFkt", {in(zkBYTE, {wide, one})}, {out(zkLONG)}, histoParams(form, 1, 10, 1, 0));
    EXPECT_EQ(r.error, error("Das Histogramm des 2. Bildes ist nach der Glättung leer und kann nicht dargestellt werden."));
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].x * r.outputs[0][0].y, form == 0 ? 256 * 384 : 256);
  }

  r = zodirLib().call("_histoFkt", {in(zkBYTE, {wide, matrix(zkBYTE, 1, 1, {1, 2, 3}, 3)})}, {out(zkBYTE)},
                      histoParams(1));
  EXPECT_EQ(r.error, error("Es werden Grauwertbilder erwartet, Planes=1."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
}

}  // namespace
}  // namespace zodir::testing
