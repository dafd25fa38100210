// Enlarging to powers of two and restoring the size: the body against a reference, the exports
// through the kernel.
#include "resize.hpp"

#include "fft_testing.h"

namespace fftlib::testing {
namespace {

TEST(ResizeBodyTest, CopyCornerKeepsTheCommonBlockAndZeroesTheRest) {
  struct Shape {
    int32_t inX, inY, outX, outY, planes;
  } shapes[] = {{1, 1, 1, 1, 1}, {3, 5, 4, 8, 1}, {7, 1, 8, 1, 3}, {1, 6, 1, 8, 3}, {8, 4, 3, 2, 1}, {5, 5, 5, 5, 3}};
  for (const Shape& s : shapes) {
    std::vector<double> in = ramp(static_cast<size_t>(s.inX) * s.inY * s.planes, 37.5, -300);
    std::vector<BYTE> out(static_cast<size_t>(s.outX) * s.outY * s.planes, 99);
    copyCorner(zkMatrixView<const double>(in.data(), s.inX * s.planes, s.inX, s.inY, s.planes),
               zkMatrixView<BYTE>(out.data(), s.outX * s.planes, s.outX, s.outY, s.planes));
    for (int32_t r = 0; r < s.outY; ++r)
      for (int32_t c = 0; c < s.outX; ++c)
        for (int32_t p = 0; p < s.planes; ++p) {
          const bool inside = r < s.inY && c < s.inX;
          const BYTE expected = inside ? zk::convert<BYTE>(in[(static_cast<size_t>(r) * s.inX + c) * s.planes + p]) : 0;
          EXPECT_EQ(out[(static_cast<size_t>(r) * s.outX + c) * s.planes + p], expected) << r << " " << c << " " << p;
        }
  }
  EXPECT_EQ((std::vector<int64_t>{enlargedSide(1), enlargedSide(2), enlargedSide(3), enlargedSide(5), enlargedSide(257), enlargedSide(1000)}),
            (std::vector<int64_t>{1, 2, 4, 8, 512, 1024}));
}

TEST(ExpandTest, EnlargesEachImageAndWritesItsSizesBeforeEnlarging) {
  Matrix a = matrix(zkDOUBLE, 3, 5, ramp(15, 1, 1));
  a.name = "klein";
  Matrix b = matrix(zkDOUBLE, 300, 1, std::vector<double>(300, 300.7), 1);
  auto r = library().call("_expandFkt", {in(zkDOUBLE, {a, b})}, {out(zkSHORT), out(zkLONG)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  const Matrix& e = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{e.x, e.y, e.planes}), (std::vector<int32_t>{4, 8, 1}));
  EXPECT_EQ(e.name, "klein");
  EXPECT_EQ((std::vector<double>(e.values.begin(), e.values.begin() + 8)), (std::vector<double>{1, 2, 3, 0, 4, 5, 6, 0}));
  EXPECT_EQ(e.values[4 * 4 + 2], 15);
  EXPECT_EQ(e.values[5 * 4], 0);
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][1].x, r.outputs[0][1].y}), (std::vector<int32_t>{512, 1}));
  EXPECT_EQ(r.outputs[0][1].values[0], 300);  // 300.7 truncated, into a short
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{3, 5}));
  EXPECT_EQ(r.outputs[1][1].values, (std::vector<double>{300, 1}));
}

