// The variant's value model: making and releasing blocks, the conversion table through assignment
// and the conversion operators, the step operators, the stream operators and their type errors.
#include "zkVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "zkVariant_fixture.h"

namespace {

using zkvtest::Operand;
using zkvtest::RaisesTypeError;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(zkVariant, MakingArrayVariantsAllocatesAndRefusesOtherCodes) {
  zkVariant empty(0u, zkDOUBLE);
  EXPECT_EQ(empty.GetType(), zkDOUBLE);
  EXPECT_EQ(empty.GetCursor(), 0u);
  Free_zkVariant(empty);

  zkVariant v(3u, zkSHORT);
  v[2] = 70000;
  EXPECT_EQ(static_cast<SHORT*>(v.GetBlock())[2], 4464);
  Free_zkVariant(v);
  v.ReSize(0u);
  EXPECT_EQ(v.GetType(), zkSHORT);
  Free_zkVariant(v);

  for (int32_t code : {5, 7, 19, 25, -1}) {
    const zkType type = static_cast<zkType>(code);
    EXPECT_TRUE(RaisesTypeError([&] { zkVariant bad(type); })) << code;
    EXPECT_TRUE(RaisesTypeError([&] { zkVariant bad(4u, type); })) << code;
    zkVariant d(2.5);
    EXPECT_TRUE(RaisesTypeError([&] { d.SetType(type); })) << code;
    EXPECT_TRUE(RaisesTypeError([&] { d.ReSize(4u, type); })) << code;
    EXPECT_EQ(d.GetType(), zkVariant::ScalarDOUBLE) << "type code kept on failure";
    EXPECT_EQ(static_cast<double>(d), 2.5);
  }
}

TEST(zkVariant, ReSizeWithOwnCodeRefusesScalarsButResetsTheCursor) {
  zkVariant s(7);
  s[5];
  EXPECT_TRUE(RaisesTypeError([&] { s.ReSize(3u); }));
  EXPECT_EQ(s.GetCursor(), 0u);
  EXPECT_EQ(s.GetType(), zkVariant::ScalarINT);
}

TEST(zkVariant, AllocAndFree) {
  EXPECT_EQ(Alloc_zkVariant(2, 10, zkSTRING), nullptr);

  zkVariant* vs = Alloc_zkVariant(3, 10, zkDOUBLE);
  ASSERT_NE(vs, nullptr);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(vs[n].GetType(), zkDOUBLE);
    EXPECT_EQ(vs[n].GetCursor(), 0u);
    vs[n][9] = 1.5 * n;  // the last element of each block is writable
  }
  EXPECT_NE(vs[0].GetBlock(), vs[1].GetBlock());
  EXPECT_EQ(static_cast<double>(vs[2][9]), 3.0);
  for (int n = 0; n < 3; ++n) Free_zkVariant(vs[n]);
  delete[] vs;

  zkVariant* none = Alloc_zkVariant(0, 10, zkBYTE);
  EXPECT_NE(none, nullptr);
  delete[] none;

  zkVariant scalar(5);
  Free_zkVariant(scalar);
  EXPECT_EQ(static_cast<int>(scalar), 5);
  Operand record(zkRECORD);
  EXPECT_TRUE(RaisesTypeError([&] { Free_zkVariant(record.v); }));
}

TEST(zkVariant, FreeClearsTheBlockSoASecondFreeIsHarmless) {
  zkVariant v(4u, zkLONG);
  Free_zkVariant(v);
  EXPECT_EQ(v.GetBlock(), nullptr);
  Free_zkVariant(v);
}

TEST(zkVariant, UnfilledVariantRefusesEveryUse) {
  zkVariant v;
  EXPECT_TRUE(RaisesTypeError([&] { v = 1; }));
  EXPECT_TRUE(RaisesTypeError([&] { (void)static_cast<double>(v); }));
  EXPECT_TRUE(RaisesTypeError([&] { (void)(v == 1); }));
}

