// "RGB Splitten" and "RGB Join": the bodies over every element type and loop-breaking size, the
// element conversions on edge values through both exports, and the streams, checks and texts.
#include "colour_planes.hpp"

#include <climits>
#include <limits>

#include <hwy/aligned_allocator.h>

#include "pixmora_testing.h"
#include "zkEveryTarget.h"

namespace pixmora::testing {
namespace {

struct Size {
  int32_t x, y;
};
const Size kSizes[] = {{1, 1}, {9, 1}, {1, 5}, {13, 3}, {257, 2}};

// Split into three planes of the same type, then join them again: each plane holds its elements
// and the picture comes back bit for bit, also from an input whose rows are padded (stride beyond
// the row), on every instruction set.
TEST(ColourPlanesBodyTest, SplitThenJoinGivesBackThePictureForEveryType) {
  std::mt19937 rng(5);
  auto roundTrip = [&]<class T>() {
    for (const Size s : kSizes)
      for (ptrdiff_t pad : {0, 2}) {
        SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y) + " pad " + std::to_string(pad));
        const ptrdiff_t stride = 3 * s.x + pad;
        const std::vector<T> picture = randomElements<T>(static_cast<size_t>(stride * s.y), rng);
        const size_t n = static_cast<size_t>(s.x) * s.y;
        std::vector<T> r(n), g(n), b(n), joined(3 * n);
        splitPlanes(zkMatrixView<const T>(picture.data(), stride, s.x, s.y, 3),
                    zkMatrixView<T>(r.data(), s.x, s.x, s.y, 1), zkMatrixView<T>(g.data(), s.x, s.x, s.y, 1),
                    zkMatrixView<T>(b.data(), s.x, s.x, s.y, 1));
        joinPlanes(zkMatrixView<const T>(r.data(), s.x, s.x, s.y, 1), zkMatrixView<const T>(g.data(), s.x, s.x, s.y, 1),
                   zkMatrixView<const T>(b.data(), s.x, s.x, s.y, 1),
                   zkMatrixView<T>(joined.data(), 3 * s.x, s.x, s.y, 3));
        for (int32_t y = 0; y < s.y; ++y)
          for (int32_t e = 0; e < 3 * s.x; ++e) {
            const T plane = (e % 3 == 0 ? r : e % 3 == 1 ? g : b)[static_cast<size_t>(y * s.x + e / 3)];
            ASSERT_TRUE(same(plane, picture[y * stride + e])) << "row " << y << " element " << e;
            ASSERT_TRUE(same(joined[y * 3 * s.x + e], picture[y * stride + e])) << "row " << y << " element " << e;
          }
      }
  };
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    roundTrip.operator()<BYTE>();
    roundTrip.operator()<LONG>();
    roundTrip.operator()<float>();
    roundTrip.operator()<double>();
  });
}

// The vector parts with their outputs stored past the caches, from outputs on whole vectors and
// one element off them (where they fall back to ordinary stores), move the same elements on
// every instruction set.
TEST(ColourPlanesBodyTest, StreamedVectorPartsMoveTheSameElementsOnEveryTarget) {
  std::mt19937 rng(11);
  auto check = [&]<class T>() {
    constexpr size_t n = 1001;
    const std::vector<T> picture = randomElements<T>(3 * n, rng);
    auto planes = ::hwy::AllocateAligned<T>(3 * (n + 1));
    auto joined = ::hwy::AllocateAligned<T>(3 * n + 1);
    for (size_t offset : {0, 1})
      for (bool stream : {false, true}) {
        SCOPED_TRACE("offset " + std::to_string(offset) + (stream ? " streamed" : ""));
        T* r = planes.get() + offset;
        T* g = r + n + 1;
        T* b = g + n + 1;
        const size_t split = detail::splitVector(picture.data(), r, g, b, n, stream);
        const size_t join = detail::joinVector<T>(r, g, b, joined.get() + offset, split, stream);
        EXPECT_GE(split + 64, n);
        EXPECT_EQ(join, split);
        for (size_t j = 0; j < split; ++j) {
          ASSERT_TRUE(same(r[j], picture[3 * j]) && same(g[j], picture[3 * j + 1]) && same(b[j], picture[3 * j + 2]))
              << j;
          for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(same(joined[offset + 3 * j + k], picture[3 * j + k])) << j;
        }
      }
  };
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    check.operator()<BYTE>();
    check.operator()<LONG>();
    check.operator()<float>();
    check.operator()<double>();
  });
}

