// The scalar processors: the rule against a naive reference, the worked examples and the scalar
// sources through the kernel.
#include "scalar_ops.hpp"

#include "pixmora_testing.h"

namespace pixmora::testing {
namespace {

// The scalar as Add and Sub hold it in the input type.
template <class TIn>
double heldRef(double s) {
  if constexpr (std::is_same_v<TIn, BYTE>) return static_cast<double>(static_cast<int64_t>(s) & 0xff);
  if constexpr (std::is_same_v<TIn, LONG>) return static_cast<double>(static_cast<int32_t>(static_cast<int64_t>(s)));
  if constexpr (std::is_same_v<TIn, float>) return static_cast<double>(static_cast<float>(s));
  return s;
}

template <class Op, class TIn, class TOut>
TOut reference(TIn e, double s) {
  constexpr bool add = std::is_same_v<Op, AddOp>, sub = std::is_same_v<Op, SubOp>;
  if constexpr (add || sub) {
    const double h = heldRef<TIn>(s);
    if constexpr (std::is_integral_v<TIn>) {
      const int64_t v = add ? int64_t{e} + static_cast<int64_t>(h) : int64_t{e} - static_cast<int64_t>(h);
      return refStoreInt<TOut>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
    } else {
      return refStore<TOut>(add ? static_cast<double>(e) + h : static_cast<double>(e) - h);
    }
  } else if constexpr (std::is_same_v<Op, MulOp>) {
    return refStore<TOut>(static_cast<double>(e) * s);
  } else {
    return refStore<TOut>(static_cast<double>(e) / s);
  }
}

template <class Op>
void checkOp(std::mt19937& rng) {
  forEachPair([&]<class TIn, class TOut>() {
    for (double s : {300.0, -10.0, 2.5, 0.1, -3e9}) {
      SCOPED_TRACE("scalar " + std::to_string(s));
      checkRule<TIn, TOut>([&] { return ScalarRule<Op, TIn>(s); }, [&](TIn e) { return reference<Op, TIn, TOut>(e, s); },
                           rng);
    }
  });
}

TEST(ScalarBodyTest, EveryOperationMatchesTheReferenceForEveryTypePair) {
  std::mt19937 rng(11);
  checkOp<AddOp>(rng);
  checkOp<SubOp>(rng);
  checkOp<MulOp>(rng);
  checkOp<DivOp>(rng);
}

Result runScalar(const char* op, zkType inType, std::vector<double> values, zkType outType, InputPin scalar,
                 double parameter = 1) {
  return pixmora().call(op, {in(matrix(inType, static_cast<int32_t>(values.size()), 1, values)), scalar},
                        {out(outType)}, {par(parameter)});
}

TEST(ScalarTest, WorkedExamples) {
  struct Case {
    const char* op;
    zkType inType;
    double element;
    zkType outType;
    double scalar;
    bool fromPin;
    double expected;
  } cases[] = {
      {"_ScalarAddImage", zkBYTE, 250, zkBYTE, 300, false, 38},
      {"_ScalarAddImage", zkBYTE, 250, zkLONG, 300, false, 294},
      {"_ScalarAddImage", zkBYTE, 5, zkBYTE, -10, false, 251},
      {"_ScalarAddImage", zkBYTE, 5, zkLONG, -10, true, 251},
      {"_ScalarSubImage", zkBYTE, 5, zkBYTE, 10, false, 251},
      {"_ScalarSubImage", zkBYTE, 5, zkLONG, 10, false, -5},
      {"_ScalarSubImage", zkBYTE, 5, zkDOUBLE, 10, false, -5},
      {"_ScalarAddImage", zkLONG, 2147483647, zkLONG, 1, false, -2147483648.0},
      {"_ScalarAddImage", zkFLOAT, 0, zkDOUBLE, 0.1, false, 0.100000001490116119384765625},
      {"_ScalarMultImage", zkBYTE, 3, zkBYTE, 2.5, true, 7},
      {"_ScalarMultImage", zkBYTE, 3, zkDOUBLE, 2.5, true, 7.5},
      {"_ScalarDivImage", zkLONG, 7, zkLONG, 0.5, true, 14},
      {"_ScalarDivImage", zkLONG, 7, zkLONG, 2, false, 3},
      {"_ScalarDivImage", zkLONG, -7, zkLONG, 2, false, -3},
      {"_ScalarDivImage", zkLONG, -7, zkBYTE, 2, false, 253},
      {"_ScalarMultImage", zkDOUBLE, -1.5, zkBYTE, 1, false, 255},
      {"_ScalarMultImage", zkDOUBLE, 300.7, zkBYTE, 1, false, 44},
      {"_ScalarMultImage", zkDOUBLE, 1e30, zkLONG, 1, false, 0},
      {"_ScalarMultImage", zkDOUBLE, 3e9, zkLONG, 1, false, 3e9 - 4294967296.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.element) + " with " + std::to_string(c.scalar));
    const auto r = runScalar(c.op, c.inType, {c.element}, c.outType,
                             c.fromPin ? in(matrix(zkDOUBLE, 1, 1, {c.scalar})) : unconnectedIn(zkDOUBLE), c.scalar);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{c.expected}));
  }
}

