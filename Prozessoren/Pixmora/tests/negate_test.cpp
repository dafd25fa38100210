// "Negate", "SquareImage" and "Perturb": the rules against naive references, the worked examples
// through the kernel.
#include "negate.hpp"

#include <algorithm>

#include "pixmora_testing.h"
#include "platform/crtrand.h"

namespace pixmora::testing {
namespace {

template <class TOut, class TIn>
TOut wrapped(int64_t v) {
  return refStoreInt<TOut>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
}

TEST(NegateBodyTest, NegateAndSquareMatchTheReferenceForEveryTypePair) {
  std::mt19937 rng(13);
  forEachPair([&]<class TIn, class TOut>() {
    checkRule<TIn, TOut>([] { return NegateRule<TIn>(); },
                         [](TIn x) {
                           if constexpr (std::is_integral_v<TIn>) return wrapped<TOut, TIn>(255 - int64_t{x});
                           else return refStore<TOut>(255.0 - static_cast<double>(x));
                         },
                         rng);
    checkRule<TIn, TOut>([] { return SquareRule<TIn, TOut>(); },
                         [](TIn x) {
                           if constexpr (std::is_integral_v<TIn> && std::is_floating_point_v<TOut>)
                             return static_cast<TOut>(int64_t{x} * int64_t{x});
                           else if constexpr (std::is_integral_v<TIn>) return wrapped<TOut, TIn>(int64_t{x} * int64_t{x});
                           else return refStore<TOut>(static_cast<double>(x) * static_cast<double>(x));
                         },
                         rng);
  });
}

// The noise drawn in order from a fixed sequence, added and limited to 0..255.
TEST(NegateBodyTest, PerturbAddsLimitedNoiseInBufferOrder) {
  std::mt19937 rng(17);
  forEachPair([&]<class TIn, class TOut>() {
    for (double scalar : {1.0, -1.0, 0.5, 0.0}) {
      const std::vector<int> draws = {32767, 0, 512, 20000, 511, 13000, 777};
      const std::vector<TIn> in = randomElements<TIn>(draws.size(), rng);
      size_t next = 0;
      auto draw = [&] { return draws[next++]; };
      PerturbRule<TIn, decltype(draw)> rule(scalar, draw);
      std::vector<TOut> out(in.size());
      mapElements(in.data(), out.data(), in.size(), rule);
      for (size_t j = 0; j < in.size(); ++j) {
        const int64_t r = draws[j] >> 9;
        double v;
        if constexpr (std::is_integral_v<TIn>) {
          const int64_t s = std::is_same_v<TIn, BYTE> ? (static_cast<int64_t>(scalar) & 0xff) : static_cast<int64_t>(scalar);
          v = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(r * s + in[j])));
        } else {
          v = static_cast<double>(r) * static_cast<double>(static_cast<TIn>(scalar)) + static_cast<double>(in[j]);
        }
        v = std::isnan(v) ? 0 : std::clamp(v, 0.0, 255.0);
        EXPECT_EQ(out[j], refStore<TOut>(v)) << "scalar " << scalar << " element " << j;
      }
    }
  });
}

TEST(NegateTest, WorkedExamples) {
  struct Case {
    const char* op;
    zkType inType;
    std::vector<double> values;
    zkType outType;
    std::vector<double> expected;
  } cases[] = {
      {"_Negate", zkBYTE, {0, 255, 45}, zkBYTE, {255, 0, 210}},
      {"_Negate", zkLONG, {300}, zkLONG, {-45}},
      {"_Negate", zkLONG, {300}, zkBYTE, {211}},
      {"_Negate", zkFLOAT, {0.5, 255.5}, zkLONG, {254, 0}},
      {"_Negate", zkFLOAT, {0.5, 255.5}, zkDOUBLE, {254.5, -0.5}},
      {"_SquareImage", zkBYTE, {255, 15, 16}, zkLONG, {65025, 225, 256}},
      {"_SquareImage", zkBYTE, {255, 15, 16}, zkBYTE, {1, 225, 0}},
      {"_SquareImage", zkLONG, {46341, -2147483648.0, 2147483647}, zkDOUBLE,
       {46341.0 * 46341.0, 4611686018427387904.0, 4611686014132420609.0}},
      {"_SquareImage", zkLONG, {46341, 65536}, zkFLOAT, {2147488281.0f, 4294967296.0f}},
      {"_SquareImage", zkLONG, {46341, 65536}, zkLONG, {46341.0 * 46341.0 - 4294967296.0, 0}},
      {"_SquareImage", zkFLOAT, {1.5}, zkDOUBLE, {2.25}},
  };
  for (const Case& c : cases) {
    const auto r = pixmora().call(c.op, {in(matrix(c.inType, static_cast<int32_t>(c.values.size()), 1, c.values))},
                                  {out(c.outType)});
    ASSERT_EQ(r.error, "") << c.op;
    EXPECT_EQ(r.outputs[0][0].values, c.expected) << c.op << " " << c.inType << " -> " << c.outType;
  }
}

TEST(NegateTest, NegatingTwiceGivesTheInputBack) {
  const Matrix image = matrix(zkBYTE, 3, 2, {0, 1, 2, 128, 254, 255});
  auto r = pixmora().call("_Negate", {in(image)}, {out(zkBYTE)});
  Matrix once = r.outputs[0][0];
  once.type = zkBYTE;
  r = pixmora().call("_Negate", {in(once)}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values, image.values);
}

TEST(PerturbTest, RunsReproduciblyFromSeedOneAndLimitsTo255) {
  plat::crtSrand(1);
  const double first = plat::crtRand() >> 9;
  const double second = plat::crtRand() >> 9;
  const Matrix image = matrix(zkBYTE, 4, 1, {250, 0, 100, 255});
  auto a = pixmora().call("_Pertur", {in(image)}, {out(zkLONG)}, {par(1.0)});
  auto b = pixmora().call("_Pertur", {in(image)}, {out(zkLONG)}, {par(1.0)});
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.outputs[0][0].values, b.outputs[0][0].values);
  EXPECT_EQ(a.outputs[0][0].values[0], std::min(250 + first, 255.0));
  EXPECT_EQ(a.outputs[0][0].values[1], second);
  for (size_t j = 0; j < 4; ++j) {
    EXPECT_GE(a.outputs[0][0].values[j], image.values[j]);
    EXPECT_LE(a.outputs[0][0].values[j], 255);
  }
  // Scalar 0 copies, limited to 0..255; 0.5 on a LONG image is held as 0.
  auto r = pixmora().call("_Pertur", {in(matrix(zkLONG, 2, 1, {-5, 300}))}, {out(zkLONG)}, {par(0.5)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 255}));
  r = pixmora().call("_Pertur", {in(matrix(zkFLOAT, 1, 1, {300.5}))}, {out(zkFLOAT)}, {par(0.0)});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255}));
}

TEST(NegateTest, AnEmptyStreamKeepsItsNameAndAShortInputIsRefused) {
  auto r = pixmora().call("_SquareImage", {in(zkBYTE, {})}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  r = pixmora().call("_Pertur", {in(matrix(zkSHORT, 1, 1, {1}))}, {out(zkBYTE)}, {par(1.0)});
  EXPECT_EQ(r.error, refusal("Input", 1));
}

}  // namespace
}  // namespace pixmora::testing
