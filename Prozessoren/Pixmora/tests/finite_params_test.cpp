// Float parameters that a rule reads as a number are refused, by name and value, when a workspace
// carries NaN or an infinity in them: a threshold of NaN sorted every pixel below, a NaN slope
// filled the picture with NaN, a NaN noise amplitude made noise of 0.
#include <cmath>
#include <limits>
#include <string>

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

TEST(FiniteParamsTest, NumbersARuleComputesWithMustBeFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Matrix grey = matrix(zkDOUBLE, 2, 1, {10, 200});
  const struct {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<Param> params;
    const char* text;
  } cases[] = {
      {"_BinImage",
       {in(grey)},
       {par(255.0), par(0.0), par(nan)},
       "Der Parameter \"threshold\" muss eine endliche Zahl sein (angegeben: nan)."},
      {"_BinImage",
       {in(grey)},
       {par(255.0), par(0.0), par(-inf)},
       "Der Parameter \"threshold\" muss eine endliche Zahl sein (angegeben: -inf)."},
      {"_Pertur", {in(grey)}, {par(nan)}, "Der Parameter \"scalar\" muss eine endliche Zahl sein (angegeben: nan)."},
      {"_Pertur", {in(grey)}, {par(inf)}, "Der Parameter \"scalar\" muss eine endliche Zahl sein (angegeben: inf)."},
      {"_ImagePlane",
       {},
       {par(nan), par(0.0), par(LONG{1}), par(LONG{2}), par(LONG{2}), par(LONG{1})},
       "Der Parameter \"Slope\" muss eine endliche Zahl sein (angegeben: nan)."},
      {"_ImagePlane",
       {},
       {par(1.0), par(-inf), par(LONG{1}), par(LONG{2}), par(LONG{2}), par(LONG{1})},
       "Der Parameter \"Offset\" muss eine endliche Zahl sein (angegeben: -inf)."},
  };
  for (const auto& c : cases) {
    const auto r = pixmora().call(c.function, c.inputs, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.returned, 0) << c.function;
    EXPECT_EQ(r.error, procError(c.text));
    EXPECT_TRUE(r.outputs[0].empty()) << c.function;
  }
}

// A blend factor that is no finite number blends as IEEE arithmetic does, which a float picture
// holds (a workspace that ran so runs); an integer picture would take the results as 0 in
// silence, and is refused naming the factor.
TEST(FiniteParamsTest, ABlendFactorThatIsNoFiniteNumberBlendsAFloatPictureOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<InputPin> pictures = {in(matrix(zkDOUBLE, 2, 1, {10, 200})), in(matrix(zkDOUBLE, 2, 1, {30, 200}))};
  const struct {
    double factor;
    const char* text;
    double first;  // the first pixel in a float picture: 10 f + 30 (1 - f)
  } cases[] = {{nan, "nan", nan}, {inf, "inf", -inf}, {-inf, "-inf", inf}};
  for (const auto& c : cases) {
    for (zkType type : {zkBYTE, zkLONG}) {
      const auto r = pixmora().call("_BlendImage", pictures, {out(type)}, {par(c.factor)});
      EXPECT_EQ(r.returned, 0) << c.text;
      EXPECT_EQ(r.error, procError(std::string("Der Parameter \"blendfaktor\" muss eine endliche Zahl sein (angegeben: ") +
                                   c.text + ")."));
      EXPECT_TRUE(r.outputs[0].empty()) << c.text;
    }
    for (zkType type : {zkFLOAT, zkDOUBLE}) {
      const auto r = pixmora().call("_BlendImage", pictures, {out(type)}, {par(c.factor)});
      ASSERT_EQ(r.error, "") << c.text;
      ASSERT_EQ(r.outputs[0].size(), 1u) << c.text;
      const double first = r.outputs[0][0].values[0];
      if (std::isnan(c.first))
        EXPECT_TRUE(std::isnan(first)) << c.text;
      else
        EXPECT_EQ(first, c.first) << c.text;
    }
  }
}

