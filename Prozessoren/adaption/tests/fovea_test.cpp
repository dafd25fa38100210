// "Fovea": every matrix handed on with its name and user data, converted to the output type.
#include "adaption_testing.h"

namespace adaption::testing {
namespace {

TEST(FoveaTest, EveryMatrixIsHandedOnWithItsNameAndUserData) {
  Matrix grey = matrix(zkBYTE, 3, 2, {0, 1, 2, 253, 254, 255});
  grey.name = "grau";
  grey.path = "C:\\bilder\\grau.bmp";
  Matrix colour = matrix(zkBYTE, 2, 1, {10, 20, 30, 40, 50, 60}, 3);
  colour.name = "farbig";
  const Result r = adaption().call("_Fowea", {in(zkBYTE, {grey, colour})}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, grey.values);
  EXPECT_EQ(r.outputs[0][0].name + "|" + r.outputs[0][0].path, "grau|C:\\bilder\\grau.bmp");
  EXPECT_EQ(r.outputs[0][1].values, colour.values);
  EXPECT_EQ(r.outputs[0][1].planes, 3);
  EXPECT_EQ(r.outputs[0][1].name, "farbig");
}

TEST(FoveaTest, ElementsConvertWithoutClamping) {
  EXPECT_EQ(adaption()
                .call("_Fowea", {in(matrix(zkDOUBLE, 4, 1, {300.7, -0.5, -1.5, 7}))}, {out(zkBYTE)})
                .outputs[0][0]
                .values,
            (std::vector<double>{44, 0, 255, 7}));
  EXPECT_EQ(adaption().call("_Fowea", {in(matrix(zkLONG, 2, 1, {256, -3}))}, {out(zkBYTE)}).outputs[0][0].values,
            (std::vector<double>{0, 253}));
  EXPECT_EQ(adaption().call("_Fowea", {in(matrix(zkFLOAT, 2, 1, {-2.75, 1e6}))}, {out(zkLONG)}).outputs[0][0].values,
            (std::vector<double>{-2, 1e6}));
}

TEST(FoveaTest, AnEmptyStreamAndRefusedTypes) {
  const Result empty = adaption().call("_Fowea", {in(zkLONG, {})}, {out(zkDOUBLE)});
  EXPECT_EQ(empty.returned, 1);
  EXPECT_TRUE(empty.outputs[0].empty());
  Matrix shortImage = matrix(zkSHORT, 1, 1, {1});
  EXPECT_EQ(adaption().call("_Fowea", {in(shortImage)}, {out(zkSHORT)}).error, refusal("Input", 1));
  EXPECT_EQ(adaption().call("_Fowea", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkSHORT)}).error, refusal("Output", 1));
}

}  // namespace
}  // namespace adaption::testing
