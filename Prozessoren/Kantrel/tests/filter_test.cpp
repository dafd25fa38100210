// The dispatcher shared by the seven filters: the shape test on matrix 0, the pin types, names and
// user data, and streams of several matrices.
#include "kantrel_testing.h"

namespace kantrel::testing {
namespace {

const char* const kFilters[] = {"Sobel", "Laplace", "Roberts", "Median", "Minimum", "Maximum", "Histo_Ausgleich"};
const std::string kNotGrey = "Prozessor-Fehler: Es werden Grauwertbilder erwartet (x>0, y>0, Planes=1).";

TEST(FilterTest, MatrixZeroMustBeAGreyImageAndTheStreamNameIsPassedFirst) {
  Matrix colour = matrix(zkBYTE, 3, 3, std::vector<double>(27, 1), 3);
  for (const char* fn : kFilters) {
    SCOPED_TRACE(fn);
    Result r = kantrel().call(fn, {in(colour)}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, kNotGrey);
    EXPECT_TRUE(r.outputs[0].empty());
    r = kantrel().call(fn, {in(zkBYTE, {})}, {out(zkBYTE)});
    EXPECT_EQ(r.error, "Prozessor-Fehler: Am 1. Input-Pin liegen keine Matrizen an. Es werden Grauwertbilder erwartet "
                       "(x>0, y>0, Planes=1).");
  }
}

TEST(FilterTest, ShortPinsAreRefusedAfterTheOutputWasSizedAndCleared) {
  const Matrix image = matrix(zkBYTE, 3, 3, std::vector<double>(9, 4));
  Matrix shortImage = image;
  shortImage.type = zkSHORT;
  for (const char* fn : kFilters) {
    SCOPED_TRACE(fn);
    Result r = kantrel().call(fn, {in(shortImage)}, {out(zkBYTE)});
    EXPECT_EQ(r.error, refusal("Input", 1));
    r = kantrel().call(fn, {in(image)}, {out(zkSHORT)});
    EXPECT_EQ(r.error, refusal("Output", 1));
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(9, 0));
  }
}

// Every matrix gets its own output with its own name and user data. A later matrix that is no grey
// image ends the run with the grey-image text before its output is made; the outputs of the
// matrices before it stay.
TEST(FilterTest, EveryMatrixOfTheStreamIsFilteredOnItsOwn) {
  Matrix first = matrix(zkBYTE, 3, 3, {9, 8, 7, 6, 5, 4, 3, 2, 1});
  first.name = "erstes";
  first.path = "C:\\bilder\\a.bmp";
  Matrix second = matrix(zkBYTE, 3, 3, {1, 2, 3, 4, 200, 6, 7, 8, 9});
  second.name = "zweites";
  const Result r = kantrel().call("Minimum", {in(zkBYTE, {first, second})}, {out(zkLONG)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].name, "erstes");
  EXPECT_EQ(r.outputs[0][0].path, "C:\\bilder\\a.bmp");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(r.outputs[0][1].name, "zweites");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0, 0}));

  const Matrix twoPlanes = matrix(zkBYTE, 3, 3, std::vector<double>(18, 200), 2);
  for (const char* fn : kFilters) {
    SCOPED_TRACE(fn);
    const Result mixed = kantrel().call(fn, {in(zkBYTE, {first, twoPlanes, first})}, {out(zkBYTE)});
    EXPECT_EQ(mixed.returned, 0);
    EXPECT_EQ(mixed.error, kNotGrey);
    ASSERT_EQ(mixed.outputs[0].size(), 1u);
    EXPECT_EQ(mixed.outputs[0][0].name, "erstes");
  }
}

}  // namespace
}  // namespace kantrel::testing