// The values a binarisation or a constant picture writes are taken as given: NaN is a mark a
// float picture can carry. An integer picture would take it as 0 in silence: there it is refused,
// naming the parameter, and nothing is written.
TEST(FiniteParamsTest, ValuesWrittenAsGivenMayBeNaNInAFloatPictureOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Matrix grey = matrix(zkDOUBLE, 2, 1, {10, 200});
  const std::vector<Param> shape = {par(LONG{1}), par(LONG{1}), par(LONG{1}), par(LONG{1})};
  const auto withShape = [&](double scalar) {
    std::vector<Param> p = {par(scalar)};
    p.insert(p.end(), shape.begin(), shape.end());
    return p;
  };
  const struct {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<Param> params;
    const char* parameter;
    size_t nanPixel;  // the pixel that carries NaN in a float picture
  } cases[] = {
      {"_BinImage", {in(grey)}, {par(255.0), par(nan), par(128.0)}, "below", 0},
      {"_BinImage", {in(grey)}, {par(nan), par(0.0), par(128.0)}, "above", 1},
      {"_BinAdaptThreshImage", {in(grey)}, {par(nan), par(0.0), par(10.0), par(0.1), par(LONG{0})}, "above", 1},
      {"_BinAdaptThreshImage", {in(grey)}, {par(255.0), par(nan), par(10.0), par(0.1), par(LONG{0})}, "below", 0},
      {"_ConstImage", {}, withShape(nan), "scalar", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.parameter);
    for (zkType type : {zkBYTE, zkLONG}) {
      const auto r = pixmora().call(c.function, c.inputs, {out(type)}, c.params);
      EXPECT_EQ(r.returned, 0) << type;
      EXPECT_EQ(r.error, procError(std::string("Der Parameter \"") + c.parameter + "\" muss eine Zahl sein (angegeben: nan)."));
      EXPECT_TRUE(r.outputs[0].empty()) << type;
    }
    for (zkType type : {zkFLOAT, zkDOUBLE}) {
      const auto r = pixmora().call(c.function, c.inputs, {out(type)}, c.params);
      ASSERT_EQ(r.error, "") << type;
      EXPECT_TRUE(std::isnan(r.outputs[0][0].values[c.nanPixel])) << type;
    }
  }
}

// A NaN scalar parameter was held as 0 by an integer input of the adding rules (the picture came
// out as it went in) and its NaN results stored as 0 by an integer output, with success: refused
// there, naming the parameter; a float picture from a float input carries NaN.
TEST(FiniteParamsTest, ANaNScalarIsRefusedWhereAnIntegerTypeWouldHoldIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string refusal = procError("Der Parameter \"scalar\" muss eine Zahl sein (angegeben: nan).");
  for (const char* function : {"_ScalarAddImage", "_ScalarSubImage", "_ScalarMultImage", "_ScalarDivImage"}) {
    const bool heldInInput = std::string(function) == "_ScalarAddImage" || std::string(function) == "_ScalarSubImage";
    for (zkType input : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE})
      for (zkType output : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
        SCOPED_TRACE(::testing::Message() << function << " " << input << " -> " << output);
        const auto r = pixmora().call(function, {in(matrix(input, 2, 1, {10, 200})), unconnectedIn(zkDOUBLE)},
                                      {out(output)}, {par(nan)});
        const bool integer = output == zkBYTE || output == zkLONG ||
                             (heldInInput && (input == zkBYTE || input == zkLONG));
        if (std::string(function) == "_ScalarDivImage") {
          // A NaN divisor is no divisor, whatever the types: the division's own refusal.
          EXPECT_EQ(r.error, procError("Division durch 0; Wählen Sie bitte im Konfigurationsmenü ein scalar ungleich 0 aus!"));
          EXPECT_TRUE(r.outputs[0].empty());
        } else if (integer) {
          EXPECT_EQ(r.error, refusal);
          EXPECT_TRUE(r.outputs[0].empty());
        } else {
          ASSERT_EQ(r.error, "");
          EXPECT_TRUE(std::isnan(r.outputs[0][0].values[0]));
        }
      }
  }
}

