// "MinError Class.": the class of the smallest error, the two rejections with their protocol
// lines, the conversions into the class stream, the stream's name and user data, and the typed
// parameter reads.
#include <limits>
#include <tuple>

#include "classifier_testing.h"
#include "min_error.hpp"

namespace classifier::testing {
namespace {

std::vector<Param> minErrorParams(LONG rejection = 1, double minError = 1, double minDistance = 1) {
  return {par(rejection), par(minError), par(minDistance)};
}

Result classify(const InputPin& errors, zkType out, const std::vector<Param>& params,
                const std::vector<zkMInfo>& meta = {}) {
  return classifierLib().call("_MinError", withStreamMeta({errors}, meta), {classifier::testing::out(out)}, params);
}

// A NaN bound passed every object unnoticed; an infinite one is no bound and stays allowed.
TEST(MinErrorTest, ANaNBoundIsRefusedAndAnInfiniteOneAcceptsEveryObject) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const InputPin errors = in(matrix(zkDOUBLE, 2, 1, {5, 0.5}));
  auto r = classify(errors, zkDOUBLE, minErrorParams(1, nan, 1));
  EXPECT_EQ(r.error, procError("Der Parameter \"MinError\" muss eine Zahl sein (angegeben: nan)."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = classify(errors, zkDOUBLE, minErrorParams(1, 1, nan));
  EXPECT_EQ(r.error, procError("Der Parameter \"MinDistance\" muss eine Zahl sein (angegeben: nan)."));
  r = classify(errors, zkDOUBLE, minErrorParams(1, inf, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{2});
  // With rejection off the bounds are not read: a workspace that holds NaN there classifies.
  r = classify(errors, zkDOUBLE, minErrorParams(0, nan, nan));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{2});
}

TEST(MinErrorTest, TheSmallestErrorDecidesUnlessItIsRejected) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    zkType errors, out;
    std::vector<std::vector<double>> objects;
    std::vector<Param> params;
    std::vector<double> classes;
    std::string protocol;
  } cases[] = {
      {"rejection off", zkDOUBLE, zkLONG, {{0.8, 0.3, 0.5}, {0.3, 0.8, 0.3}}, minErrorParams(0), {2, 1}, ""},
      {"an equal runner-up: gap 0", zkDOUBLE, zkLONG, {{0.3, 0.8, 0.3}}, minErrorParams(1, 1, 0.1), {-2},
       "Object 1: Rejection. Distance too small.(0.00)\r\n"},
      {"runner-up too close", zkDOUBLE, zkLONG, {{0.5, 3.0, 0.9}, {0.5, 1.6, 3.0}}, minErrorParams(), {-2, 1},
       "Object 1: Rejection. Distance too small.(0.40)\r\n"},
      {"the error test comes first", zkDOUBLE, zkLONG, {{0.5, 1.6, 3.0}, {0.5, 1.6}, {2.5, 2.6}}, minErrorParams(),
       {1, 1, -1}, "Object 3: Rejection. Error too large. (2.50)\r\n"},
      {"error and gap equal to their bounds pass", zkDOUBLE, zkDOUBLE, {{1, 2}}, minErrorParams(), {1}, ""},
      {"one error above MinError is rejected, one below passes without a runner-up", zkDOUBLE, zkLONG,
       {{99}, {0.5}, {1}}, minErrorParams(1, 1, 5), {-1, 1, 1}, "Object 1: Rejection. Error too large. (99.00)\r\n"},
      {"one error with rejection off", zkBYTE, zkLONG, {{200}}, minErrorParams(0), {1}, ""},
      {"rejections as BYTEs", zkDOUBLE, zkBYTE, {{5, 9}, {0.5, 0.6}, {0.1, 2}}, minErrorParams(), {255, 254, 1},
       "Object 1: Rejection. Error too large. (5.00)\r\nObject 2: Rejection. Distance too small.(0.10)\r\n"},
      {"a NaN error is never the smallest", zkDOUBLE, zkLONG, {{kNan, 0.3, 0.5}, {0.8, kNan, 0.4}},
       minErrorParams(0), {2, 3}, ""},
      {"a NaN error is never the smallest, rejection on", zkFLOAT, zkLONG, {{kNan, 0.3, 0.5}}, minErrorParams(1, 1, 0.1),
       {2}, ""},
      {"a NaN error is never the runner-up", zkDOUBLE, zkDOUBLE, {{0.3, kNan}, {kNan, 0.5, 0.55}},
       minErrorParams(1, 1, 0.1), {1, -2}, "Object 2: Rejection. Distance too small.(0.05)\r\n"},
      {"errors that are all NaN give no class", zkDOUBLE, zkLONG, {{kNan, kNan}, {kNan}}, minErrorParams(0), {-1, -1},
       "Object 1: Rejection. Error too large. (nan)\r\nObject 2: Rejection. Error too large. (nan)\r\n"},
      {"a gap beyond 32 bits, exact", zkLONG, zkFLOAT, {{2147483647, -2147483648.0}},
       minErrorParams(1, 0, 4294967296.0), {-2}, "Object 1: Rejection. Distance too small.(4294967295.00)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = classify(vectors(c.errors, c.objects), c.out, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
    EXPECT_EQ(r.protocol, c.protocol);
  }
}

// A stream's matrices hold at least one element each; the body given no errors fails no test.
TEST(MinErrorTest, AnObjectOfNoErrorsGetsClass1) {
  MinErrorParams params;
  params.Rejection = 1;
  params.MinError = -1;
  EXPECT_EQ(minErrorDecision<double>(nullptr, 0, params).value, 1);
}

// Each class object is one element without name or user data; the stream takes the error
// stream's, also when it holds no object.
TEST(MinErrorTest, TheClassStreamTakesTheErrorStreamsNameAndUserData) {
  zkMInfo meta;
  meta.zkSetName("Fehler");
  meta.zkSetUserDef(1, 2, 77);
  Matrix errors = matrix(zkDOUBLE, 2, 2, {4, 3, 2, 5});
  errors.name = "Objekt";
  errors.path = "/a.bmp";
  for (const InputPin& stream : {in(errors), in(zkDOUBLE, {})}) {
    auto r = classify(stream, zkLONG, minErrorParams(0), {meta});
    ASSERT_EQ(r.error, "");
    EXPECT_STREQ(r.streams[0].name, "Fehler");
    ASSERT_EQ(r.streams[0].userdef.Count(), 2u);
    EXPECT_EQ(*static_cast<const LONG*>(r.streams[0].userdef[1][2].data), 77);
    if (stream.matrices.empty()) {
      EXPECT_TRUE(r.outputs[0].empty());
    } else {
      ASSERT_EQ(r.outputs[0].size(), 1u);
      const Matrix& m = r.outputs[0][0];
      EXPECT_EQ(std::tie(m.x, m.y, m.planes, m.name, m.path), std::make_tuple(1, 1, 1, std::string(), std::string()));
      EXPECT_EQ(m.values, std::vector<double>{3});
    }
  }
}

TEST(MinErrorTest, ParametersAndTypesAreRefusedBeforeAnyClass) {
  const auto errors = vectors(zkDOUBLE, {{1, 2}});
  auto r = classify(errors, zkLONG, {par(1.0), par(1.0), par(1.0)});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = classify(errors, zkLONG, {par(LONG{1}), par(1.0)});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
  r = classify(errors, zkSHORT, minErrorParams());
  EXPECT_EQ(r.error, refusal("Output", 1));
  auto shortErrors = errors;
  shortErrors.type = zkSHORT;
  r = classify(shortErrors, zkSHORT, minErrorParams());
  EXPECT_EQ(r.error, refusal("Input", 1));
}

}  // namespace
}  // namespace classifier::testing
