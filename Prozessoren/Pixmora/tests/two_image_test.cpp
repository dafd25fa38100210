// The two-image processors: every rule against a naive reference over all 64 type triples, the
// worked examples, the pairing of the inputs and the failures through the kernel.
#include "two_image.hpp"

#include <climits>
#include <limits>

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

// Calls f.operator()<TA, TB, TOut>() for each of the 64 triples of BYTE, LONG, float and double.
template <class F>
void forEachTriple(F&& f) {
  for (zkType a : kImageTypes)
    for (zkType b : kImageTypes)
      for (zkType o : kImageTypes) {
        SCOPED_TRACE("types " + std::to_string(a) + ", " + std::to_string(b) + " -> " + std::to_string(o));
        const zkType codes[] = {a, b, o};
        TwoImagePins::dispatchWith(
            [&](zkPinSide side, int pin) { return codes[side == zkPinSide::Input ? pin : 2]; },
            [&](auto ta, auto tb, auto to) {
              f.template operator()<zk::TypeOf<decltype(ta)>, zk::TypeOf<decltype(tb)>, zk::TypeOf<decltype(to)>>();
            });
      }
}

// An operand in the output type's arithmetic, written out: the output type's value for an
// integer output, the exact value otherwise.
template <class TOut, class T>
auto refOperand(T v) {
  if constexpr (std::is_integral_v<TOut>) {
    if constexpr (std::is_integral_v<T>)
      return int64_t{refStoreInt<TOut>(v)};
    else
      return int64_t{refStore<TOut>(static_cast<double>(v))};
  } else {
    return static_cast<double>(v);
  }
}

template <class TOut>
TOut refStoreAny(auto v) {
  if constexpr (std::is_integral_v<decltype(v)>)
    return refStoreInt<TOut>(v);
  else
    return refStore<TOut>(v);
}

int64_t low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

enum class Kind { Add, Sub, Mul, AbsDiff, Div, Blend, And, Or };

// The expected element, or nothing (false) where the quotient is undefined.
template <class TA, class TB, class TOut>
bool reference(Kind kind, TA a, TB b, double factor, TOut& result) {
  const auto x = refOperand<TOut>(a), y = refOperand<TOut>(b);
  switch (kind) {
    case Kind::Add:
      result = refStoreAny<TOut>(x + y);
      return true;
    case Kind::Sub:
      result = refStoreAny<TOut>(x - y);
      return true;
    case Kind::Mul:
      result = refStoreAny<TOut>(x * y);
      return true;
    case Kind::AbsDiff:
      if constexpr (std::is_integral_v<TOut>) {
        const int64_t d = low32(x - y);
        result = refStoreInt<TOut>(d < 0 ? low32(y - x) : d);
      } else {
        result = static_cast<TOut>(std::fabs(x - y));
      }
      return true;
    case Kind::Div:
      if (std::isnan(static_cast<double>(b)) || static_cast<double>(b) == 0) return false;
      if constexpr (std::is_integral_v<TOut>) {
        if (y == 0 || (y == -1 && x == INT32_MIN)) return false;
        result = refStoreInt<TOut>(x / y);
      } else {
        result = static_cast<TOut>(x / y);
      }
      return true;
    case Kind::Blend:
      result = refStore<TOut>(static_cast<double>(a) * factor + static_cast<double>(b) * (1.0 - factor));
      return true;
    case Kind::And:
    case Kind::Or: {
      const int64_t a8 = std::is_integral_v<TA> ? refStoreInt<BYTE>(a) : refStore<BYTE>(static_cast<double>(a));
      const int64_t b8 = std::is_integral_v<TB> ? refStoreInt<BYTE>(b) : refStore<BYTE>(static_cast<double>(b));
      result = static_cast<TOut>(kind == Kind::And ? (a8 & b8) : (a8 | b8));
      return true;
    }
  }
  return false;
}

template <class TA, class TB, class TOut, class Rule>
void checkRule(Kind kind, const Rule& rule, double factor, std::mt19937& rng) {
  for (size_t n : kLengths) {
    const std::vector<TA> a = randomElements<TA>(n, rng);
    const std::vector<TB> b = randomElements<TB>(n, rng);
    std::vector<TOut> out(n);
    const size_t reached = combineElements(a.data(), b.data(), out.data(), n, rule);
    for (size_t k = 0; k < n; ++k) {
      TOut expected{};
      if (!reference(kind, a[k], b[k], factor, expected)) {
        EXPECT_EQ(reached, k) << "length " << n;
        break;
      }
      ASSERT_LT(k, reached) << "length " << n;
      ASSERT_TRUE(same(out[k], expected)) << "length " << n << ", element " << k << ": " << +a[k] << ", " << +b[k]
                                          << " gives " << +out[k] << ", expected " << +expected;
    }
  }
}

