// Equality, logic and ordering of zkVariant: the kind of comparison by the two values' types, the
// truth rule, the free forms agreeing with the member forms, and the type errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zkVariant.h"
#include "zkVariant_fixture.h"

namespace {

using zkvtest::Operand;
using zkvtest::RaisesTypeError;

constexpr int kRelations = 8;
const char* const kOpNames[kRelations] = {"==", "!=", "<", ">", "<=", ">=", "&&", "||"};
constexpr int kMirror[kRelations] = {0, 1, 3, 2, 5, 4, 6, 7};  // a op v == v mirror(op) a

template <class L, class R>
int relate(int op, L& l, R& r) {
  switch (op) {
    case 0: return l == r;
    case 1: return l != r;
    case 2: return l < r;
    case 3: return l > r;
    case 4: return l <= r;
    case 5: return l >= r;
    case 6: return l && r;
    default: return l || r;
  }
}

// Calls f with x as the plain type named by t: 'b' unsigned char, 'i' int, 'l' long, 'f' float,
// 'd' double.
template <class F>
void withPlain(char t, double x, F&& f) {
  switch (t) {
    case 'b': { unsigned char p = static_cast<unsigned char>(x); f(p); break; }
    case 'i': { int p = static_cast<int>(x); f(p); break; }
    case 'l': { long p = static_cast<long>(x); f(p); break; }
    case 'f': { float p = static_cast<float>(x); f(p); break; }
    default: { double p = x; f(p); break; }
  }
}

const double kNotANumber = std::nan("");
const double k2p24 = 16777216.0;

// Left variant (code, value) against a right operand: a plain number (type letter) or a variant
// (its code, as a digit string). Expected results of == != < > <= >= && || in that order.
struct Case {
  int32_t left;
  double lvalue;
  const char* right;
  double rvalue;
  const char* expected;
};
const Case kCases[] = {
    {0, 200, "i", 200, "10001111"},
    {0, 200, "f", 200, "10001111"},
    {0, 200, "d", 200.5, "01101011"},
    {0, 200, "i", -1, "01010111"},
    {0, 200, "b", 100, "01010111"},
    {0, 7, "d", 7, "10001111"},
    {0, 1, "b", 2, "01101011"},
    {2, -1, "b", 255, "01101011"},
    {1, -1, "i", -1, "10001111"},
    {1, -1, "b", 255, "01101011"},
    {1, -2, "b", 0, "01101001"},
    {2, k2p24 + 1, "f", k2p24, "01010111"},
    {3, 0.1, "d", 0.1, "01010111"},  // the float nearest 0.1 is above it
    {3, 0.1, "f", 0.1, "10001111"},
    {3, 0.5, "i", -3, "01010111"},
    {4, -0.0, "i", 0, "10001100"},  // a negative zero equals 0 and is false
    {4, -0.0, "i", 1, "01101001"},
    {2, 0, "d", 0, "10001100"},
    {2, 0, "i", 5, "01101001"},
    {4, kNotANumber, "d", kNotANumber, "01000011"},  // unordered; a NaN counts as non-zero
    {4, kNotANumber, "i", 0, "01000001"},
    {20, 200, "i", 200, "10001111"},  // a scalar is tested by its number
    {21, -5, "l", -5, "10001111"},
    {3, 5, "l", 4294967301.0, "10001111"},  // a long operand counts by its low 32 bits
    {23, 2.5f, "i", 2, "01010111"},
    {0, 200, "22", -1, "01010111"},  // variant operands: the other's current value
    {2, 5, "4", 5.5, "01101011"},
    {3, 0.1, "24", 0.1, "01010111"},
    {1, -1, "0", 255, "01101011"},
    {4, 0, "21", 7, "01101001"},
};

TEST(zkVariantCompare, ComparisonAndTruthByTheValuesTypes) {
  for (const Case& c : kCases) {
    for (int op = 0; op < kRelations; ++op) {
      const int expected = c.expected[op] - '0';
      const std::string what = std::to_string(c.left) + ":" + std::to_string(c.lvalue) + " " + kOpNames[op] + " " +
                               c.right + ":" + std::to_string(c.rvalue);
      Operand v(c.left, c.lvalue);
      if (std::isdigit(static_cast<unsigned char>(c.right[0]))) {
        Operand w(std::stoi(c.right), c.rvalue, 2);
        EXPECT_EQ(relate(op, v.v, w.v), expected) << what;
        EXPECT_EQ(w.v.GetCursor(), 2u);
      } else {
        withPlain(c.right[0], c.rvalue, [&](auto& p) {
          EXPECT_EQ(relate(op, v.v, p), expected) << what;
          EXPECT_EQ(relate(kMirror[op], p, v.v), expected) << what << " (free form, mirrored)";
        });
      }
      EXPECT_EQ(v.v.GetType(), c.left);
      EXPECT_EQ(v.v.GetCursor(), 1u);
    }
  }
}

// The free forms read the variant by its own type code, so they agree with the member forms for
// every element type, not only the one matching the plain operand.
TEST(zkVariantCompare, FreeFormsMirrorTheMemberFormsForEveryElementType) {
  for (int32_t code : {0, 1, 2, 3, 4, 20, 21, 22, 23, 24}) {
    for (char t : std::string("bilfd")) {
      for (double a : {0.0, 3.0, 5.0, 7.0}) {
        Operand v(code, 5);
        withPlain(t, a, [&](auto& p) {
          for (int op = 0; op < kRelations; ++op)
            EXPECT_EQ(relate(op, p, v.v), relate(kMirror[op], v.v, p)) << code << " " << t << a << " " << kOpNames[op];
        });
      }
    }
  }
}

TEST(zkVariantCompare, RefusedCodesRaiseTheTypeErrorWhateverTheOtherValue) {
  for (int32_t bad : {5, 7, 19, 25, -3}) {
    Operand b(bad), array(2, 0);
    zkVariant scalar(0);
    for (int op = 0; op < kRelations; ++op) {
      const std::string what = std::to_string(bad) + " " + kOpNames[op];
      withPlain('i', op == 7 ? 1 : 0, [&](auto& p) {  // && with 0 and || with 1 still refuse
        EXPECT_TRUE(RaisesTypeError([&] { relate(op, b.v, p); })) << what;
        EXPECT_TRUE(RaisesTypeError([&] { relate(op, p, b.v); })) << what << " (free)";
      });
      EXPECT_TRUE(RaisesTypeError([&] { relate(op, b.v, array.v); })) << what;
      EXPECT_TRUE(RaisesTypeError([&] { relate(op, array.v, b.v); })) << what;
      EXPECT_TRUE(RaisesTypeError([&] { relate(op, scalar, array.v); })) << "scalar on the left, " << kOpNames[op];
    }
  }
}

}  // namespace
