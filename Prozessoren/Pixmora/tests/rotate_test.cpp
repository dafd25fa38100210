// The rotation module: sizes, whole and quarter turns, the road over arrays against the road
// through Get and Set bit for bit, progress, stopping and failed allocations.
#include "rotate.hpp"

#include <functional>
#include <random>

#include "pixmora_testing.h"
#include "zkEveryTarget.h"

namespace pixmora::testing {
namespace {

// Values in a heap vector per buffer, reached only through Get and Set (no Words), with a count
// of live buffers; Alloc gives null from the failAt-th allocation on (0: never).
class AccessOnly final : public Rotator {
 public:
  explicit AccessOnly(RotateProgress progress = nullptr, int failAt = 0) : Rotator(progress), failAt_(failAt) {}
  uint32_t Get(void* b, int32_t w, int32_t, int32_t x, int32_t y) override { return values(b)[at(w, x, y)]; }
  void Set(void* b, int32_t w, int32_t, int32_t x, int32_t y, uint32_t v) override { values(b)[at(w, x, y)] = v; }
  void* Alloc(int32_t w, int32_t h) override {
    if (failAt_ != 0 && ++allocations_ >= failAt_) return nullptr;
    ++live;
    return new std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0xdeadbeef);
  }
  void* Copy(void* b, int32_t w, int32_t h) override {
    void* c = Alloc(w, h);
    if (c != nullptr) values(c) = values(b);
    return c;
  }
  void Free(void* b, int32_t, int32_t) override {
    --live;
    delete static_cast<std::vector<uint32_t>*>(b);
  }
  static std::vector<uint32_t>& values(void* b) { return *static_cast<std::vector<uint32_t>*>(b); }
  int live = 0;