TEST(TwoImageBodyTest, EveryRuleMatchesTheReferenceForAllTypeTriples) {
  std::mt19937 rng(3);
  forEachTriple([&]<class TA, class TB, class TOut>() {
    checkRule<TA, TB, TOut>(Kind::Add, ArithRule<AddOp, TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::Sub, ArithRule<SubOp, TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::Mul, ArithRule<MulOp, TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::AbsDiff, ArithRule<AbsDiffOp, TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::Div, DivRule<TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::Blend, BlendRule<TOut>(0.3), 0.3, rng);
    checkRule<TA, TB, TOut>(Kind::And, BitRule<AndOp, TOut>{}, 0, rng);
    checkRule<TA, TB, TOut>(Kind::Or, BitRule<OrOp, TOut>{}, 0, rng);
  });
}

Result runTwo(const std::string& op, zkType ta, std::vector<double> a, zkType tb, std::vector<double> b, zkType to,
              double factor = 1) {
  const auto widthA = static_cast<int32_t>(a.size()), widthB = static_cast<int32_t>(b.size());
  return pixmora().call(op, {in(matrix(ta, widthA, 1, std::move(a))), in(matrix(tb, widthB, 1, std::move(b)))},
                        {out(to)}, {par(factor)});
}

TEST(TwoImageTest, WorkedExamples) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double p24 = 16777216.0;
  struct Case {
    const char* op;
    zkType ta;
    double a;
    zkType tb;
    double b;
    std::vector<double> byLong;  // into BYTE, LONG, float, double
    double factor = 1;
  } cases[] = {
      {"_AddImage", zkBYTE, 200, zkBYTE, 100, {44, 300, 300, 300}},
      {"_AddImage",
       zkFLOAT,
       2.7,
       zkFLOAT,
       1.6,
       {3, 3, static_cast<float>(double(2.7f) + double(1.6f)), double(2.7f) + double(1.6f)}},
      {"_AddImage", zkDOUBLE, -0.5, zkBYTE, 1, {1, 1, 0.5, 0.5}},
      {"_AddImage", zkLONG, 2147483647, zkLONG, 1, {0, -2147483648.0, 2147483648.0, 2147483648.0}},
      {"_AddImage", zkLONG, p24 + 1, zkFLOAT, 0.5, {1, p24 + 1, p24 + 2, p24 + 1.5}},
      {"_AddImage", zkDOUBLE, 1e20, zkLONG, 5, {5, 5, static_cast<float>(1e20), 1e20 + 5}},
      {"_AddImage", zkDOUBLE, nan, zkBYTE, 7, {7, 7, nan, nan}},
      {"_SubImage", zkBYTE, 100, zkBYTE, 200, {156, -100, -100, -100}},
      {"_SubImage",
       zkFLOAT,
       2.2,
       zkFLOAT,
       1.9,
       {1, 1, static_cast<float>(double(2.2f) - double(1.9f)), double(2.2f) - double(1.9f)}},
      {"_SubImage", zkDOUBLE, -1.5, zkBYTE, 3, {252, -4, -4.5, -4.5}},
      {"_SubImage", zkLONG, -2147483648.0, zkLONG, 1, {255, 2147483647, -2147483648.0, -2147483649.0}},
      {"_MultImage", zkBYTE, 16, zkBYTE, 16, {0, 256, 256, 256}},
      {"_MultImage", zkFLOAT, 2.5, zkFLOAT, 2.5, {4, 4, 6.25, 6.25}},
      {"_MultImage", zkDOUBLE, -1.5, zkBYTE, 3, {253, -3, -4.5, -4.5}},
      {"_MultImage", zkLONG, 65536, zkLONG, 65536, {0, 0, 4294967296.0, 4294967296.0}},
      {"_MultImage", zkLONG, p24 + 1, zkBYTE, 1, {1, p24 + 1, p24, p24 + 1}},
      {"_AbsDiffImage", zkBYTE, 10, zkBYTE, 250, {240, 240, 240, 240}},
      {"_AbsDiffImage", zkLONG, 256, zkBYTE, 1, {1, 255, 255, 255}},
      {"_AbsDiffImage", zkLONG, 2147483647, zkLONG, -2, {1, 2147483647, 2147483648.0, 2147483649.0}},
      {"_AbsDiffImage", zkLONG, -2147483648.0, zkLONG, 0, {0, -2147483648.0, 2147483648.0, 2147483648.0}},
      {"_AbsDiffImage", zkFLOAT, 2.75, zkFLOAT, 1.25, {1, 1, 1.5, 1.5}},
      {"_DivImage", zkBYTE, 200, zkBYTE, 3, {66, 66, static_cast<float>(200.0 / 3), 200.0 / 3}},
      {"_DivImage", zkLONG, 300, zkLONG, 3, {14, 100, 100, 100}},
      {"_DivImage", zkLONG, -7, zkLONG, 2, {124, -3, -3.5, -3.5}},
      {"_DivImage", zkDOUBLE, 7.9, zkDOUBLE, 2.5, {3, 3, static_cast<float>(7.9 / 2.5), 7.9 / 2.5}},
      {"_DivImage", zkDOUBLE, -7.5, zkDOUBLE, 2.0, {124, -3, -3.75, -3.75}},
      {"_BlendImage", zkBYTE, 200, zkBYTE, 101, {150, 150, 150.5, 150.5}, 0.5},
      {"_BlendImage", zkBYTE, 100, zkBYTE, 200, {175, 175, 175, 175}, 0.25},
      {"_BlendImage", zkBYTE, 200, zkBYTE, 100, {44, 300, 300, 300}, 2},
      {"_BlendImage", zkBYTE, 0, zkBYTE, 10, {251, -5, -5, -5}, 1.5},
      {"_BlendImage", zkLONG, 2e9, zkBYTE, 0, {0, 4e9 - 4294967296.0, 4e9, 4e9}, 2},
      {"_BlendImage", zkDOUBLE, 5, zkDOUBLE, inf, {0, 0, nan, nan}, 1},
      // Products that overflow with opposite signs: the blend still has its value.
      {"_BlendImage", zkBYTE, 7, zkBYTE, 7, {7, 7, 7, 7}, 1e308},
      {"_BlendImage", zkBYTE, 3, zkBYTE, 2, {0, 0, inf, 1e308}, 1e308},
      {"_BlendImage", zkLONG, 3, zkLONG, 2, {0, 0, -inf, -1e308}, -1e308},
      {"_AndImage", zkLONG, 0x1234, zkLONG, 0xFF, {52, 52, 52, 52}},
      {"_OrImage", zkLONG, 0x1234, zkLONG, 0xFF, {255, 255, 255, 255}},
      {"_AndImage", zkLONG, -2, zkBYTE, 0x0F, {14, 14, 14, 14}},
      {"_AndImage", zkDOUBLE, -255.5, zkBYTE, 255, {1, 1, 1, 1}},
      {"_AndImage", zkDOUBLE, 4294967303.0, zkBYTE, 255, {7, 7, 7, 7}},
      {"_OrImage", zkDOUBLE, 1e30, zkBYTE, 5, {5, 5, 5, 5}},
      {"_OrImage", zkFLOAT, -1.0, zkBYTE, 0, {255, 255, 255, 255}},
      {"_AndImage", zkBYTE, 0xF0, zkBYTE, 0x3C, {48, 48, 48, 48}},
  };
  for (const Case& c : cases) {
    for (size_t o = 0; o < 4; ++o) {
      SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.a) + ", " + std::to_string(c.b) + " into type " +
                   std::to_string(kImageTypes[o]));
      const auto r = runTwo(c.op, c.ta, {c.a}, c.tb, {c.b}, kImageTypes[o], c.factor);
      ASSERT_EQ(r.error, "");
      EXPECT_TRUE(same(r.outputs[0][0].values[0], c.byLong[o])) << r.outputs[0][0].values[0];
    }
  }
}