TEST(zkVariant, CopiesShareTheBlockButNotTheCursor) {
  Operand a(zkLONG, 0, 0);
  zkVariant copy = a.v;
  copy[3] = 42;
  a.v[1] = 7;
  EXPECT_EQ(a.at(3), 42);
  EXPECT_EQ(a.at(1), 7);
  EXPECT_EQ(copy.GetCursor(), 3u);
  EXPECT_EQ(a.v.GetCursor(), 1u);
  EXPECT_EQ(static_cast<int>(a.v[1][3]), 42) << "the index applied last counts";
}

// The conversion table, driven through assignment: a source of each kind (a scalar variant, an
// array variant, and the plain number through the matching operator=) stored into an element of
// each type.
TEST(zkVariant, StoresConvertByTheTable) {
  struct Case {
    int32_t sourceCode;  // scalar code; the same value is also tried as array element and number
    double source;
    zkType dest;
    double expected;
  } cases[] = {
      {21, 300, zkBYTE, 44},
      {21, -1, zkBYTE, 255},
      {24, 255.9, zkBYTE, 255},
      {24, -1.5, zkBYTE, 255},
      {23, -3.7f, zkBYTE, 253},
      {24, kNaN, zkBYTE, 0},
      {24, 1e30, zkBYTE, 0},  // beyond 2^63: the "integer indefinite", low bits 0
      {21, 70000, zkSHORT, 4464},
      {21, 40000, zkSHORT, -25536},
      {20, 200, zkSHORT, 200},
      {24, 3000000000.0, zkLONG, 3000000000.0 - 4294967296.0},
      {24, -3.7, zkLONG, -3},
      {24, kNaN, zkLONG, 0},
      {24, 9223372036854775808.0, zkLONG, 0},
      {20, 200, zkLONG, 200},
      {21, 16777217, zkFLOAT, 16777216},
      {24, 0.1, zkFLOAT, static_cast<float>(0.1)},
      {24, 1e300, zkFLOAT, kInf},
      {24, -1e300, zkFLOAT, -kInf},
      {23, -2.5f, zkDOUBLE, -2.5},
      {22, -2147483648.0, zkDOUBLE, -2147483648.0},
  };
  for (const Case& c : cases) {
    const int32_t arrayCode = c.sourceCode - zkVariant::ScalarBYTE == 1 ? zkLONG : c.sourceCode - zkVariant::ScalarBYTE;
    Operand scalar(c.sourceCode, c.source);
    Operand element(arrayCode, c.source, 2);
    for (const zkVariant* from : {&scalar.v, &element.v}) {
      Operand to(c.dest);
      to.v = *from;
      const double got = to.at(1);
      EXPECT_TRUE(got == c.expected || (std::isnan(c.expected) && std::isnan(got)))
          << "from code " << from->GetType() << " value " << c.source << " into type " << c.dest << ": " << got;
    }
    Operand viaNumber(c.dest);
    scalar.v.VisitValue([&](auto, auto x) { viaNumber.v = x; });
    EXPECT_EQ(viaNumber.at(1), c.expected) << "plain number " << c.source << " into type " << c.dest;
  }
}

TEST(zkVariant, LongArgumentsAreReducedTo32Bits) {
  Operand l(zkLONG);
  l.v = 4294967296L + 5;
  EXPECT_EQ(l.at(1), 5);
  zkVariant s(4294967295L);
  EXPECT_EQ(s.GetType(), zkVariant::ScalarLONG);
  EXPECT_EQ(static_cast<long>(s), -1L) << "a long result is the 32-bit value";
  Operand d(zkDOUBLE);
  d.v = -4294967297L;
  EXPECT_EQ(d.at(1), -1);
}

