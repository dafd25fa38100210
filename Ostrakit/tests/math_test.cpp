// zkMath and zkTavo.
#include <gtest/gtest.h>

#include <cmath>

#include "Ostrakit/zkMath.h"
#include "Ostrakit/zkTavo.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

const std::vector<double>& doubles(const zkValue& v) { return v.array()->data<double>(); }

// The mean of the 2u+1 samples around position i (1-based), mirrored at both ends: the
// definition the running means must reproduce.
double windowMean(const std::vector<double>& r, int i, int u) {
  int n = static_cast<int>(r.size());
  double sum = 0;
  for (int p = i - u; p <= i + u; ++p) {
    int q = p < 1 ? 2 - p : p > n ? 2 * n - p : p;
    sum += r[static_cast<size_t>(q - 1)];
  }
  return sum / (2 * u + 1);
}

TEST(AvgDyn, ConstantWindowMirrorsAtBothEnds) {
  zkMath m;
  zkValue r = zkArray::matrixOf<double>({{1}, {2}, {3}, {4}}, 1);
  zkValue out = m.AvgDyn(r, 2, 1);
  EXPECT_EQ(out.array()->dims(), (std::vector<zkBound>{{1, 4}, {1, 1}}));
  std::vector<double> expected{5.0 / 3, 2, 3, 10.0 / 3};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(doubles(out)[i], expected[i], 1e-12) << i;
}

TEST(AvgDyn, GrowingWindowsMatchTheirMeans) {
  zkMath m;
  std::vector<double> r;
  for (int i = 1; i <= 60; ++i) r.push_back(std::sin(i * 0.7) * 10 + i);
  zkArray column = zkArray::of<double>({{1, 60}, {1, 1}});
  column.data<double>() = r;
  struct Case {
    uint8_t avg;
    int16_t x;
  } cases[] = {{1, 3}, {1, 6}, {2, 4}, {3, 20}, {3, 7}};
  for (const Case& k : cases) {
    zkValue out = m.AvgDyn(column, k.avg, k.x);
    for (int i = 1; i <= 60; ++i) {
      int u = k.avg == 1 ? static_cast<int>(std::nearbyint(k.x * std::log(i) / std::log(20.0)))
              : k.avg == 2 ? k.x
                           : static_cast<int>(std::nearbyint(static_cast<double>(i) / k.x));
      if (k.avg == 3 && i == 1) u = 0;
      EXPECT_NEAR(doubles(out)[static_cast<size_t>(i - 1)], windowMean(r, i, u), 1e-9)
          << int(k.avg) << "/" << k.x << " at " << i;
    }
  }
}

TEST(AvgDyn, TrivialSettingsAndErrors) {
  zkMath m;
  zkValue r = zkArray::matrixOf<int16_t>({{1, 2}, {3, 4}}, 1);
  EXPECT_EQ(m.AvgDyn(r, 2, 0).array()->data<int16_t>(), r.array()->data<int16_t>());
  EXPECT_EQ(doubles(m.AvgDyn(r, 4, 1)), (std::vector<double>{0, 0, 0, 0}));
  // The half-width grows by more than one at once: an error instead of a wrong value.
  zkArray longer = zkArray::of<double>({{1, 40}, {1, 1}});
  auto e = errorOf([&] { m.AvgDyn(longer, 1, 9); });
  EXPECT_EQ(e.number(), 5);
  EXPECT_EQ(e.description(), "funAvgDyn: Error1");
  EXPECT_EQ(errorOf([&] { m.AvgDyn(r, 2, 2); }).number(), 9);  // window wider than the data
}

TEST(MMult, MatrixProductsAndScalars) {
  zkMath m;
  zkValue a = zkArray::matrixOf<double>({{1, 2, 3}, {4, 5, 6}});
  zkValue b = zkArray::matrixOf<int32_t>({{1, 0}, {0, 1}, {1, 1}}, 1);
  zkValue p = m.MMult(a, b);
  EXPECT_EQ(p.array()->dims(), (std::vector<zkBound>{{0, 2}, {1, 2}}));
  EXPECT_EQ(doubles(p), (std::vector<double>{4, 10, 5, 11}));
  EXPECT_EQ(doubles(m.MMult(2.0, a)), (std::vector<double>{2, 8, 4, 10, 6, 12}));
  EXPECT_EQ(m.MMult(zkValue(3), zkValue(0.5)).toDouble(), 1.5);
  // Unequal inner sizes stop with the error, in either direction.
  for (int rows : {2, 4}) {
    auto e = errorOf([&] { m.MMult(a, zkArray::of<double>({{0, rows}, {0, 2}})); });
    EXPECT_EQ(e.number(), plat::vbObjectError + 102);
    EXPECT_EQ(e.description(), "Fehler zkO102. Bitte informieren Sie den Hersteller!");
  }
}

TEST(CheckData, KeepsRowsWithoutEmptyCells) {
  zkMath m;
  zkValue sub = zkArray::matrixOf<zkValue>({{"a", 1}, {"b", ""}, {"c", 3}}, 1);
  zkValue obj = zkArray::matrixOf<zkValue>({{10}, {20}, {zkValue()}}, 1);
  zkValue subOnly = sub;
  EXPECT_EQ(m.CheckData(subOnly), 2);
  EXPECT_EQ(subOnly.array()->dims(), (std::vector<zkBound>{{0, 2}, {0, 2}}));
  EXPECT_EQ(subOnly.array()->data<std::string>(), (std::vector<std::string>{"a", "c", "1", "3"}));
  EXPECT_EQ(m.CheckData(sub, &obj), 1);
  EXPECT_EQ(obj.array()->get({0, 0}).toDouble(), 10);
}