// Mixed types, a skipped output and inputs of several planes, against a naive loop.
TEST(ColourPlanesBodyTest, MixedTypesSkippedOutputsAndPlaneStepsMatchANaiveLoop) {
  std::mt19937 rng(9);
  for (const Size s : kSizes) {
    const size_t n = static_cast<size_t>(s.x) * s.y;
    const std::vector<double> picture = randomElements<double>(3 * n, rng);
    std::vector<BYTE> r(n, 7);
    std::vector<LONG> b(n);
    splitPlanes(zkMatrixView<const double>(picture.data(), 3 * s.x, s.x, s.y, 3),
                zkMatrixView<BYTE>(r.data(), s.x, s.x, s.y, 1), zkMatrixView<float>(),
                zkMatrixView<LONG>(b.data(), s.x, s.x, s.y, 1));
    for (size_t j = 0; j < n; ++j) {
      ASSERT_EQ(r[j], refStore<BYTE>(picture[3 * j]));
      ASSERT_EQ(b[j], refStore<LONG>(picture[3 * j + 2]));
    }
    // "rot" of two planes, "grün" of one, "blau" of three: plane 0 of each.
    const std::vector<float> rot = randomElements<float>(2 * n, rng);
    const std::vector<LONG> gruen = randomElements<LONG>(n, rng);
    const std::vector<BYTE> blau = randomElements<BYTE>(3 * n, rng);
    std::vector<SHORT> joined(3 * n);
    joinPlanes(zkMatrixView<const float>(rot.data(), 2 * s.x, s.x, s.y, 2),
               zkMatrixView<const LONG>(gruen.data(), s.x, s.x, s.y, 1),
               zkMatrixView<const BYTE>(blau.data(), 3 * s.x, s.x, s.y, 3),
               zkMatrixView<SHORT>(joined.data(), 3 * s.x, s.x, s.y, 3));
    for (size_t j = 0; j < n; ++j) {
      ASSERT_EQ(joined[3 * j], refStore<SHORT>(rot[2 * j]));
      ASSERT_EQ(joined[3 * j + 1], refStoreInt<SHORT>(gruen[j]));
      ASSERT_EQ(joined[3 * j + 2], SHORT{blau[3 * j]});
    }
  }
}