 private:
  static size_t at(int32_t w, int32_t x, int32_t y) { return static_cast<size_t>(y) * w + x; }
  int failAt_;
  int allocations_ = 0;
};

struct Turned {
  RotateSize size;
  std::vector<uint32_t> values;
  bool null = false;
};

Turned viaArrays(const std::vector<uint32_t>& src, int32_t w, int32_t h, double degrees, uint32_t background) {
  IntArray2D rot;
  void* in = rot.Alloc(w, h);
  std::copy(src.begin(), src.end(), IntArray2D::Values(in));
  Turned t;
  void* out = rot.Rotate(in, w, h, degrees, background, &t.size);
  t.values.assign(IntArray2D::Values(out), IntArray2D::Values(out) + static_cast<size_t>(t.size.width) * t.size.height);
  rot.Free(in, w, h);
  rot.Free(out, t.size.width, t.size.height);
  return t;
}

Turned viaAccess(AccessOnly& rot, const std::vector<uint32_t>& src, int32_t w, int32_t h, double degrees,
                 uint32_t background) {
  void* in = rot.Alloc(w, h);
  AccessOnly::values(in) = src;
  Turned t;
  void* out = rot.Rotate(in, w, h, degrees, background, &t.size);
  t.null = out == nullptr;
  if (out != nullptr) {
    t.values = AccessOnly::values(out);
    rot.Free(out, t.size.width, t.size.height);
  }
  rot.Free(in, w, h);
  return t;
}

std::vector<uint32_t> randomWords(size_t n, bool greyOnly, std::mt19937& rng) {
  std::vector<uint32_t> v(n);
  for (auto& e : v) e = greyOnly ? (rng() & 0xffu) * 0x10101u : static_cast<uint32_t>(rng());
  return v;
}

TEST(RotateTest, SizesOfTheThreeShearTurn) {
  struct Case {
    int w, h;
    double degrees;
    int rw, rh;
  } cases[] = {{6, 4, 30, 8, 7},       {6, 4, -30, 8, 7}, {1, 1, 30, 2, 2},   {100, 50, 20, 112, 82},
               {100, 50, 30, 112, 94}, {6, 4, 45, 8, 8},  {6, 4, -45, 8, 8}, {6, 4, 90, 4, 6}};
  for (const Case& c : cases) {
    const Turned t = viaArrays(std::vector<uint32_t>(static_cast<size_t>(c.w) * c.h, 0x808080), c.w, c.h, c.degrees, 0);
    EXPECT_EQ(std::pair(t.size.width, t.size.height), std::pair(c.rw, c.rh)) << c.w << "x" << c.h << " by " << c.degrees;
  }
}

TEST(RotateTest, WholeTurnsCopyAndQuarterTurnsPermute) {
  std::vector<uint32_t> src(6);
  for (size_t i = 0; i < src.size(); ++i) src[i] = 0xff000000u | static_cast<uint32_t>(i);
  for (double degrees : {0.0, 360.0, 720.0, -360.0}) EXPECT_EQ(viaArrays(src, 3, 2, degrees, 0).values, src);
  const Turned left = viaArrays(src, 3, 2, 90, 0);
  EXPECT_EQ(std::pair(left.size.width, left.size.height), std::pair(2, 3));
  EXPECT_EQ(left.values, (std::vector<uint32_t>{0xff000002, 0xff000005, 0xff000001, 0xff000004, 0xff000000, 0xff000003}));
  EXPECT_EQ(viaArrays(src, 3, 2, 270, 0).values, viaArrays(src, 3, 2, -90, 0).values);
  EXPECT_EQ(viaArrays(src, 3, 2, 270, 0).values,
            (std::vector<uint32_t>{0xff000003, 0xff000000, 0xff000004, 0xff000001, 0xff000005, 0xff000002}));
  EXPECT_EQ(viaArrays(src, 3, 2, 180, 0).values,
            (std::vector<uint32_t>{0xff000005, 0xff000004, 0xff000003, 0xff000002, 0xff000001, 0xff000000}));
  EXPECT_EQ(viaArrays(src, 3, 2, 350, 0).values, viaArrays(src, 3, 2, -10, 0).values);
  IntArray2D rot;
  RotateSize size;
  void* pixel = rot.Alloc(1, 1);
  EXPECT_EQ(rot.Rotate(pixel, 1, 1, NAN, 0, &size), nullptr);
  rot.Free(pixel, 1, 1);
}

TEST(RotateTest, GreyStaysGreyAndUncoveredCornersHoldTheBackground) {
  const Turned t = viaArrays(std::vector<uint32_t>(200, 173u * 0x10101u), 20, 10, 33, 0x00505050u);
  for (uint32_t v : t.values) {
    EXPECT_EQ(v & 0xff, (v >> 8) & 0xff);
    EXPECT_EQ(v & 0xff, (v >> 16) & 0xff);
    EXPECT_EQ(v >> 24, 0u);
  }
  const auto at = [&](int x, int y) { return t.values[static_cast<size_t>(y) * t.size.width + x]; };
  EXPECT_EQ(at(0, 0), 0x00505050u);
  EXPECT_EQ(at(t.size.width - 1, t.size.height - 1), 0x00505050u);
  EXPECT_EQ(at(t.size.width / 2, t.size.height / 2), 173u * 0x10101u);
}

// The arrays' road (byte planes, one for grey pictures) gives the bits of the road through Get and
// Set: grey and colour sources, values with bits 24-31 set, backgrounds of each kind, angles
// around the pre-turn boundaries and sizes past the strips of the column pass.
TEST(RotateTest, TheRoadOverArraysGivesTheBitsOfTheRoadThroughGetAndSet) {
  std::mt19937 rng(11);
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {6, 4}, {37, 23}, {70, 65}, {131, 9}};
  const double angles[] = {30, -30, 45, 45.0001, 10, 350, 200, 135, 300, 0.001, 89.9, -170};
  const uint32_t backgrounds[] = {0, 0x00505050u, 0x00102030u, 0xff000000u};
  for (auto [w, h] : sizes)
    for (bool greyOnly : {true, false}) {
      const std::vector<uint32_t> src = randomWords(static_cast<size_t>(w) * h, greyOnly, rng);
      for (double degrees : angles)
        for (uint32_t background : backgrounds) {
          AccessOnly access;
          const Turned fast = viaArrays(src, w, h, degrees, background);
          const Turned slow = viaAccess(access, src, w, h, degrees, background);
          ASSERT_EQ(std::pair(fast.size.width, fast.size.height), std::pair(slow.size.width, slow.size.height));
          ASSERT_EQ(fast.values, slow.values) << w << "x" << h << (greyOnly ? " grey" : " colour") << " by " << degrees
                                              << " on " << std::hex << background;
          EXPECT_EQ(access.live, 0);
        }
    }
}