// A box may hold the blend factor as any numeric type: each blends with its own value.
TEST(TwoImageTest, TheBlendFactorIsReadAsTheTypeItIsHeldIn) {
  const Param factors[] = {par(2.0), par(2.0f), par(LONG{2}), par(SHORT{2}), par(BYTE{2})};
  for (const Param& factor : factors) {
    const auto r = pixmora().call("_BlendImage", {in(matrix(zkBYTE, 1, 1, {200})), in(matrix(zkBYTE, 1, 1, {100}))},
                                  {out(zkDOUBLE)}, {factor});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{300});
  }
}

std::vector<Matrix> images(std::vector<double> firstElements, int32_t width = 2) {
  std::vector<Matrix> m;
  for (double v : firstElements) {
    Matrix x = matrix(zkLONG, width, 1, std::vector<double>(static_cast<size_t>(width), v));
    x.name = "m" + std::to_string(static_cast<int>(v));
    m.push_back(x);
  }
  return m;
}

const char* const kUnequal =
    "Die Bildanzahl an den Input-Pins ist ungleich. Die Operation wird einem festen Bild (1. Bild, 2. Pin) "
    "durchgeführt.";

TEST(TwoImageTest, ImagesPairByIndexOrAllWithTheFirstOfInputTwo) {
  struct Case {
    std::vector<double> pin1, pin2;
    std::vector<double> sums;  // first element of each output image
    int warnings;
  } cases[] = {
      {{10, 20, 30}, {1, 2, 3}, {11, 22, 33}, 0},
      {{10, 20, 30}, {1}, {11, 21, 31}, 0},
      {{10, 20, 30}, {1, 2}, {11, 21, 31}, 1},
      {{10, 20, 30}, {1, 2, 3, 4, 5}, {11, 21, 31}, 1},
      {{10}, {1, 2, 3, 4}, {11}, 1},
  };
  for (const Case& c : cases) {
    const auto r = pixmora().call("_AddImage", {in(zkLONG, images(c.pin1)), in(zkLONG, images(c.pin2))}, {out(zkLONG)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warningCount, c.warnings);
    EXPECT_EQ(r.warning, c.warnings == 0 ? "" : kUnequal);
    ASSERT_EQ(r.outputs[0].size(), c.sums.size());
    for (size_t i = 0; i < c.sums.size(); ++i) {
      EXPECT_EQ(r.outputs[0][i].values, (std::vector<double>{c.sums[i], c.sums[i]}));
      EXPECT_EQ(r.outputs[0][i].name, "m" + std::to_string(static_cast<int>(c.pin1[i])));
    }
  }
}

TEST(TwoImageTest, EmptyInputsWithTheChecksOnAndOff) {
  // The comparison adds no image to an empty input.
  auto r = pixmora().call("_SubImage", {in(zkLONG, {}), in(zkLONG, {})}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.warningCount, 0);
  EXPECT_TRUE(r.outputs[0].empty());
  r = pixmora().call("_SubImage", {in(zkLONG, {}), in(zkLONG, images({1, 2}))}, {out(zkLONG)});
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1. und 2. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. "
            "(Fehlgeschlagen am 2. Input-Pin)");

  InputChecksOff off;
  r = pixmora().call("_SubImage", {in(zkLONG, {}), in(zkLONG, {})}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.warningCount, 0);
  EXPECT_TRUE(r.outputs[0].empty());
  r = pixmora().call("_SubImage", {in(zkLONG, {}), in(zkLONG, images({1, 2}))}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.warningCount, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(TwoImageTest, ElementsPairByPositionWhateverTheShape) {
  std::vector<double> twelve(12);
  for (size_t k = 0; k < 12; ++k) twelve[k] = static_cast<double>(k);
  const InputPin colour = in(matrix(zkBYTE, 2, 2, std::vector<double>(12, 100), 3));
  const InputPin row = in(matrix(zkBYTE, 12, 1, twelve));
  auto r = pixmora().call("_AddImage", {colour, row}, {out(zkBYTE)});
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1. und 2. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. "
            "(Fehlgeschlagen am 2. Input-Pin)");
  InputChecksOff off;
  r = pixmora().call("_AddImage", {colour, row}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values[11], 111);
  EXPECT_EQ(r.outputs[0][0].planes, 3);
}

TEST(TwoImageTest, TheQuotientStopsAtTheFirstZeroDivisorKeepingTheOutputBeforeIt) {
  std::vector<Matrix> dividends, divisors;
  for (int i = 0; i < 3; ++i) {
    dividends.push_back(matrix(zkBYTE, 8, 1, std::vector<double>(8, 200)));
    divisors.push_back(matrix(zkBYTE, 8, 1, std::vector<double>(8, 2)));
  }
  // A run before leaves its outputs' memory behind for the failing image's matrix to take.
  ASSERT_EQ(pixmora().call("_DivImage", {in(zkBYTE, dividends), in(zkBYTE, divisors)}, {out(zkBYTE)}).error, "");
  divisors[1].values[5] = 0;
  const auto r = pixmora().call("_DivImage", {in(zkBYTE, dividends), in(zkBYTE, divisors)}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Division durch 0; der Datenstrom am 2. Input-Pin enthält Elemente vom Wert 0.");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(8, 100));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{100, 100, 100, 100, 100, 0, 0, 0}));
}

// A divisor that is not zero in its own type but becomes zero in the output's integer type, and
// -2^31 / -1 into LONG, used to divide by zero or overflow; they end the run with the division
// text.
TEST(TwoImageTest, DivisorsThatVanishOrOverflowInTheIntegerOutputEndTheRunWithTheDivisionText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    zkType ta;
    double a;
    zkType tb;
    double b;
    zkType to;
  } cases[] = {
      {zkBYTE, 7, zkLONG, 256, zkBYTE},      {zkBYTE, 7, zkDOUBLE, 0.5, zkBYTE},
      {zkBYTE, 7, zkFLOAT, 256, zkBYTE},     {zkBYTE, 7, zkDOUBLE, inf, zkBYTE},
      {zkBYTE, 7, zkDOUBLE, 0.5, zkLONG},    {zkBYTE, 7, zkDOUBLE, inf, zkLONG},
      {zkBYTE, 7, zkFLOAT, -0.0, zkDOUBLE},  {zkBYTE, 7, zkDOUBLE, NAN, zkFLOAT},
      {zkLONG, INT_MIN, zkLONG, -1, zkLONG}, {zkDOUBLE, -2147483648.0, zkDOUBLE, -1.0, zkLONG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b) + " into " + std::to_string(c.to));
    const auto r = runTwo("_DivImage", c.ta, {c.a}, c.tb, {c.b}, c.to);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error,
              "Prozessor-Fehler: Division durch 0; der Datenstrom am 2. Input-Pin enthält Elemente vom Wert 0.");
  }
  // The same divisors into a floating output have a quotient.
  EXPECT_EQ(runTwo("_DivImage", zkLONG, {INT_MIN}, zkLONG, {-1}, zkDOUBLE).outputs[0][0].values[0], 2147483648.0);
  EXPECT_EQ(runTwo("_DivImage", zkBYTE, {7}, zkDOUBLE, {0.5}, zkFLOAT).outputs[0][0].values[0], 14);
  EXPECT_EQ(runTwo("_DivImage", zkDOUBLE, {1}, zkDOUBLE, {1e-300}, zkFLOAT).outputs[0][0].values[0], inf);
}