// One element of every source type through each export into every target type.
TEST(ColourPlanesTest, ConversionsTruncateThroughSixtyFourBitsAndKeepTheLowBits) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    zkType from;
    double value;
    zkType to;
    double expected;
  } cases[] = {
      {zkDOUBLE, 300.7, zkBYTE, 44},
      {zkDOUBLE, 300.7, zkLONG, 300},
      {zkDOUBLE, -1.5, zkBYTE, 255},
      {zkDOUBLE, -1.5, zkLONG, -1},
      {zkDOUBLE, -2.5, zkBYTE, 254},
      {zkDOUBLE, 2.9, zkLONG, 2},
      {zkDOUBLE, 3e9, zkLONG, 3e9 - 4294967296.0},
      {zkDOUBLE, 3e9, zkBYTE, 0},
      {zkDOUBLE, 4294967301.0, zkLONG, 5},
      {zkDOUBLE, 4294967301.0, zkBYTE, 5},
      {zkDOUBLE, 9223372036854774784.0, zkLONG, -1024},  // just below 2^63
      {zkDOUBLE, 9223372036854775808.0, zkLONG, 0},      // 2^63: beyond 64 bits
      {zkDOUBLE, 1e20, zkBYTE, 0},
      {zkDOUBLE, 1e20, zkLONG, 0},
      {zkDOUBLE, nan, zkLONG, 0},
      {zkDOUBLE, nan, zkBYTE, 0},
      {zkDOUBLE, inf, zkLONG, 0},
      {zkDOUBLE, -inf, zkBYTE, 0},
      {zkDOUBLE, 1e39, zkFLOAT, inf},
      {zkDOUBLE, -1e39, zkFLOAT, -inf},
      {zkDOUBLE, 16777217.0, zkFLOAT, 16777216.0},
      {zkDOUBLE, nan, zkFLOAT, nan},
      {zkDOUBLE, nan, zkDOUBLE, nan},
      {zkFLOAT, 300.5, zkBYTE, 44},
      {zkFLOAT, -1.5, zkLONG, -1},
      {zkFLOAT, 3e9, zkLONG, 3e9 - 4294967296.0},
      {zkFLOAT, 0.1, zkDOUBLE, 0.100000001490116119384765625},
      {zkLONG, -1, zkBYTE, 255},
      {zkLONG, 256, zkBYTE, 0},
      {zkLONG, 16777217, zkFLOAT, 16777216.0},
      {zkLONG, INT_MIN, zkDOUBLE, INT_MIN},
      {zkBYTE, 255, zkFLOAT, 255},
      {zkBYTE, 255, zkLONG, 255},
      {zkBYTE, 200, zkDOUBLE, 200},
  };
  auto expectAll = [](const Matrix& m, double expected) {
    for (double v : m.values) EXPECT_TRUE(same(v, expected)) << v;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " from " + std::to_string(c.from) + " to " + std::to_string(c.to));
    auto r = pixmora().call("_RGBSplitt", {in(matrix(c.from, 1, 1, {c.value, c.value, c.value}, 3))},
                            {out(c.to), out(c.to), out(c.to)});
    ASSERT_EQ(r.error, "");
    for (int k = 0; k < 3; ++k) expectAll(r.outputs[k][0], c.expected);
    r = pixmora().call(
        "_RGBJoin",
        {in(matrix(c.from, 1, 1, {c.value})), in(matrix(c.from, 1, 1, {c.value})), in(matrix(c.from, 1, 1, {c.value}))},
        {out(c.to)});
    ASSERT_EQ(r.error, "");
    expectAll(r.outputs[0][0], c.expected);
  }
}

Matrix named(Matrix m, const std::string& name, const std::string& path) {
  m.name = name;
  m.path = path;
  return m;
}