// A plane of bytes turned on its own gives channel 0 of the packed grey buffer turned through the
// road through Get and Set, for every pre-turn, a copy and whole turns, on every instruction set:
// sizes from one pixel to pictures whose lines and strips of columns reach the vector parts.
TEST(RotateTest, APlaneTurnsAsTheGreyBufferThroughGetAndSet) {
  std::mt19937 rng(13);
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {6, 4}, {37, 23}, {131, 9}, {9, 70}, {301, 187}};
  const double angles[] = {30, -30, 45, 45.0001, 10, 350, 200, 135, 300, 0.001, 89.9, -170, 0, 90, -90, 180, 720, 1e300};
  struct Case {
    int32_t w, h;
    double degrees;
    uint8_t background;
    std::vector<uint8_t> plane, expected;
  };
  std::vector<Case> cases;
  for (auto [w, h] : sizes) {
    std::vector<uint8_t> plane(static_cast<size_t>(w) * h);
    for (auto& v : plane) v = static_cast<uint8_t>(rng());
    std::vector<uint32_t> grey(plane.begin(), plane.end());
    for (auto& v : grey) v *= 0x10101u;
    for (double degrees : angles)
      for (uint8_t background : {uint8_t{0}, uint8_t{77}}) {
        AccessOnly access;
        const Turned turned = viaAccess(access, grey, w, h, degrees, background * 0x10101u);
        const PlaneRotation turn(w, h, degrees);
        ASSERT_EQ(std::pair(turn.size().width, turn.size().height), std::pair(turned.size.width, turned.size.height));
        std::vector<uint8_t> channel0(turned.values.size());
        for (size_t i = 0; i < channel0.size(); ++i) channel0[i] = static_cast<uint8_t>(turned.values[i]);
        cases.push_back({w, h, degrees, background, plane, std::move(channel0)});
      }
  }
  zk::testing::forEachTarget([&](const char* target) {
    for (const Case& c : cases) {
      const PlaneRotation turn(c.w, c.h, c.degrees);
      std::vector<uint8_t> out(c.expected.size(), 0xee);
      turn(c.plane.data(), c.background, out.data());
      ASSERT_EQ(out, c.expected) << target << ": " << c.w << "x" << c.h << " by " << c.degrees << " on "
                                 << int{c.background};
    }
  });
}

std::vector<int> gReported;
int gStopAt = 0;
int record(uint8_t percent) {
  gReported.push_back(percent);
  return static_cast<int>(gReported.size()) != gStopAt;
}

TEST(RotateTest, ProgressRunsOverEachPassAndAStopReleasesEveryBuffer) {
  const std::vector<uint32_t> src(12, 0x00808080u);
  gReported.clear();
  gStopAt = 0;
  AccessOnly alone(record);
  const Turned direct = viaAccess(alone, src, 4, 3, 30, 0);
  ASSERT_FALSE(direct.null);
  // Pass 1 over 3 rows (0, 11, 22), pass 2 over 4 columns from 33, pass 3 over 5 rows from 66.
  EXPECT_EQ(gReported, (std::vector<int>{0, 11, 22, 33, 41, 49, 57, 66, 72, 79, 85, 92}));

  gReported.clear();
  AccessOnly turned(record);
  ASSERT_FALSE(viaAccess(turned, src, 4, 3, 120, 0).null);
  // A quarter turn over 3 rows (0, 16, 33), then the shears from 50.
  EXPECT_EQ(std::vector<int>(gReported.begin(), gReported.begin() + 4), (std::vector<int>{0, 16, 33, 50}));
  EXPECT_EQ(gReported.back(), 96);

  for (int stop = 1; stop <= 16; ++stop) {
    gReported.clear();
    gStopAt = stop;
    AccessOnly stopped(record);
    EXPECT_TRUE(viaAccess(stopped, src, 4, 3, 120, 0).null) << "stopped at report " << stop;
    EXPECT_EQ(stopped.live, 0);
  }
  gStopAt = 0;
}

TEST(RotateTest, AFailedAllocationGivesNullAndReleasesEveryBuffer) {
  const std::vector<uint32_t> src(12, 0x00808080u);
  // Allocation 1 is the test's source; then the pre-turn, the three passes.
  for (int failAt = 2; failAt <= 5; ++failAt) {
    AccessOnly failing(nullptr, failAt);
    EXPECT_TRUE(viaAccess(failing, src, 4, 3, 120, 0).null) << "allocation " << failAt;
    EXPECT_EQ(failing.live, 0);
  }
  AccessOnly failing(nullptr, 2);
  EXPECT_TRUE(viaAccess(failing, src, 4, 3, 0, 0).null) << "the copy for 0";
}

}  // namespace
}  // namespace pixmora::testing
