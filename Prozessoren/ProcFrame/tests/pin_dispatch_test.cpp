// The dispatch over all pins of a processor and the element conversions every body uses.
#include "zkPinDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "zkConvert.h"
#include "zkEx.h"

namespace {

using Pins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::DoubleOnly>, zk::Out<0, zk::AllNumeric>>;

struct Read {
  const char* side;
  int pin;
};

// Runs the dispatch with the given codes (inputs 0 and 1, output 0); returns the thrown text, or
// the instance chosen as "<in0> <in1> <out0>" codes.
std::string dispatch(int32_t in0, int32_t in1, int32_t out0, std::vector<Read>* reads) {
  auto read = [&](zkPinSide side, int pin) {
    reads->push_back({side == zkPinSide::Input ? "in" : "out", pin});
    return side == zkPinSide::Output ? out0 : (pin == 0 ? in0 : in1);
  };
  try {
    std::string chosen;
    Pins::dispatchWith(read, [&](auto a, auto b, auto c) {
      chosen = std::to_string(zkTypeOf<zk::TypeOf<decltype(a)>>) + " " +
               std::to_string(zkTypeOf<zk::TypeOf<decltype(b)>>) + " " +
               std::to_string(zkTypeOf<zk::TypeOf<decltype(c)>>);
    });
    return chosen;
  } catch (zkEx* e) {
    std::string text = e->GetInfoTxt();
    delete e;
    return text;
  }
}

TEST(PinDispatchTest, ReadsPinsInOrderAndStopsAtTheFirstRefusedOne) {
  struct Case {
    int32_t in0, in1, out0;
    const char* result;
    size_t reads;
  } cases[] = {
      {zkBYTE, zkDOUBLE, zkSHORT, "0 4 1", 3},
      {zkDOUBLE, zkDOUBLE, zkDOUBLE, "4 4 4", 3},
      {zkSHORT, zkFLOAT, 9,
       "Prozessor-Fehler: Der am 1. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.", 1},
      {zkLONG, zkFLOAT, 9,
       "Prozessor-Fehler: Der am 2. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.", 2},
      {zkFLOAT, zkDOUBLE, -1,
       "Prozessor-Fehler: Der am 1. Output-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.", 3},
  };
  for (const Case& c : cases) {
    std::vector<Read> reads;
    EXPECT_EQ(dispatch(c.in0, c.in1, c.out0, &reads), c.result);
    ASSERT_EQ(reads.size(), c.reads);
    const Read order[] = {{"in", 0}, {"in", 1}, {"out", 0}};
    for (size_t i = 0; i < reads.size(); ++i) {
      EXPECT_STREQ(reads[i].side, order[i].side);
      EXPECT_EQ(reads[i].pin, order[i].pin);
    }
  }
  EXPECT_EQ(Pins::mask(zkPinSide::Input, 0), 0x1d);
  EXPECT_EQ(Pins::mask(zkPinSide::Input, 1), 0x10);
  EXPECT_EQ(Pins::mask(zkPinSide::Output, 0), 0x1f);
  EXPECT_EQ(Pins::mask(zkPinSide::Output, 1), 0);
}

TEST(ConvertTest, TruncatesAndKeepsTheLowBitsWithoutClamping) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(zk::convert<BYTE>(300.7), 44);
  EXPECT_EQ(zk::convert<BYTE>(-1.5), 255);
  EXPECT_EQ(zk::convert<LONG>(-1.5), -1);
  EXPECT_EQ(zk::convert<LONG>(2.9), 2);
  EXPECT_EQ(zk::convert<SHORT>(70000.0), 4464);
  EXPECT_EQ(zk::convert<BYTE>(nan), 0);
  EXPECT_EQ(zk::convert<LONG>(1e30f), 0);  // beyond the 64-bit range
  EXPECT_EQ(zk::convert<BYTE>(SHORT{-1}), 255);
  EXPECT_EQ(zk::convert<LONG>(SHORT{-1}), -1);
  EXPECT_EQ(zk::convert<LONG>(BYTE{200}), 200);
  EXPECT_EQ(zk::convert<BYTE>(LONG{0x1234}), 0x34);
  EXPECT_EQ(zk::convert<float>(LONG{(1 << 24) + 1}), 16777216.0f);
  EXPECT_EQ(zk::convert<float>(0.1), 0.1f);
  EXPECT_EQ(zk::convert<double>(0.1f), static_cast<double>(0.1f));
  EXPECT_TRUE(std::isnan(zk::convert<float>(nan)));
}

}  // namespace