TEST(zkVariant, ConversionOperatorsReadTheCurrentValueByTheTable) {
  Operand minusOne(zkLONG, -1);
  EXPECT_EQ(static_cast<unsigned int>(minusOne.v), 4294967295u);
  EXPECT_EQ(static_cast<unsigned char>(minusOne.v), 255);
  EXPECT_EQ(static_cast<long>(minusOne.v), -1L);
  Operand minusOneShort(zkSHORT, -1);
  EXPECT_EQ(static_cast<unsigned int>(minusOneShort.v), 4294967295u);
  zkVariant byte200(static_cast<unsigned char>(200));
  EXPECT_EQ(static_cast<short>(byte200), 200);
  EXPECT_EQ(static_cast<int>(byte200), 200);
  Operand big(zkDOUBLE, 1e10);
  EXPECT_EQ(static_cast<int>(big.v), 1410065408);  // 10^10 - 2 * 2^32
  EXPECT_EQ(static_cast<short>(zkVariant(70000)), 4464);
  EXPECT_EQ(static_cast<float>(zkVariant(1e300)), std::numeric_limits<float>::infinity());
  EXPECT_EQ(static_cast<int>(zkVariant(std::nanf(""))), 0);
  Operand record(zkRECORD);
  EXPECT_TRUE(RaisesTypeError([&] { (void)static_cast<int>(record.v); }));
}

TEST(zkVariant, AssignmentTakesTheOtherCursorAndRefusesScalarTargets) {
  Operand from(zkBYTE, 0, 0);
  from.set(3, 77);
  from.v[3];
  Operand to(zkDOUBLE, 0, 1);
  to.v = from.v;
  EXPECT_EQ(to.at(1), 77);
  EXPECT_EQ(to.v.GetCursor(), 1u);
  EXPECT_EQ(from.v.GetCursor(), 3u);
  EXPECT_EQ(to.v.GetType(), zkDOUBLE);

  zkVariant scalar(2.5);
  EXPECT_TRUE(RaisesTypeError([&] { scalar = 1; }));
  EXPECT_TRUE(RaisesTypeError([&] { scalar = from.v; }));
  EXPECT_EQ(static_cast<double>(scalar), 2.5);
  Operand record(zkRECORD);
  EXPECT_TRUE(RaisesTypeError([&] { to.v = record.v; }));
  EXPECT_EQ(to.at(1), 77);
}

TEST(zkVariant, StepOperatorsWrapInTheElementType) {
  struct Case {
    zkType type;
    double before;
    int step;
    double after;
  } cases[] = {
      {zkBYTE, 255, 1, 0},          {zkBYTE, 0, -1, 255},           {zkSHORT, 32767, 1, -32768},
      {zkLONG, 2147483647, 1, -2147483648.0}, {zkFLOAT, 16777216, 1, 16777216},  // single precision
      {zkDOUBLE, 16777216, 1, 16777217},
  };
  for (const Case& c : cases) {
    Operand e(c.type, c.before);
    const zkVariant& r = c.step > 0 ? e.v++ : e.v--;
    EXPECT_EQ(&r, &e.v);
    EXPECT_EQ(e.at(1), c.after) << c.type << " " << c.before;
  }
  zkVariant scalar(1);
  EXPECT_TRUE(RaisesTypeError([&] { scalar++; }));
  EXPECT_TRUE(RaisesTypeError([&] { scalar--; }));
}

TEST(zkVariant, StreamsWriteAndReadTheElementInItsOwnType) {
  struct Case {
    zkType type;
    double value;
    const char* text;
  } written[] = {{zkBYTE, 65, "A"}, {zkLONG, -5, "-5"}, {zkSHORT, -300, "-300"}, {zkFLOAT, 0.1f, "0.1"}};
  for (const Case& c : written) {
    Operand e(c.type, c.value);
    std::ostringstream os;
    os << e.v;
    EXPECT_EQ(os.str(), c.text);
  }

  Operand byte(zkBYTE);
  std::istringstream in(" 7 -12 2.5");
  in >> byte.v;
  EXPECT_EQ(byte.at(1), 55) << "the character's code, not the number";
  Operand shortElem(zkSHORT);
  Operand doubleElem(zkDOUBLE);
  in >> shortElem.v >> doubleElem.v;
  EXPECT_EQ(shortElem.at(1), -12);
  EXPECT_EQ(doubleElem.at(1), 2.5);
  EXPECT_EQ(doubleElem.v.GetCursor(), 1u);

  zkVariant scalar(3);
  std::ostringstream os;
  std::istringstream is("4");
  EXPECT_TRUE(RaisesTypeError([&] { os << scalar; }));
  EXPECT_TRUE(RaisesTypeError([&] { is >> scalar; }));
  EXPECT_EQ(os.str(), "");
}

}  // namespace