// A fractional parameter used to be cut to the image's integer type for Mult and Div (2.5
// multiplied a BYTE image by 2, 0.5 failed as a division by 0). The parameter now counts whole,
// as the same value from the "Scalar" pin always did; integral parameters give what they gave.
TEST(ScalarTest, AFractionalParameterCountsWholeOnIntegerImages) {
  auto r = runScalar("_ScalarMultImage", zkBYTE, {3}, zkDOUBLE, unconnectedIn(zkDOUBLE), 2.5);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{7.5}));
  r = runScalar("_ScalarDivImage", zkLONG, {7}, zkLONG, unconnectedIn(zkDOUBLE), 0.5);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{14}));
  r = runScalar("_ScalarMultImage", zkBYTE, {3}, zkLONG, unconnectedIn(zkDOUBLE), 2);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{6}));
}

TEST(ScalarTest, DivisionByZeroFromTheParameterOrASingleScalar) {
  const std::string text = "Prozessor-Fehler: Division durch 0; Wählen Sie bitte im Konfigurationsmenü ein scalar ungleich 0 aus!";
  for (double zero : {0.0, -0.0, static_cast<double>(NAN)}) {
    auto r = runScalar("_ScalarDivImage", zkLONG, {7}, zkLONG, unconnectedIn(zkDOUBLE), zero);
    EXPECT_EQ(r.error, text);
    EXPECT_TRUE(r.outputs[0].empty());
    r = runScalar("_ScalarDivImage", zkLONG, {7}, zkLONG, in(matrix(zkDOUBLE, 1, 1, {zero})));
    EXPECT_EQ(r.error, text);
  }
  // Add, Sub and Mult accept 0.
  EXPECT_EQ(runScalar("_ScalarMultImage", zkLONG, {7}, zkLONG, unconnectedIn(zkDOUBLE), 0).error, "");
}

TEST(ScalarTest, AConnectedPinWithoutMatricesCopiesTheImagesWithOneWarning) {
  for (const char* op : {"_ScalarAddImage", "_ScalarSubImage", "_ScalarMultImage", "_ScalarDivImage"}) {
    const auto r = pixmora().call(op, {in(zkFLOAT, {matrix(zkFLOAT, 2, 1, {2.5, -1}), matrix(zkFLOAT, 1, 1, {4})}),
                                       in(zkDOUBLE, {})},
                                  {out(zkLONG)}, {par(0.0)});
    ASSERT_EQ(r.error, "") << op;
    EXPECT_EQ(r.warning, "Keine Daten vorhanden! Operation wird nicht durchgeführt.");
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, -1}));
    EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{4}));
  }
}

TEST(ScalarTest, OnlyTheFirstElementOfAScalarMatrixCounts) {
  const auto r = runScalar("_ScalarAddImage", zkLONG, {1, 2}, zkLONG, in(matrix(zkDOUBLE, 3, 1, {10, 20, 30})));
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{11, 12}));
}

std::vector<Matrix> images(int n) {
  std::vector<Matrix> m;
  for (int i = 0; i < n; ++i) m.push_back(matrix(zkLONG, 1, 1, {12}));
  return m;
}
std::vector<Matrix> scalars(std::vector<double> values) {
  std::vector<Matrix> m;
  for (double v : values) m.push_back(matrix(zkDOUBLE, 1, 1, {v}));
  return m;
}

TEST(ScalarTest, SeveralScalarsGoImageByImage) {
  auto r = pixmora().call("_ScalarDivImage", {in(zkLONG, images(3)), in(zkDOUBLE, scalars({2, 3, 0}))}, {out(zkLONG)},
                          {par(1.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Division durch 0;");
  ASSERT_EQ(r.outputs[0].size(), 3u);  // matrix 2 was sized before its scalar was tested
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{6}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{4}));

  r = pixmora().call("_ScalarAddImage", {in(zkLONG, images(3)), in(zkDOUBLE, scalars({1, 2}))}, {out(zkLONG)}, {par(1.0)});
  EXPECT_EQ(r.error,
            "Prozessor-Fehler: Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. "
            "Input-Pin).");

  InputChecksOff off;
  r = pixmora().call("_ScalarAddImage", {in(zkLONG, images(2)), in(zkDOUBLE, scalars({1, 2, 3}))}, {out(zkLONG)},
                     {par(1.0)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{14}));
}

// With the input checks off, an image beyond the scalar pin's last matrix used to read a scalar
// matrix that does not exist.
TEST(ScalarTest, FewerScalarsThanImagesAreRefusedBeforeAnythingIsWritten) {
  InputChecksOff off;
  const auto r = pixmora().call("_ScalarAddImage", {in(zkLONG, images(3)), in(zkDOUBLE, scalars({1, 2}))},
                                {out(zkLONG)}, {par(1.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Am 2. Input-Pin liegen nur 2 Skalare für 3 Bilder an.");
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(ScalarTest, RefusesShortImagesAndAScalarPinThatIsNotDouble) {
  EXPECT_EQ(runScalar("_ScalarAddImage", zkSHORT, {1}, zkBYTE, unconnectedIn(zkDOUBLE)).error, refusal("Input", 1));
  EXPECT_EQ(runScalar("_ScalarAddImage", zkBYTE, {1}, zkSHORT, unconnectedIn(zkDOUBLE)).error, refusal("Output", 1));
  EXPECT_EQ(runScalar("_ScalarAddImage", zkBYTE, {1}, zkBYTE, unconnectedIn(zkFLOAT)).error, refusal("Input", 2));
  EXPECT_EQ(runScalar("_ScalarAddImage", zkBYTE, {1}, zkBYTE, in(matrix(zkLONG, 1, 1, {1}))).error, refusal("Input", 2));
  // An image pin without matrices: no output matrix, no error.
  const auto r = pixmora().call("_ScalarAddImage", {in(zkBYTE, {}), unconnectedIn(zkDOUBLE)}, {out(zkBYTE)}, {par(1.0)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace pixmora::testing
