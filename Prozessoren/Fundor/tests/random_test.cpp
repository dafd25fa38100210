// "Random" and "Null Device": the body against the 15-bit generator written out, and the exports
// with a fixed clock.
#include "random.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "fundor_testing.h"
#include "platform/messages.h"

namespace fundor::testing {
namespace {

// The old run time's generator, seeded like srand.
struct Lcg {
  uint32_t state;
  int operator()() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
  }
};

std::vector<double> expectedValues(uint32_t seed, size_t n, double start, double end, zkType type) {
  Lcg draw{seed};
  std::vector<double> values;
  for (size_t i = 0; i < n; ++i) {
    const double u1 = draw() / 32767.0;
    const double u2 = draw() / 32767.0;
    const double v = u1 * u2 * (end - start) + start;
    switch (type) {
      case zkBYTE: values.push_back(zk::convert<BYTE>(v)); break;
      case zkLONG: values.push_back(zk::convert<LONG>(v)); break;
      case zkFLOAT: values.push_back(zk::convert<float>(v)); break;
      default: values.push_back(v); break;
    }
  }
  return values;
}

// A clock that stands still for the whole test, at a millisecond later than any before it in
// this process (the library keeps its last seed while it stays loaded).
class FixedClock {
 public:
  FixedClock() {
    static uint32_t last = 100000;
    ms = last += 1000;
    previous_ = plat::setClockSource([ms = ms] { return ms; });
  }
  ~FixedClock() { plat::setClockSource(previous_); }
  uint32_t ms;

 private:
  plat::ClockSource previous_;
};

std::vector<Param> params(double start, double end, LONG x, LONG y, LONG planes, LONG count,
                          const char* name = "Random") {
  return {par(start), par(end), par(x), par(y), par(planes), par(count), par(name)};
}

TEST(RandomBodyTest, TwoDrawsPerElementInBufferOrder) {
  for (zkType type : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
    RandomPins::dispatchWith([&](zkPinSide, int) { return type; }, [&](auto tag) {
      using T = zk::TypeOf<decltype(tag)>;
      std::vector<T> out(257);
      Lcg draw{99};
      randomFill(out.data(), out.size(), -3.5, 300.0, draw);
      const std::vector<double> expected = expectedValues(99, out.size(), -3.5, 300.0, type);
      for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(static_cast<double>(out[i]), expected[i]) << i;
    });
  }
}

TEST(RandomBodyTest, SizesBelowOneBecomeOne) {
  EXPECT_FALSE(randomShape(1, 2, 3, 4).corrected);
  const RandomShape s = randomShape(0, 5, -1, -3);
  EXPECT_EQ((std::vector<int32_t>{s.x, s.y, s.planes, s.count}), (std::vector<int32_t>{1, 5, 1, 1}));
  EXPECT_TRUE(s.corrected);
}

TEST(RandomBodyTest, CallsInTheSameMillisecondGetDifferentSeeds) {
  RandomSeed seeds;
  EXPECT_EQ(seeds.next(1000), 1000u);
  EXPECT_EQ(seeds.next(1000), 1001u);
  EXPECT_EQ(seeds.next(1001), 1002u);
  EXPECT_EQ(seeds.next(5000), 5000u);
  RandomSeed late;
  EXPECT_EQ(late.next(0xfffffffeu), 0xfffffffeu);
  EXPECT_EQ(late.next(0xfffffffeu), 0xffffffffu);
  EXPECT_EQ(late.next(3), 3u);  // the clock wrapped and moved on
}

TEST(RandomTest, DefaultsGiveOneNamedValueSeededFromTheClock) {
  FixedClock clock;
  auto r = fundor().call("_Random", {}, {out(zkDOUBLE)}, params(0, 1, 1, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].name, "Random 1");
  EXPECT_EQ(r.outputs[0][0].values, expectedValues(clock.ms, 1, 0, 1, zkDOUBLE));
  EXPECT_EQ(r.warningCount, 0);
}

TEST(RandomTest, MatricesFormOneSequenceAndCarryNumberedNames) {
  FixedClock clock;
  auto r = fundor().call("_Random", {}, {out(zkBYTE)}, params(0, 300, 2, 1, 3, 3, "Rausch"));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 3u);
  const std::vector<double> all = expectedValues(clock.ms, 18, 0, 300, zkBYTE);
  for (size_t m = 0; m < 3; ++m) {
    EXPECT_EQ(r.outputs[0][m].name, "Rausch " + std::to_string(m + 1));
    EXPECT_EQ(r.outputs[0][m].x, 2);
    EXPECT_EQ(r.outputs[0][m].planes, 3);
    EXPECT_EQ(r.outputs[0][m].values, std::vector<double>(all.begin() + 6 * m, all.begin() + 6 * (m + 1)));
  }
}

TEST(RandomTest, TwoBoxesInTheSameMillisecondDoNotRepeatEachOther) {
  FixedClock clock;
  auto first = fundor().call("_Random", {}, {out(zkDOUBLE)}, params(0, 1, 8, 1, 1, 1));
  auto second = fundor().call("_Random", {}, {out(zkDOUBLE)}, params(0, 1, 8, 1, 1, 1));
  ASSERT_EQ(first.error + second.error, "");
  EXPECT_NE(first.outputs[0][0].values, second.outputs[0][0].values);
}

