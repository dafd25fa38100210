// Arithmetic and compound assignment of zkVariant: result kinds of every form, the values at the
// edges, the divisor of a byte target, and the type errors.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "zkVariant.h"
#include "zkVariant_fixture.h"

namespace {

using zkvtest::ForEachNumberType;
using zkvtest::Operand;
using zkvtest::Raises;
using zkvtest::RaisesTypeError;

constexpr int32_t kAllCodes[] = {0, 1, 2, 3, 4, 20, 21, 22, 23, 24};
constexpr int32_t kBadCodes[] = {5, 19, 25};

// Kinds as the tables name them: 0 byte, 1 short or int, 2 long, 3 float, 4 double.
int kindOfCode(int32_t code) {
  switch (code) {
    case 0: case 20: return 0;
    case 1: case 21: return 1;
    case 2: case 22: return 2;
    case 3: case 23: return 3;
    default: return 4;
  }
}
template <class P>
int kindOfPlain() {
  if (std::is_same_v<P, unsigned char>) return 0;
  if (std::is_same_v<P, int>) return 1;
  if (std::is_same_v<P, long>) return 2;
  return std::is_same_v<P, float> ? 3 : 4;
}
bool isInteger(int kind) { return kind < 3; }

// Scalar result code with a plain operand, by [left kind][right kind].
constexpr int32_t kPlainResult[5][5] = {
    //           byte short/int long float double
    /* byte      */ {21, 21, 22, 23, 24},
    /* short/int */ {21, 21, 22, 23, 24},
    /* long      */ {21, 21, 22, 23, 24},
    /* float     */ {23, 23, 23, 23, 24},
    /* double    */ {24, 24, 24, 24, 24},
};
// Scalar result code with a variant operand, by the left variant's code.
int32_t variantResult(int32_t leftCode) {
  constexpr int32_t byKind[] = {20, 21, 22, 23, 24};
  return byKind[kindOfCode(leftCode)];
}

// The arithmetic operators by index, with the value each gives for left a and right b.
struct ArithOp {
  const char* name;
  bool integerOnly;
  double (*expected)(double a, double b, bool integerResult);
};
const ArithOp kOps[] = {
    {"+", false, [](double a, double b, bool) { return a + b; }},
    {"-", false, [](double a, double b, bool) { return a - b; }},
    {"*", false, [](double a, double b, bool) { return a * b; }},
    {"/", false, [](double a, double b, bool integer) { return integer ? std::trunc(a / b) : a / b; }},
    {"%", true, [](double a, double b, bool) { return std::fmod(a, b); }},
};
// l op r for operator index op (+ - * / %); the remainder exists for integer plain operands only.
template <class L, class R>
zkVariant apply(int op, L& l, R& r) {
  switch (op) {
    case 0: return l + r;
    case 1: return l - r;
    case 2: return l * r;
    case 3: return l / r;
    default:
      if constexpr (!std::is_floating_point_v<L> && !std::is_floating_point_v<R>) return l % r;
      else return zkVariant();
  }
}

// Succeeds when r is a scalar of the code holding value (rounded to float for a float scalar).
::testing::AssertionResult Holds(const zkVariant& r, int32_t code, double value) {
  if (r.GetType() != code) return ::testing::AssertionFailure() << "code " << r.GetType() << ", expected " << code;
  if (code == zkVariant::ScalarFLOAT) value = static_cast<float>(value);
  const double got = static_cast<double>(r);
  if (got == value || (std::isnan(got) && std::isnan(value))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << got << ", expected " << value;
}

TEST(zkVariantArith, PlainOperandResultKindsFollowTheTableInBothForms) {
  for (int32_t code : kAllCodes) {
    ForEachNumberType([&](auto zero) {
      using P = decltype(zero);
      P two = static_cast<P>(2);
      const int lk = kindOfCode(code), rk = kindOfPlain<P>();
      for (int op = 0; op < 5; ++op) {
        const bool refused = kOps[op].integerOnly && (!isInteger(lk) || !isInteger(rk));
        if (op == 4 && !std::is_integral_v<P>) continue;  // no such form
        Operand v(code, 7);
        const std::string what = std::string("code ") + std::to_string(code) + " " + kOps[op].name + " " +
                                 std::to_string(rk);
        if (refused) {
          EXPECT_TRUE(RaisesTypeError([&] { apply(op, v.v, two); })) << what;
          EXPECT_TRUE(RaisesTypeError([&] { apply(op, two, v.v); })) << what;
          continue;
        }
        const int32_t member = kPlainResult[lk][rk], free = kPlainResult[rk][lk];
        EXPECT_TRUE(Holds(apply(op, v.v, two), member, kOps[op].expected(7, 2, member < 23))) << what;
        EXPECT_TRUE(Holds(apply(op, two, v.v), free, kOps[op].expected(2, 7, free < 23))) << what;
        EXPECT_EQ(v.v.GetCursor(), 1u);
        if (code < zkVariant::ScalarBYTE) {
          EXPECT_EQ(v.at(1), 7) << "operand unchanged";
        }
      }
    });
  }
}

TEST(zkVariantArith, VariantOperandResultHasTheLeftKind) {
  for (int32_t left : kAllCodes) {
    for (int32_t right : kAllCodes) {
      for (int op = 0; op < 5; ++op) {
        Operand v(left, 7), w(right, 2, 3);
        const std::string what = std::to_string(left) + " " + kOps[op].name + " " + std::to_string(right);
        if (kOps[op].integerOnly && (!isInteger(kindOfCode(left)) || !isInteger(kindOfCode(right)))) {
          EXPECT_TRUE(RaisesTypeError([&] { apply(op, v.v, w.v); })) << what;
          continue;
        }
        const int32_t code = variantResult(left);
        EXPECT_TRUE(Holds(apply(op, v.v, w.v), code, kOps[op].expected(7, 2, code < 23))) << what;
        EXPECT_EQ(w.v.GetCursor(), 3u);
        if (right < zkVariant::ScalarBYTE) {
          EXPECT_EQ(w.at(3), 2);
        }
      }
    }
  }
}

TEST(zkVariantArith, EdgeValues) {
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<zkVariant()> op;
    int32_t code;
    double value;
  } cases[] = {
      {"byte 200 + uchar 100", [] { Operand v(0, 200); return v.v + static_cast<unsigned char>(100); }, 21, 300},
      {"byte 200 * uchar 200", [] { Operand v(0, 200); return v.v * static_cast<unsigned char>(200); }, 21, 40000},
      {"byte 200 + byte scalar 100", [] { Operand v(0, 200); return v.v + zkVariant(static_cast<unsigned char>(100)); }, 20, 44},
      {"byte 200 - byte scalar 201", [] { Operand v(0, 200); return v.v - zkVariant(static_cast<unsigned char>(201)); }, 20, 255},
      {"byte 200 * byte 100", [] { Operand v(0, 200), w(0, 100); return v.v * w.v; }, 20, 32},
      {"int -7 / 2", [] { zkVariant v(-7); return v / 2; }, 21, -3},
      {"int -7 % 2", [] { zkVariant v(-7); return v % 2; }, 21, -1},
      {"int 7 % -2", [] { zkVariant v(7); return v % -2; }, 21, 1},
      {"long -7 + int 3", [] { Operand v(2, -7); return v.v + 3; }, 21, -4},
      {"int -7 + long 3", [] { zkVariant v(-7); return v + 3L; }, 22, -4},
      {"long 5 + byte 1", [] { Operand v(0, 1); return 5L + v.v; }, 21, 6},
      {"uchar 5 + long 1", [] { Operand v(2, 1); return static_cast<unsigned char>(5) + v.v; }, 22, 6},
      {"int 3 - int 10", [] { return 3 - zkVariant(10); }, 21, -7},
      {"double 1 / float 4", [] { Operand v(3, 4); return 1.0 / v.v; }, 24, 0.25},
      {"float 2.75 + int 3", [] { zkVariant v(2.75f); return v + 3; }, 23, 5.75},
      {"float 2.75 + double 0.5", [] { zkVariant v(2.75f); return v + 0.5; }, 24, 3.25},
      {"int max + 1", [] { zkVariant v(INT_MAX); return v + 1; }, 21, INT_MIN},
      {"int min / -1", [] { zkVariant v(INT_MIN); return v / -1; }, 21, INT_MIN},
      {"int min % -1", [] { zkVariant v(INT_MIN); return v % -1; }, 21, 0},
      {"int max * int max", [] { zkVariant v(INT_MAX); return v * INT_MAX; }, 21, 1},
      {"double 1.5 / int 0", [] { Operand v(4, 1.5); return v.v / 0; }, 24, std::numeric_limits<double>::infinity()},
      {"float 0 / float 0", [] { zkVariant v(0.0f); return v / 0.0f; }, 23, fNaN},
      {"float 1 + int 2^24 + 1: the int taken exactly, rounded once", [] { zkVariant v(1.0f); return v + 16777217; }, 23, 16777218},
      {"long 1000 / float scalar 2.5", [] { Operand v(2, 1000); return v.v / zkVariant(2.5f); }, 22, 500},
      {"byte 200 / int scalar 300", [] { Operand v(0, 200); return v.v / zkVariant(300); }, 20, 4},
      {"short -7 + byte scalar 1", [] { Operand v(1, -7); return v.v + zkVariant(static_cast<unsigned char>(1)); }, 21, -6},
      {"long 1 + long argument 2^32 + 2", [] { Operand v(2, 1); return v.v + 4294967298L; }, 22, 3},
  };
  for (const Case& c : cases) EXPECT_TRUE(Holds(c.op(), c.code, c.value)) << c.what;
}

TEST(zkVariantArith, IntegerDivisionByZeroIsRefused) {
  std::function<void()> calls[] = {
      [] { zkVariant v(5); (void)(v / 0); },
      [] { zkVariant v(5); (void)(v % 0L); },
      [] { (void)(7 / zkVariant(0)); },
      [] { Operand v(0, 200); (void)(v.v / zkVariant(256)); },  // 256 becomes the byte 0
      [] { zkVariant v(5); (void)(v / zkVariant(0.5)); },      // 0.5 truncates to 0
  };
  for (auto& call : calls) EXPECT_TRUE(Raises(call, zkvtest::kDivisionByZero));
}

TEST(zkVariantArith, InvalidCodesAreRefusedOnEitherSide) {
  for (int32_t bad : kBadCodes) {
    Operand b(bad), good(2, 3);
    EXPECT_TRUE(RaisesTypeError([&] { (void)(b.v + 1); })) << bad;
    EXPECT_TRUE(RaisesTypeError([&] { (void)(1.5 * b.v); })) << bad;
    EXPECT_TRUE(RaisesTypeError([&] { (void)(b.v % good.v); })) << bad;
    EXPECT_TRUE(RaisesTypeError([&] { (void)(good.v - b.v); })) << bad;
    EXPECT_TRUE(RaisesTypeError([&] { (void)(static_cast<unsigned char>(1) % b.v); })) << bad;
  }
}

// --- Compound assignment --------------------------------------------------------------------

TEST(zkVariantArith, CompoundEdgeValues) {
  struct Case {
    const char* what;
    int32_t target;
    double before;
    std::function<void(zkVariant&)> op;
    double after;
  } cases[] = {
      {"byte 10 += int 300", 0, 10, [](zkVariant& v) { v += 300; }, 54},
      {"byte 10 += double -1.5", 0, 10, [](zkVariant& v) { v += -1.5; }, 9},
      {"byte 200 /= int -3", 0, 200, [](zkVariant& v) { v /= -3; }, 190},
      {"byte 10 += double scalar 2.5", 0, 10, [](zkVariant& v) { v += zkVariant(2.5); }, 12},
      {"long 7 /= -2", 2, 7, [](zkVariant& v) { v /= -2; }, -3},
      {"long 7 %= -2", 2, 7, [](zkVariant& v) { v %= -2; }, 1},
      {"long -7 %= 2", 2, -7, [](zkVariant& v) { v %= 2; }, -1},
      {"long 5 += float 2.9", 2, 5, [](zkVariant& v) { v += 2.9f; }, 7},
      {"long 5 += float -2.9", 2, 5, [](zkVariant& v) { v += -2.9f; }, 3},
      {"long max += 1", 2, INT_MAX, [](zkVariant& v) { v += 1; }, INT_MIN},
      {"long min /= -1", 2, INT_MIN, [](zkVariant& v) { v /= -1; }, INT_MIN},
      {"long 5 += NaN", 2, 5, [](zkVariant& v) { v += std::nan(""); }, 5},
      {"long 6 *= variant 7", 2, 6, [](zkVariant& v) { Operand w(2, 7); v *= w.v; }, 42},
      {"long 10 %= byte variant 3", 2, 10, [](zkVariant& v) { Operand w(0, 3); v %= w.v; }, 1},
      {"short max += 1", 1, 32767, [](zkVariant& v) { v += 1; }, -32768},
      {"short -7 /= 2", 1, -7, [](zkVariant& v) { v /= 2; }, -3},
      {"short -7 %= 2", 1, -7, [](zkVariant& v) { v %= 2; }, -1},
      {"short 300 *= 300", 1, 300, [](zkVariant& v) { v *= 300; }, 24464},
      {"float 1 /= int 0", 3, 1, [](zkVariant& v) { v /= 0; }, std::numeric_limits<double>::infinity()},
      {"float 1 /= double 3 rounds once", 3, 1, [](zkVariant& v) { v /= 3.0; }, static_cast<float>(1.0 / 3.0)},
      {"double 1 -= long 2^32 + 3", 4, 1, [](zkVariant& v) { v -= 4294967299L; }, -2},
  };
  for (const Case& c : cases) {
    Operand t(c.target, c.before);
    c.op(t.v);
    EXPECT_EQ(t.at(1), c.after) << c.what;
    EXPECT_EQ(t.v.GetType(), c.target) << c.what;
    EXPECT_EQ(t.v.GetCursor(), 1u) << c.what;
    EXPECT_EQ(t.at(0), 0) << c.what << ": only the current element changes";
  }
}

TEST(zkVariantArith, CompoundOnPlainVariables) {
  zkVariant intScalar(10);
  unsigned char b = 250;
  EXPECT_EQ(&(b += intScalar), &b);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(static_cast<int>(intScalar), 10);

  long l = INT_MAX;
  l += zkVariant(1);
  EXPECT_EQ(l, static_cast<long>(INT_MIN)) << "a long variable computes in 32 bits";
  l = 4294967296L + 7;  // reduced to 7 first
  l *= zkVariant(2);
  EXPECT_EQ(l, 14);

  int i = -7;
  i %= zkVariant(2);
  EXPECT_EQ(i, -1);
  float f = 1;
  f /= zkVariant(3.0);
  EXPECT_EQ(f, static_cast<float>(1.0 / 3.0));
  double d = 1;
  Operand byteElement(0, 200);
  d -= byteElement.v;
  EXPECT_EQ(d, -199);
}

// Divisor of a byte target 200 by an operand holding 300 (the unsigned char operand holds 44):
// the full value gives 200 / 300 = 0 and 200 % 300 = 200, the low-order 8 bits (44) give 4 and 24.
TEST(zkVariantArith, ByteTargetDivisorTable) {
  enum Divisor { Low8, Full, None, Error };
  const auto divideOrRemainder = [](auto& target, int op, auto operand) {
    if (op == 0) target /= operand;
    else target %= operand;
  };
  struct Column {
    std::string operand;
    std::function<void(zkVariant&, int)> member;
    std::function<void(unsigned char&, int)> free;  // null: the free forms take no plain operand
  };
  const auto plain = [&](const char* name, auto x) {
    return Column{name, [=](zkVariant& t, int op) { divideOrRemainder(t, op, x); }, nullptr};
  };
  const auto variant = [&](int32_t code) {
    return Column{"variant code " + std::to_string(code),
                  [=](zkVariant& t, int op) { Operand o(code, 300); divideOrRemainder(t, op, o.v); },
                  [=](unsigned char& t, int op) { Operand o(code, 300); divideOrRemainder(t, op, o.v); }};
  };
  Column columns[] = {plain("unsigned char 44", static_cast<unsigned char>(44)),
                      plain("int 300", 300),
                      plain("long 300", 300L),
                      variant(1), variant(2), variant(21), variant(22), variant(23)};
  columns[0].free = [&](unsigned char& t, int op) { Operand o(0, 44); divideOrRemainder(t, op, o.v); };
  const Divisor table[4][8] = {
      //                  uchar int   long  var1  var2  var21 var22 floating
      /* member /=     */ {Low8, Full, Low8, Low8, Low8, Low8, Low8, Low8},
      /* member %=     */ {Low8, Full, Full, Low8, Low8, Low8, Low8, Error},
      /* free /= uchar */ {Low8, None, None, Full, Low8, Full, Low8, Low8},
      /* free %= uchar */ {Low8, None, None, Full, Low8, Full, Low8, Error},
  };
  for (int row = 0; row < 4; ++row) {
    const int op = row % 2;
    const bool freeForm = row >= 2;
    for (int col = 0; col < 8; ++col) {
      const Divisor d = table[row][col];
      if (d == None) continue;
      const double expected = d == Error ? 200 : d == Full ? (op == 0 ? 0 : 200) : (op == 0 ? 4 : 24);
      const std::string what = std::string(freeForm ? "free " : "member ") + (op ? "%= " : "/= ") + columns[col].operand;
      Operand element(0, 200);
      unsigned char variable = 200;
      const std::function<void()> call = [&] {
        if (freeForm) columns[col].free(variable, op);
        else columns[col].member(element.v, op);
      };
      if (d == Error) {
        EXPECT_TRUE(RaisesTypeError(call)) << what;
      } else {
        call();
      }
      EXPECT_EQ(freeForm ? variable : element.at(1), expected) << what;
    }
  }
}

TEST(zkVariantArith, CompoundRefusesBeforeWriting) {
  for (int32_t code : {20, 21, 22, 23, 24, 5, 7, 19, 25}) {
    Operand t(code, 9);
    EXPECT_TRUE(RaisesTypeError([&] { t.v += 1; })) << code;
    EXPECT_TRUE(RaisesTypeError([&] { t.v /= zkVariant(2); })) << code;
  }
  Operand target(0, 10), record(7);
  EXPECT_TRUE(RaisesTypeError([&] { target.v += record.v; }));
  EXPECT_TRUE(RaisesTypeError([&] { target.v %= zkVariant(2.5f); }));
  int i = 3;
  EXPECT_TRUE(RaisesTypeError([&] { i %= zkVariant(2.0); }));
  EXPECT_TRUE(RaisesTypeError([&] { i -= record.v; }));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(target.at(1), 10);
  for (int32_t floating : {3, 4}) {
    Operand t(floating, 5);
    EXPECT_TRUE(RaisesTypeError([&] { t.v %= 2; })) << floating;
    EXPECT_TRUE(RaisesTypeError([&] { t.v %= zkVariant(2); })) << floating;
    EXPECT_EQ(t.at(1), 5);
  }
  Operand zeroDivisor(2, 5);
  EXPECT_TRUE(Raises([&] { zeroDivisor.v %= 0; }, zkvtest::kDivisionByZero));
  EXPECT_EQ(zeroDivisor.at(1), 5);
}

}  // namespace