// A size the "X,Y" pin cannot hold is refused, naming the pin, before anything is written: on a
// BYTE pin a width of 300 was kept as 44, and "Größe wiederherstellen" cut the 512 columns the
// picture was enlarged to back to 44.
TEST(ExpandTest, ASizeTheSizePinCannotHoldIsRefusedBeforeTheRestoreCutsWithIt) {
  const Matrix wide = matrix(zkBYTE, 300, 2, std::vector<double>(600, 7));
  for (const auto& [type, side] : {std::pair{zkBYTE, 256}, std::pair{zkSHORT, 32768}}) {
    const Matrix image = matrix(zkDOUBLE, side, 1, std::vector<double>(static_cast<size_t>(side), 1));
    auto r = library().call("_expandFkt", {in(zkDOUBLE, {matrix(zkDOUBLE, 1, 1, {1}), image})}, {out(zkDOUBLE), out(type)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, "Prozessor-Fehler: Der 2. Output-Pin (\"X,Y\") kann den Wert " + std::to_string(side) +
                           " in seinem Datentyp nicht aufnehmen.");
    EXPECT_TRUE(r.outputs[0].empty());
    EXPECT_TRUE(r.outputs[1].empty());
  }
  // The largest sides the pins hold pass.
  auto r = library().call("_expandFkt", {in(matrix(zkBYTE, 255, 1, std::vector<double>(255, 1)))}, {out(zkBYTE), out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{255, 1}));
  // The chain of the two, as a workspace runs it: enlarged, then restored through the sizes.
  r = library().call("_expandFkt", {in(wide)}, {out(zkBYTE), out(zkBYTE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der 2. Output-Pin (\"X,Y\") kann den Wert 300 in seinem Datentyp nicht aufnehmen.");
  r = library().call("_expandFkt", {in(wide)}, {out(zkBYTE), out(zkLONG)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].x, 512);
  r = library().call("_compressFkt", {in(r.outputs[0][0]), in(zkLONG, r.outputs[1])}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][0].x, r.outputs[0][0].y}), (std::vector<int32_t>{300, 2}));
}

TEST(ExpandTest, RunsWithoutTheSizeOutputAndRefusesTypesInPinOrder) {
  auto r = library().call("_expandFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkFLOAT), unconnectedOut(zkLONG)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(library().call("_expandFkt", {in(matrix(zkSHORT, 2, 2, ramp(4)))}, {out(zkBYTE), out(zkLONG)}).error, refusal("Input", 1));
  EXPECT_EQ(library().call("_expandFkt", {in(matrix(zkLONG, 2, 2, ramp(4)))}, {out(zkSHORT), out(zkSTRING)}).error, refusal("Output", 1));
  EXPECT_EQ(library().call("_expandFkt", {in(matrix(zkLONG, 2, 2, ramp(4)))}, {out(zkLONG), unconnectedOut(zkSTRING)}).error,
            refusal("Output", 2));
  r = library().call("_expandFkt", {in(zkBYTE, {})}, {out(zkBYTE), out(zkLONG)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.outputs[0].size(), 0u);
}

TEST(CompressTest, CutsEachImageBackToTheCornerBlockItsSizesGive) {
  Matrix image = matrix(zkLONG, 4, 3, ramp(36, 10000, 0), 3);
  image.name = "gross";
  auto r = library().call("_compressFkt", {in(image), in(matrix(zkFLOAT, 2, 1, {2.9, 2.2}))}, {out(zkSHORT)});
  ASSERT_EQ(r.error, "");
  const Matrix& c = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{c.x, c.y, c.planes}), (std::vector<int32_t>{2, 2, 3}));
  EXPECT_EQ(c.name, "gross");
  // Row 0 (elements 0-5) and row 1 (elements 12-17), each value times 10000 keeping its low 16
  // bits as a signed short: 40000 -> -25536, 120000 -> -11072.
  EXPECT_EQ(c.values, (std::vector<double>{0, 10000, 20000, 30000, -25536, -15536, -11072, -1072, 8928, 18928, 28928, -26608}));
  // A short size object beside a double image.
  r = library().call("_compressFkt", {in(matrix(zkDOUBLE, 8, 8, ramp(64))), in(matrix(zkSHORT, 2, 1, {5, 7}))}, {out(zkDOUBLE)});
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][0].x, r.outputs[0][0].y}), (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(library().call("_compressFkt", {in(matrix(zkBYTE, 2, 2, ramp(4))), in(matrix(zkSHORT, 2, 1, {1, 1}))}, {out(zkBYTE)}).error,
            refusal("Input", 2));
}

TEST(CompressTest, RefusesSizeObjectsThatDoNotFit) {
  const Matrix image = matrix(zkBYTE, 4, 3, ramp(12));
  struct Case {
    std::vector<Matrix> sizes;
    const char* error;
  } cases[] = {
      {{matrix(zkLONG, 1, 2, {2, 2})}, "Prozessor-Fehler: Es liegen am 2. Inputpin wahrscheinlich nicht X und Y an, x=2, y=1, Planes=1."},
      {{}, "Prozessor-Fehler: Es liegen am 2. Inputpin wahrscheinlich nicht X und Y an, x=2, y=1, Planes=1."},
      {{matrix(zkLONG, 2, 1, {0, 2})}, "Prozessor-Fehler: x>0, y>0, Planes>0."},
      {{matrix(zkDOUBLE, 2, 1, {2, 0.5})}, "Prozessor-Fehler: x>0, y>0, Planes>0."},
      {{matrix(zkLONG, 2, 1, {5, 2})}, "Prozessor-Fehler: Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y."},
      {{matrix(zkLONG, 2, 1, {4, 4})}, "Prozessor-Fehler: Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y."},
  };
  for (const Case& c : cases) {
    auto r = library().call("_compressFkt", {in(image), in(zkLONG, c.sizes)}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.outputs[0].size(), 0u);
  }
  // A floating size beyond the LONG range exceeds every picture, one below it is no size: their
  // low 32 bits (2 for 4294967298, 1 for -4294967295) cut a corner without a word.
  struct Far {
    double x, y;
    const char* error;
  } far[] = {{4294967298.0, 1, "Prozessor-Fehler: Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y."},
             {1e19, 1, "Prozessor-Fehler: Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y."},
             {2, 1e300, "Prozessor-Fehler: Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y."},
             {3, -4294967295.0, "Prozessor-Fehler: x>0, y>0, Planes>0."}};
  for (const Far& f : far) {
    auto r = library().call("_compressFkt", {in(image), in(matrix(zkDOUBLE, 2, 1, {f.x, f.y}))}, {out(zkBYTE)});
    EXPECT_EQ(r.error, f.error) << f.x << " " << f.y;
    EXPECT_EQ(r.outputs[0].size(), 0u);
  }
  // Two images, one size object: the first is restored, the second fails.
  auto r = library().call("_compressFkt", {in(zkBYTE, {image, image}), in(matrix(zkLONG, 2, 1, {1, 1}))}, {out(zkBYTE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Es liegen am 2. Inputpin wahrscheinlich nicht X und Y an, x=2, y=1, Planes=1.");
  EXPECT_EQ(r.outputs[0].size(), 1u);
}

}  // namespace
}  // namespace fftlib::testing
