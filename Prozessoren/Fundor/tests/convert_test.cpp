// "PConvert": the 25 type pairs in one table, and every matrix with its own shape and name.
#include "fundor_testing.h"

namespace fundor::testing {
namespace {

TEST(ConvertTest, EveryTypePairConvertsByItsPlainRule) {
  const zkType types[] = {zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE};
  // Inputs per source type, and the expected results per target type (rows: from, columns: to).
  struct Row {
    std::vector<double> in;
    std::vector<double> out[5];
  } rows[] = {
      {{200, 0}, {{200, 0}, {200, 0}, {200, 0}, {200, 0}, {200, 0}}},
      {{-1, 300}, {{255, 44}, {-1, 300}, {-1, 300}, {-1, 300}, {-1, 300}}},
      {{70000, -1}, {{112, 255}, {4464, -1}, {70000, -1}, {70000, -1}, {70000, -1}}},
      {{-2.75, 65536.5}, {{254, 0}, {-2, 0}, {-2, 65536}, {-2.75, 65536.5}, {-2.75, 65536.5}}},
      {{255.9, -0.5, 256.0, 0.1, 4294967297.0},
       {{255, 0, 0, 0, 1}, {255, 0, 256, 0, 1}, {255, 0, 256, 0, 1}, {255.9f, -0.5, 256, 0.1f, 4294967296.0}, {255.9, -0.5, 256, 0.1, 4294967297.0}}},
  };
  for (int from = 0; from < 5; ++from)
    for (int to = 0; to < 5; ++to) {
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      const Row& row = rows[from];
      auto r = fundor().call("PConvert", {in(matrix(types[from], static_cast<int32_t>(row.in.size()), 1, row.in))}, {out(types[to])});
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(r.outputs[0][0].values, row.out[to]);
    }
}

TEST(ConvertTest, EveryMatrixKeepsItsOwnShapeNameAndUserData) {
  Matrix a = matrix(zkLONG, 1, 1, {5});
  a.name = "klein";
  Matrix b = matrix(zkLONG, 2, 2, {1, 2, 3, 4}, 1);
  b.name = "groß";
  b.path = "C:\\b.bmp";
  auto r = fundor().call("PConvert", {in(zkLONG, {a, b})}, {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{5}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{1, 2, 3, 4}));  // not cut to the first's size
  EXPECT_EQ(r.outputs[0][1].name, "groß");
  EXPECT_EQ(r.outputs[0][1].path, "C:\\b.bmp");
  EXPECT_EQ(r.outputs[0][1].y, 2);

  r = fundor().call("PConvert", {in(zkSTRING, {})}, {out(zkSTRING)});
  EXPECT_EQ(r.returned, 1);  // no matrices: nothing to convert
}

}  // namespace
}  // namespace fundor::testing