// With the input checks off, an image of input 1 shorter than its partner, or none at all, used
// to be read past its end; the run ends before that output image is made.
TEST(TwoImageTest, WithTheChecksOffAShortOrMissingPartnerIsAnErrorNeverARead) {
  InputChecksOff off;
  auto r = pixmora().call("_AddImage", {in(zkLONG, images({1, 2}, 4)), in(zkLONG, images({5, 6}, 3))}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Das Bild am 2. Input-Pin hat weniger Elemente als das 1. Bild am 1. Input-Pin.");
  EXPECT_TRUE(r.outputs[0].empty());

  std::vector<Matrix> second = images({5, 6}, 4);
  second[1] = images({6}, 1)[0];
  r = pixmora().call("_AddImage", {in(zkLONG, images({1, 2}, 4)), in(zkLONG, second)}, {out(zkLONG)});
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Das Bild am 2. Input-Pin hat weniger Elemente als das 2. Bild am 1. Input-Pin.");
  EXPECT_EQ(r.outputs[0].size(), 1u);

  r = pixmora().call("_AddImage", {in(zkLONG, images({1, 2})), in(zkLONG, {})}, {out(zkLONG)});
  EXPECT_EQ(r.warning, kUnequal);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Am 2. Input-Pin liegt kein Bild an.");
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(TwoImageTest, TypesAreJudgedInPinOrderAndTheFactorMustBeThere) {
  const Matrix one = matrix(zkBYTE, 1, 1, {1});
  const Matrix shortOne = matrix(zkSHORT, 1, 1, {1});
  for (const char* op :
       {"_AbsDiffImage", "_AddImage", "_SubImage", "_MultImage", "_DivImage", "_BlendImage", "_AndImage", "_OrImage"}) {
    SCOPED_TRACE(op);
    auto r = pixmora().call(op, {in(one), in(shortOne)}, {out(zkSHORT)}, {par(1.0)});
    EXPECT_EQ(r.error, refusal("Input", 2));
    r = pixmora().call(op, {in(one), in(one)}, {out(zkSHORT)}, {par(1.0)});
    EXPECT_EQ(r.error, refusal("Output", 1));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  const auto r = pixmora().call("_BlendImage", {in(one), in(one)}, {out(zkBYTE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace pixmora::testing