TEST(Transpose, SwapsBoundsAndKeepsTheElementType) {
  zkMath m;
  zkArray x = zkArray::of<int16_t>({{1, 2}, {0, 5}});
  for (int16_t i = 0; i < 10; ++i) x.data<int16_t>()[static_cast<size_t>(i)] = i;
  zkValue t = m.Transpose(x);
  EXPECT_EQ(t.array()->dims(), (std::vector<zkBound>{{0, 5}, {1, 2}}));
  EXPECT_EQ(t.array()->get({3, 2}).toDouble(), x.get({2, 3}).toDouble());
  auto e = errorOf([&] { m.Transpose(zkValue(1.0)); });
  EXPECT_EQ(e.number(), 105);
  EXPECT_EQ(e.description(), "Datentyp wird nicht unterstützt!");
}

TEST(AddVektor, AppendsTheVectorColumns) {
  zkMath m;
  zkValue matrix = zkArray::matrixOf<zkValue>({{1}, {2}}, 1);
  m.AddVektor(matrix, zkArray::matrixOf<double>({{5, 6}, {7, 8}}, 1));
  m.AddVektor(matrix, zkArray::vectorOf<double>({9}, 1));  // the second row stays empty
  EXPECT_EQ(matrix.array()->dims(), (std::vector<zkBound>{{1, 2}, {1, 4}}));
  EXPECT_EQ(matrix.array()->get({2, 3}).toDouble(), 8);
  EXPECT_EQ(matrix.array()->get({1, 4}).toDouble(), 9);
  EXPECT_TRUE(matrix.array()->get({2, 4}).isEmpty());
}

TEST(RoundDown, CutsDecimalsTowardsZero) {
  zkMath m;
  EXPECT_DOUBLE_EQ(m.RoundDown(12.78, 1), 12.7);
  EXPECT_DOUBLE_EQ(m.RoundDown(-12.78, 0), -12);
  EXPECT_DOUBLE_EQ(m.RoundDown(7, 2), 7);
  EXPECT_DOUBLE_EQ(m.RoundDown(1.5e-7, 7), 1e-7);
  EXPECT_DOUBLE_EQ(m.RoundDown(1e20, 0), 1e20);
}

TEST(NumbersToBase, EnumeratesDigitCombinations) {
  zkMath m;
  zkValue digits = m.NumbersToBase(2, 3);
  EXPECT_EQ(digits.array()->dims(), (std::vector<zkBound>{{0, 8}, {0, 3}}));
  EXPECT_EQ(digits.array()->get({6, 0}).toDouble(), 1);
  EXPECT_EQ(digits.array()->get({6, 2}).toDouble(), 0);
  zkValue numbers = m.NumbersToBase(2, 3, false);
  EXPECT_EQ(numbers.array()->data<int32_t>(), (std::vector<int32_t>{0, 1, 10, 11, 100, 101, 110, 111}));
  EXPECT_EQ(m.NumbersToBase(10, 2, false).array()->get({99, 1}).toDouble(), 99);
  // A digit of 10 or more has no one character: the text form refuses such a base, where rows
  // 1 and 11 of base 12 came out as the same number; the digit table takes it.
  EXPECT_EQ(errorOf([&] { m.NumbersToBase(12, 2, false); }).number(), 5);
  EXPECT_EQ(m.NumbersToBase(12, 1).array()->get({11, 0}).toDouble(), 11);
  EXPECT_EQ(errorOf([&] { m.NumbersToBase(0, 3); }).number(), 5);
}

TEST(CalcFocus, SpreadsWeightedRowsOverTheCoefficients) {
  zkTavo t;
  zkValue fft = zkArray::matrixOf<double>({{1, 2}, {3, 4}}, 1);
  zkValue factors = zkArray::matrixOf<double>({{1}, {1}}, 1);
  zkValue koeff = zkArray::vectorOf<double>({0.5, 2}, 1);
  zkValue basis = zkArray::matrixOf<double>({{10}, {20}}, 1);
  zkValue plain = t.CalcFocus(basis, fft, factors, koeff, false, 0, 0);
  EXPECT_EQ(plain.array()->dims(), (std::vector<zkBound>{{1, 2}, {1, 2}}));
  EXPECT_EQ(doubles(plain), (std::vector<double>{1.5, 3.5, 6, 14}));
  zkValue based = t.CalcFocus(basis, fft, factors, koeff, true, 0, 0);
  EXPECT_EQ(based.array()->dims(), (std::vector<zkBound>{{1, 2}, {0, 5}}));
  EXPECT_EQ(doubles(based), (std::vector<double>{10, 20, 11.5, 23.5, 16, 34, 1.5, 3.5, 6, 14}));
  zkValue one = t.CalcFocus(basis, fft, factors, zkArray::vectorOf<double>({2}, 1), true, 0, 0);
  EXPECT_EQ(doubles(one), (std::vector<double>{10, 20, 16, 34, 6, 14}));
}

}  // namespace