// Infinities, and values beyond the 64 bits of the integer store, in the values a processor
// writes or holds in an integer type became 0 with success: a binarisation value, a constant
// picture's value, a scalar added in a BYTE picture or multiplied into a LONG one. They are
// refused as NaN is, naming the parameter, and nothing is written; so are BinAdapt's "consta"
// and "offset" in every type, as Binarisation's threshold. A float picture holds an infinity,
// not a finite value beyond its range.
TEST(FiniteParamsTest, InfinitiesAndValuesBeyondTheStoreAreRefusedNamingTheParameter) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const Matrix grey = matrix(zkDOUBLE, 2, 1, {10, 200});
  const Matrix bytes = matrix(zkBYTE, 2, 1, {10, 200});
  const auto endless = [](const char* name, const char* value) {
    return std::string("Der Parameter \"") + name + "\" muss eine endliche Zahl sein (angegeben: " + value + ").";
  };
  const auto beyond = [](const char* name, const char* range, const char* value) {
    return std::string("Der Parameter \"") + name + "\" muss eine Zahl im " + range + "-Bereich sein (angegeben: " +
           value + ").";
  };
  const auto adapt = [](double above, double below, double consta, double offset) {
    return std::vector<Param>{par(above), par(below), par(consta), par(offset), par(LONG{0})};
  };
  const auto constant = [](double scalar) {
    return std::vector<Param>{par(scalar), par(LONG{1}), par(LONG{1}), par(LONG{1}), par(LONG{1})};
  };
  const struct {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<Param> params;
    zkType output;
    std::string text;
  } cases[] = {
      {"_BinImage", {in(grey)}, {par(inf), par(0.0), par(128.0)}, zkBYTE, endless("above", "inf")},
      {"_BinImage", {in(grey)}, {par(255.0), par(-inf), par(128.0)}, zkLONG, endless("below", "-inf")},
      {"_BinImage", {in(grey)}, {par(1e30), par(0.0), par(128.0)}, zkLONG, beyond("above", "64-Bit", "1e+30")},
      {"_BinImage", {in(grey)}, {par(1e39), par(0.0), par(128.0)}, zkFLOAT, beyond("above", "float", "1e+39")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(-inf, 0, 10, 0.1), zkBYTE, endless("above", "-inf")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(255, -1e19, 10, 0.1), zkBYTE, beyond("below", "64-Bit", "-1e+19")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(255, 0, nan, 0.1), zkDOUBLE, endless("consta", "nan")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(255, 0, inf, 0.1), zkFLOAT, endless("consta", "inf")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(255, 0, 10, nan), zkBYTE, endless("offset", "nan")},
      {"_BinAdaptThreshImage", {in(grey)}, adapt(255, 0, 10, -inf), zkDOUBLE, endless("offset", "-inf")},
      {"_ConstImage", {}, constant(inf), zkBYTE, endless("scalar", "inf")},
      {"_ConstImage", {}, constant(-1e19), zkLONG, beyond("scalar", "64-Bit", "-1e+19")},
      {"_ConstImage", {}, constant(-1e39), zkFLOAT, beyond("scalar", "float", "-1e+39")},
      // Held as a BYTE, whatever the output; into an integer output, whatever the input.
      {"_ScalarAddImage", {in(bytes), unconnectedIn(zkDOUBLE)}, {par(inf)}, zkDOUBLE, endless("scalar", "inf")},
      {"_ScalarSubImage", {in(bytes), unconnectedIn(zkDOUBLE)}, {par(1e30)}, zkDOUBLE, beyond("scalar", "64-Bit", "1e+30")},
      {"_ScalarAddImage", {in(grey), unconnectedIn(zkDOUBLE)}, {par(-inf)}, zkBYTE, endless("scalar", "-inf")},
      {"_ScalarMultImage", {in(grey), unconnectedIn(zkDOUBLE)}, {par(inf)}, zkLONG, endless("scalar", "inf")},
  };
  for (const auto& c : cases) {
    const auto r = pixmora().call(c.function, c.inputs, {out(c.output)}, c.params);
    EXPECT_EQ(r.returned, 0) << c.text;
    EXPECT_EQ(r.error, procError(c.text));
    EXPECT_TRUE(r.outputs[0].empty()) << c.text;
  }
  // What the types hold stays: an infinity in a float picture, a value that wraps in 64 bits, and
  // a division by an infinity, which gives 0.
  auto r = pixmora().call("_BinImage", {in(grey)}, {out(zkFLOAT)}, {par(inf), par(-inf), par(128.0)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{-inf, inf}));
  r = pixmora().call("_BinImage", {in(grey)}, {out(zkBYTE)}, {par(300.0), par(9.2e18), par(128.0)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 44}));
  r = pixmora().call("_ScalarDivImage", {in(grey), unconnectedIn(zkDOUBLE)}, {out(zkLONG)}, {par(inf)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace pixmora::testing
