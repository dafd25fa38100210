// "Multi Level Segmentation": the mapping against a naive reference, and the export through the
// kernel with its examples and refusals.
#include "segmentation_levels.hpp"

#include <cmath>
#include <limits>

#include "zodir_testing.h"

namespace zodir::testing {
namespace {

// The rule written out: the first selected threshold the value does not exceed gives its value;
// above the last one, and for NaN, "max".
int32_t reference(double v, const LevelTable& t) {
  if (v <= t.upper[0]) return t.value[0];
  if (v > t.upper[t.count - 1] || std::isnan(v)) return t.value[t.count];
  for (int32_t j = 0;; ++j)
    if (t.upper[j] < v && v <= t.upper[j + 1]) return t.value[j + 1];
}

template <class TIn, class TOut>
void expectMatchesReference(const LevelTable& t) {
  std::vector<TIn> in;
  for (int v = -300; v <= 300; ++v) in.push_back(zk::convert<TIn>(v * 1.25));
  if constexpr (std::is_floating_point_v<TIn>) in.push_back(std::numeric_limits<TIn>::quiet_NaN());
  std::vector<TOut> out(in.size());
  const LevelMap<TIn, TOut> map(t);
  map(in.data(), out.data(), in.size());
  for (size_t i = 0; i < in.size(); ++i)
    ASSERT_EQ(out[i], zk::convert<TOut>(reference(static_cast<double>(in[i]), t))) << static_cast<double>(in[i]);
}

TEST(LevelMapTest, MatchesTheReferenceForEveryTypePair) {
  const LevelTable tables[] = {
      {1, {127}, {0, 255}},
      {3, {-100, 0, 250}, {-1, 300, 7, 40000}},
      {10, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250}, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}},
  };
  for (const LevelTable& t : tables) {
    SCOPED_TRACE(t.count);
    forEachPair([&](auto a, auto b) {
      expectMatchesReference<zk::TypeOf<decltype(a)>, zk::TypeOf<decltype(b)>>(t);
    });
  }
}

std::vector<Param> selected(std::initializer_list<std::array<LONG, 3>> ranges, LONG max) {
  std::vector<Param> p = levelParams();
  for (int k = 0; k < 10; ++k) p[k] = par(LONG{0});
  for (const auto& [k, to, down] : ranges) {
    p[k - 1] = par(LONG{1});
    p[9 + k] = par(to);
    p[19 + k] = par(down);
  }
  p[30] = par(max);
  return p;
}

TEST(LevelsTest, MapsTheExamplesOfItsRanges) {
  const Matrix grey = matrix(zkBYTE, 256, 1, ramp(256));
  auto expected = [](auto rule) {
    std::vector<double> v(256);
    for (int g = 0; g < 256; ++g) v[g] = rule(g);
    return v;
  };
  auto r = zodirLib().call("_binaerFkt", {in(grey)}, {out(zkBYTE)}, levelParams());
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, expected([](int g) { return g > 250 ? 255 : 25 * std::max(1, (g + 24) / 25); }));

  r = zodirLib().call("_binaerFkt", {in(grey)}, {out(zkBYTE)}, selected({{1, 127, 0}}, 255));
  EXPECT_EQ(r.outputs[0][0].values, expected([](int g) { return g <= 127 ? 0 : 255; }));

  // Ranges 2 and 5 alone: the unselected values play no part, not even in the order check.
  std::vector<Param> p = selected({{2, 60, 11}, {5, 90, 22}}, 33);
  p[10] = par(LONG{200});
  p[22] = par(LONG{-5});
  r = zodirLib().call("_binaerFkt", {in(grey)}, {out(zkLONG)}, p);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, expected([](int g) { return g <= 60 ? 11 : (g <= 90 ? 22 : 33); }));
}

TEST(LevelsTest, StoresByPlainConversionAndReadsThresholdsAndValuesWhole) {
  // Thresholds and values beyond 16 bits count as stored: 40000 is above 32767, and a value of
  // 70000 is 70000 as a LONG (112 as a BYTE); -1 is 255 as a BYTE and -1 as a LONG.
  const std::vector<Param> p = selected({{1, 0, -1}, {4, 40000, 70000}}, 300);
  const Matrix m = matrix(zkFLOAT, 5, 1, {-20, 32767, 39999.5, 40000.5, NAN});
  auto r = zodirLib().call("_binaerFkt", {in(m)}, {out(zkBYTE)}, p);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 112, 112, 44, 44}));
  r = zodirLib().call("_binaerFkt", {in(m)}, {out(zkLONG)}, p);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{-1, 70000, 70000, 300, 300}));
  // The switches keep the low 16 bits of their value word: 65536 leaves its range off, as its
  // 2-byte form 0 does.
  for (const Param& switchOff : {par(LONG{65536}), par(SHORT{0})}) {
    std::vector<Param> off = p;
    off[3] = switchOff;
    r = zodirLib().call("_binaerFkt", {in(m)}, {out(zkLONG)}, off);
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{-1, 300, 300, 300, 300}));
  }
}

TEST(LevelsTest, MapsEveryPlaneAndKeepsShapeNameAndUserData) {
  Matrix m = matrix(zkDOUBLE, 2, 1, {10, 100, 200, 30, 130, 252}, 3);
  m.name = "bunt";
  m.path = "/a/b.bmp";
  auto r = zodirLib().call("_binaerFkt", {in(zkDOUBLE, {m, m})}, {out(zkFLOAT)}, levelParams());
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  const Matrix& o = r.outputs[0][1];
  EXPECT_EQ(std::vector<int32_t>({o.x, o.y, o.planes}), std::vector<int32_t>({2, 1, 3}));
  EXPECT_EQ(o.name, "bunt");
  EXPECT_EQ(o.path, "/a/b.bmp");
  EXPECT_EQ(o.values, (std::vector<double>{25, 100, 200, 50, 150, 255}));
}

TEST(LevelsTest, RefusesNoSelectionAndFallingThresholdsBeforeWritingAndIgnoresAnEmptyStream) {
  std::vector<Param> none = levelParams();
  for (int k = 0; k < 10; ++k) none[k] = par(LONG{0});
  const Matrix grey = matrix(zkBYTE, 2, 1, {1, 2});
  for (const InputPin& pin : {in(grey), in(zkBYTE, {})}) {
    auto r = zodirLib().call("_binaerFkt", {pin}, {out(zkBYTE)}, none);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, error("Es muß mindestens ein Bereich ausgewählt werden."));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = zodirLib().call("_binaerFkt", {in(grey)}, {out(zkBYTE)}, selected({{3, 80, 1}, {7, 80, 2}}, 3));
  // The refusal names the two thresholds out of order.
  EXPECT_EQ(r.error, error("Die Schwellwerte müssen aufsteigende Reihenfolge aufweisen. Identische Werte sind nicht "
                           "zugelassen (to3 = 80, to7 = 80)."));
  EXPECT_TRUE(r.outputs[0].empty());

  r = zodirLib().call("_binaerFkt", {in(zkBYTE, {})}, {out(zkBYTE)}, levelParams());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace zodir::testing
