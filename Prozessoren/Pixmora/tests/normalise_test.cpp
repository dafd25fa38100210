// "NotImage" and "Norm Image": the rules against naive references, the worked examples through
// the kernel.
#include "normalise.hpp"

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

TEST(NormaliseBodyTest, NotAndNormMatchTheReferenceForEveryTypePair) {
  std::mt19937 rng(19);
  forEachPair([&]<class TIn, class TOut>() {
    for (size_t n : kLengths) {
      const std::vector<TIn> in = randomElements<TIn>(n, rng);
      const auto [lo, hi] = std::minmax_element(in.begin(), in.end());
      std::vector<TOut> out(n);
      NotRule<TIn> notRule(extremesOf(in.data(), n));
      mapElements(in.data(), out.data(), n, notRule);
      for (size_t j = 0; j < n; ++j) ASSERT_EQ(out[j], zk::convert<TOut>(in[j] < *hi ? *hi : *lo)) << j;
      if (*lo == *hi) continue;
      const double l = static_cast<double>(*lo), h = static_cast<double>(*hi);
      NormRule<TIn> norm(l, h);
      mapElements(in.data(), out.data(), n, norm);
      for (size_t j = 0; j < n; ++j) {
        const double v = static_cast<double>(in[j]);
        ASSERT_EQ(out[j], refStore<TOut>(v == h ? 255.0 : (v - l) * (255.0 / (h - l)))) << j;
      }
    }
  });
}

TEST(NormaliseTest, NotImageWorkedExamples) {
  struct Case {
    zkType inType;
    std::vector<double> values;
    zkType outType;
    std::vector<double> expected;
  } cases[] = {
      {zkBYTE, {0, 255, 0}, zkBYTE, {255, 0, 255}},
      {zkBYTE, {10, 20, 30}, zkBYTE, {30, 30, 10}},
      {zkBYTE, {7, 7}, zkBYTE, {7, 7}},
      {zkLONG, {-2147483648.0}, zkLONG, {-2147483648.0}},
      {zkFLOAT, {0.5, 2.75}, zkLONG, {2, 0}},
      {zkDOUBLE, {1, NAN, 3}, zkDOUBLE, {3, 1, 1}},  // NaN takes no part in the extremes and takes lo
  };
  for (const Case& c : cases) {
    const auto r = pixmora().call("_NotImage", {in(matrix(c.inType, static_cast<int32_t>(c.values.size()), 1, c.values))},
                                  {out(c.outType)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, c.expected);
  }
  const auto r = pixmora().call("_NotImage", {in(zkBYTE, {matrix(zkBYTE, 2, 1, {0, 1}), matrix(zkBYTE, 2, 1, {5, 9})})},
                                {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 0}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{9, 5}));
}

TEST(NormaliseTest, NormWorkedExamples) {
  auto r = pixmora().call("_Norm", {in(matrix(zkBYTE, 3, 1, {0, 1, 2}))}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 127, 255}));
  r = pixmora().call("_Norm", {in(matrix(zkBYTE, 3, 1, {0, 1, 2}))}, {out(zkFLOAT)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 127.5, 255}));
  r = pixmora().call("_Norm", {in(zkLONG, {matrix(zkLONG, 2, 1, {4, 4}), matrix(zkLONG, 2, 1, {-10, 10})})},
                     {out(zkLONG)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "Objekt 0: Division durch 0; Das Objekt wird kopiert");
  EXPECT_EQ(r.warningCount, 1);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{4, 4}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 255}));
}

// 25 * (255 / 25) lies just below 255 and used to truncate to 254 for the largest element.
// A first element that is no number takes no part in the extremes, as a later one does not: the
// picture was copied, with the warning of a picture without spread.
TEST(NormaliseTest, NormStretchesAPictureWhoseFirstElementIsNoNumber) {
  for (zkType type : {zkFLOAT, zkDOUBLE}) {
    const auto r = pixmora().call("_Norm", {in(matrix(type, 4, 1, {NAN, 1, 2, 3}))}, {out(zkBYTE)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "") << type;
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 127, 255})) << type;
  }
}

// Elements at both ends of the double range, whose spread passes it: the stretch keeps their
// places, 1e308 lies at 202.5. The factor 255 / (hi - lo) was 0: 0 gave 0 and 1e308 gave NaN (0
// as an integer).
TEST(NormaliseTest, NormStretchesASpreadBeyondTheDoubleRange) {
  const auto in1 = in(matrix(zkDOUBLE, 4, 1, {-1.7e308, 0, 1e308, 1.7e308}));
  auto r = pixmora().call("_Norm", {in1}, {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].values.size(), 4u);
  EXPECT_EQ(r.outputs[0][0].values[0], 0);
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[1], 127.5);
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[2], 202.5);
  EXPECT_EQ(r.outputs[0][0].values[3], 255);
  r = pixmora().call("_Norm", {in1}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 127, 202, 255}));
}

TEST(NormaliseTest, TheLargestElementBecomes255Exactly) {
  for (zkType outType : {zkBYTE, zkLONG, zkDOUBLE}) {
    const auto r = pixmora().call("_Norm", {in(matrix(zkBYTE, 3, 1, {0, 25, 24}))}, {out(outType)});
    EXPECT_EQ(r.outputs[0][0].values[1], 255) << outType;
  }
}

}  // namespace
}  // namespace pixmora::testing