TEST(ColourPlanesTest, SplitWritesEachPlaneWithTheInputMatrixGeometryNameAndUserData) {
  const auto r = pixmora().call("_RGBSplitt",
                                {in(zkDOUBLE, {named(matrix(zkDOUBLE, 2, 1, {1, 2, 3, 4.5, 5, 6}, 3), "a", "p/a"),
                                               named(matrix(zkDOUBLE, 1, 2, {7, 8, 9, 10, 11, 12}, 3), "b", "")})},
                                {out(zkBYTE), out(zkFLOAT), out(zkLONG)});
  ASSERT_EQ(r.error, "");
  const std::vector<std::vector<std::vector<double>>> expected = {
      {{1, 4}, {7, 10}}, {{2, 5}, {8, 11}}, {{3, 6}, {9, 12}}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(r.outputs[k].size(), 2u);
    for (int m = 0; m < 2; ++m) EXPECT_EQ(r.outputs[k][m].values, expected[k][m]) << k << " " << m;
    EXPECT_EQ((std::vector<int32_t>{r.outputs[k][1].x, r.outputs[k][1].y, r.outputs[k][1].planes}),
              (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(r.outputs[k][0].name + "|" + r.outputs[k][0].path, "a|p/a");
    EXPECT_EQ(r.outputs[k][1].name, "b");
  }
}

TEST(ColourPlanesTest, SplitWritesOnlyTheConnectedOutputs) {
  const InputPin picture = in(matrix(zkLONG, 2, 1, {1, 2, 3, 4, 5, 6}, 3));
  auto r = pixmora().call("_RGBSplitt", {picture}, {unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE), out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{3, 6}));
  // With no output connected the input is not even read: one plane is no fault then.
  r = pixmora().call("_RGBSplitt", {in(matrix(zkLONG, 1, 1, {1}))},
                     {unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
  // An input stream without matrices: nothing to write, success.
  r = pixmora().call("_RGBSplitt", {in(zkBYTE, {})}, {out(zkBYTE), unconnectedOut(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(ColourPlanesTest, SplitRefusesOtherPlaneCountsAndKeepsTheMatricesWrittenBefore) {
  for (int32_t planes : {1, 2, 4}) {
    std::vector<Matrix> stream(5, matrix(zkBYTE, 1, 1, {1, 2, 3}, 3));
    stream[2] = matrix(zkBYTE, 1, 1, std::vector<double>(static_cast<size_t>(planes), 9), planes);
    const auto r =
        pixmora().call("_RGBSplitt", {in(zkBYTE, stream)}, {out(zkBYTE), unconnectedOut(zkDOUBLE), out(zkLONG)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, "Prozessor-Fehler: Es liegen keine RGB - Bilder an (Planes = 3).");
    EXPECT_EQ(r.outputs[0].size(), 2u);
    EXPECT_EQ(r.outputs[2].size(), 2u);
  }
}

TEST(ColourPlanesTest, EachPinIsJudgedInOrderWithItsOwnText) {
  const Matrix picture = matrix(zkBYTE, 1, 1, {1, 2, 3}, 3);
  const Matrix plane = matrix(zkBYTE, 1, 1, {1});
  const Matrix shortPlane = matrix(zkSHORT, 1, 1, {1});
  struct Case {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<OutputPin> outputs;
    std::string error;
  } cases[] = {
      {"_RGBSplitt", {in(picture)}, {out(zkBYTE), out(zkSHORT), out(zkSHORT)}, refusal("Output", 2)},
      {"_RGBSplitt", {in(picture)}, {out(zkBYTE), out(zkBYTE), unconnectedOut(zkSHORT)}, refusal("Output", 3)},
      {"_RGBJoin", {in(plane), in(shortPlane), in(shortPlane)}, {out(zkSHORT)}, refusal("Input", 2)},
      {"_RGBJoin", {in(plane), in(plane), in(shortPlane)}, {out(zkSHORT)}, refusal("Input", 3)},
      {"_RGBJoin", {in(plane), in(plane), in(plane)}, {out(zkSHORT)}, refusal("Output", 1)},
  };
  for (const Case& c : cases) {
    const auto r = pixmora().call(c.function, c.inputs, c.outputs);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    for (const auto& stream : r.outputs) EXPECT_TRUE(stream.empty());
  }
}

TEST(ColourPlanesTest, JoinInterleavesThePlanes) {
  const auto r = pixmora().call(
      "_RGBJoin",
      {in(matrix(zkBYTE, 2, 1, {10, 20})), in(matrix(zkBYTE, 2, 1, {30, 40})), in(matrix(zkBYTE, 2, 1, {50, 60}))},
      {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& m = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(m.values, (std::vector<double>{10, 30, 50, 20, 40, 60}));
}

TEST(ColourPlanesTest, JoinTakesPlaneZeroWithOneWarningAndTheNamesOfTheFirstInput) {
  auto stream = [](double base, const std::string& name) {
    std::vector<Matrix> s;
    for (int d = 0; d < 3; ++d)
      s.push_back(named(matrix(zkFLOAT, 2, 1, {base + d, -1, base + d + 0.5, -1}, 2), name + std::to_string(d), name));
    return s;
  };
  const auto r = pixmora().call(
      "_RGBJoin", {in(zkFLOAT, stream(10, "r")), in(zkFLOAT, stream(20, "g")), in(zkFLOAT, stream(30, "b"))},
      {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "Es liegen mehrbandige Daten an (Planes > 1). Nur der 1. Plane wird berücksichtigt.");
  EXPECT_EQ(r.warningCount, 1);
  ASSERT_EQ(r.outputs[0].size(), 3u);
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(r.outputs[0][d].values,
              (std::vector<double>{10.0 + d, 20.0 + d, 30.0 + d, 10.5 + d, 20.5 + d, 30.5 + d}));
    EXPECT_EQ(r.outputs[0][d].name + "|" + r.outputs[0][d].path, "r" + std::to_string(d) + "|r");
  }
}

std::vector<Matrix> planes(int count, int32_t x = 1) {
  return std::vector<Matrix>(static_cast<size_t>(count),
                             matrix(zkBYTE, x, 1, std::vector<double>(static_cast<size_t>(x), 1)));
}

TEST(ColourPlanesTest, JoinRefusesInputsThatDisagreeOrHoldNoMatrix) {
  const std::string count =
      "Prozessor-Fehler: Am 1., 2. und 3. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. "
      "Input-Pin).";
  const std::string sizes =
      "Prozessor-Fehler: Am 1., 2. und 3. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. "
      "(Fehlgeschlagen am 3. Input-Pin)";
  struct Case {
    std::vector<Matrix> rot, gruen, blau;
    std::string error;
  } cases[] = {
      {planes(3), planes(2), planes(3), count},
      {planes(2), planes(2), planes(2, 3), sizes},
      {{}, {}, {}, "Prozessor-Fehler: Es werden Matrizen (Vektoren) erwartet (x>0, y>0, Planes>0)."},
  };
  for (const Case& c : cases) {
    const auto r =
        pixmora().call("_RGBJoin", {in(zkBYTE, c.rot), in(zkBYTE, c.gruen), in(zkBYTE, c.blau)}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// With the input checks off, inputs that disagree used to be read past their last matrix and
// past their rows; they are refused, and every matrix is sized from its own first input.
TEST(ColourPlanesTest, JoinWithTheChecksOffNeverReadsPastAnInput) {
  InputChecksOff off;
  auto r =
      pixmora().call("_RGBJoin", {in(zkBYTE, planes(3)), in(zkBYTE, planes(3)), in(zkBYTE, planes(2))}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Am 3. Input-Pin liegen weniger Matrizen an als am 1. Input-Pin.");
  EXPECT_TRUE(r.outputs[0].empty());

  std::vector<Matrix> narrow = planes(3, 4);
  narrow[1] = matrix(zkBYTE, 2, 1, {1, 1});
  r = pixmora().call("_RGBJoin", {in(zkBYTE, planes(3, 4)), in(zkBYTE, narrow), in(zkBYTE, planes(3, 4))},
                     {out(zkBYTE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die 2. Matrix am 2. Input-Pin ist anders dimensioniert als am 1. Input-Pin.");
  EXPECT_EQ(r.outputs[0].size(), 1u);

  // All three inputs grow together: each output matrix takes its own size.
  std::vector<Matrix> growing = {matrix(zkBYTE, 1, 1, {1}), matrix(zkBYTE, 3, 1, {1, 2, 3})};
  r = pixmora().call("_RGBJoin", {in(zkBYTE, growing), in(zkBYTE, growing), in(zkBYTE, growing)}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

// A kernel failure inside the matrix loop (here: a stream whose elements are not of its pin's
// type) used to end the processing quietly with success; it is now the run's error.
TEST(ColourPlanesTest, AKernelFailureInsideTheMatrixLoopIsReportedNotSwallowed) {
  pixmora();
  struct Case {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<std::pair<int32_t, int32_t>> pinTypes;  // as the pin table claims them
    int32_t outputs;
    const char* error;
  } cases[] = {
      {"_RGBSplitt",
       {in(matrix(zkBYTE, 1, 1, {1, 2, 3}, 3))},
       {{0, zkLONG}},
       3,
       "Prozessor-Fehler: Die Daten am 1. Input-Pin haben nicht den Datentyp des Pins."},
      {"_RGBJoin",
       {in(matrix(zkBYTE, 1, 1, {1})), in(matrix(zkBYTE, 1, 1, {2})), in(matrix(zkBYTE, 1, 1, {3}))},
       {{0, zkBYTE}, {1, zkDOUBLE}, {2, zkBYTE}},
       1,
       "Prozessor-Fehler: Die Daten am 2. Input-Pin haben nicht den Datentyp des Pins."},
  };
  for (const Case& c : cases) {
    resetKernel();
    writeStreams(c.inputs);
    std::vector<std::pair<int32_t, int32_t>> outputs;
    for (int32_t k = 0; k < c.outputs; ++k) outputs.emplace_back(static_cast<int32_t>(c.inputs.size()) + k, zkBYTE);
    PinTable table(c.pinTypes, outputs);
    plat::HMODULE module = nullptr;
    const zkProcFn fn = vbGetFnPtr(PIXMORA_LIBRARY, c.function, &module);
    vbPutData(nullptr, nullptr, table.get());
    EXPECT_EQ(vbCallFnPtr(&fn, PIXMORA_LIBRARY, c.function), 0) << c.function;
    vbPutData(nullptr, nullptr, nullptr);
    vbFreeLib(&module);
    EXPECT_EQ(takeText(vbGetError), c.error);
  }
  resetKernel();
}

}  // namespace
}  // namespace pixmora::testing