TEST(RandomTest, SizesBelowOneAreCorrectedWithOneWarning) {
  FixedClock clock;
  auto r = fundor().call("_Random", {}, {out(zkLONG)}, params(10, 0, 0, 1, 1, -3));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warningCount, 1);
  EXPECT_EQ(r.warning, "Wertebereichsüberschreitung der Parameter; Standardinitialisierungen wurden gesetzt.");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values.size(), 1u);
  EXPECT_EQ(r.params[2], par(LONG{0}));  // the stored parameters stay as they were
}

TEST(RandomTest, MoreThan16777216ValuesOr65536MatricesAreRefusedBeforeAnythingIsWritten) {
  FixedClock clock;
  const struct {
    LONG x, y, planes, count;
  } tooLarge[] = {{4097, 4096, 1, 1},
                  {1024, 1024, 4, 5},
                  {2147483647, 2147483647, 2147483647, 1},
                  {65536, 65536, -1, 0}};  // the corrected sizes count
  for (const auto& c : tooLarge) {
    auto r = fundor().call("_Random", {}, {out(zkBYTE)}, params(0, 1, c.x, c.y, c.planes, c.count));
    EXPECT_EQ(r.error, "Prozessor-Fehler: x * y * Planes * MCount darf 16777216 nicht überschreiten (x = " +
                           std::to_string(c.x) + ", y = " + std::to_string(c.y) + ", Planes = " +
                           std::to_string(std::max<LONG>(c.planes, 1)) + ", MCount = " +
                           std::to_string(std::max<LONG>(c.count, 1)) + ").")
        << c.x << " " << c.count;
    EXPECT_TRUE(r.outputs[0].empty());
    EXPECT_EQ(r.warningCount, 0);
  }
  for (LONG count : {65537, 16776962}) {
    auto r = fundor().call("_Random", {}, {out(zkBYTE)}, params(0, 1, 1, 1, 1, count));
    EXPECT_EQ(r.error, "Prozessor-Fehler: Der Parameter \"MCount\" darf 65536 nicht überschreiten (angegeben: " +
                           std::to_string(count) + ").");
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = fundor().call("_Random", {}, {out(zkBYTE)}, params(0, 1, 4096, 1024, 2, 2));
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values.size(), 4096u * 1024u * 2u);
}

TEST(RandomTest, ShortOutputAndMistypedParametersFail) {
  auto r = fundor().call("_Random", {}, {out(zkSHORT)}, params(0, 1, 1, 1, 1, 1));
  EXPECT_EQ(r.error, refusal("Output", 1));
  auto p = params(0, 1, 1, 1, 1, 1);
  p[2] = par(1.0);
  r = fundor().call("_Random", {}, {out(zkDOUBLE)}, p);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

// A range end that is no finite number filled the pictures with NaN or infinities.
TEST(RandomTest, ARangeOfNoFiniteNumbersIsRefusedByItsValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double start, end;
    const char* text;
  } cases[] = {{nan, 1, "Der Parameter \"WB_Start\" muss eine endliche Zahl sein (angegeben: nan)."},
               {0, inf, "Der Parameter \"WB_End\" muss eine endliche Zahl sein (angegeben: inf)."},
               {-inf, 1, "Der Parameter \"WB_Start\" muss eine endliche Zahl sein (angegeben: -inf)."}};
  for (const auto& c : cases) {
    const auto r = fundor().call("_Random", {}, {out(zkDOUBLE)}, params(c.start, c.end, 1, 1, 1, 1));
    EXPECT_EQ(r.error, procError(c.text));
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// Finite bounds further apart than the double range keep every value between them, as every
// range does: their difference is infinite, and the values were infinite, or NaN where both draws
// were 0. The values still crowd toward the start.
TEST(RandomTest, BoundsFurtherApartThanTheDoubleRangeKeepEveryValueBetweenThem) {
  FixedClock clock;
  for (const auto& [start, end] : {std::pair{-1.7e308, 1.7e308}, std::pair{1.7e308, -1.7e308},
                                   std::pair{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}}) {
    SCOPED_TRACE(::testing::Message() << start << " to " << end);
    const auto r = fundor().call("_Random", {}, {out(zkDOUBLE)}, params(start, end, 4000, 1, 1, 1));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    const std::vector<double>& values = r.outputs[0][0].values;
    const double least = std::min(start, end), most = std::max(start, end);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [&](double v) { return v >= least && v <= most; }));
    // Half of the products of two draws lie below 0.19: half of the values lie in that part of
    // the range next to the start.
    const double near = start + 0.19 * (end / 2 - start / 2) * 2;
    const auto nearStart = std::count_if(values.begin(), values.end(),
                                         [&](double v) { return start < end ? v <= near : v >= near; });
    EXPECT_GT(nearStart, 1600);
    EXPECT_LT(nearStart, 2400);
  }
}

TEST(NullDeviceTest, AcceptsAnyStreamAndDoesNothing) {
  for (zkType type : {zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE}) {
    auto r = fundor().call("NullDevice", {in(matrix(type, 1, 1, {1}))}, {});
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.error, "");
  }
}

}  // namespace
}  // namespace fundor::testing
