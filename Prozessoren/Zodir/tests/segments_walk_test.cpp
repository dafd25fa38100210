// "Strecken Detektion", the segment walk: the walk cases, the segments a walk finds and how a
// drawn segment covers its line, on the body with literal gradients.
#include <cmath>
#include <limits>

#include "segments_draw.hpp"
#include "segments_testing.h"

namespace zodir::testing {
namespace {

constexpr WalkRules kNanSupports{true, false};
constexpr WalkRules kNanNeitherClamped{false, true};

struct Segment {
  int32_t startX, startY, endX, endY;
  bool operator==(const Segment&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Segment& s) {
  return o << "(" << s.startX << "," << s.startY << ")-(" << s.endX << "," << s.endY << ")";
}

struct Recorder final : SegmentSink {
  std::vector<Segment> segments;
  void emitSegment(const WalkState& s) override { segments.push_back({s.startX, s.startY, s.endX, s.endY}); }
};

// A gradient picture held in the test: magnitude(x, y) in plane 0.
template <class TGrad>
struct Gradient {
  int32_t width, height;
  std::vector<TGrad> data;
  Gradient(int32_t w, int32_t h, const std::function<double(int32_t, int32_t)>& magnitude) : width(w), height(h) {
    for (double v : gradientValues(w, h, magnitude)) data.push_back(static_cast<TGrad>(v));
  }
  zkMatrixView<const TGrad> view() const { return {data.data(), ptrdiff_t{width} * 2, width, height, 2}; }
};

// Each walk case with an angle that chooses it.
constexpr struct {
  WalkCase walkCase;
  double phi;
} kWalkCases[] = {{WalkCase::SteepUp, 10},    {WalkCase::DiagonalUp, 45}, {WalkCase::FlatUp, 80},
                  {WalkCase::FlatDown, 100},  {WalkCase::Horizontal, 90}, {WalkCase::DiagonalDown, 135},
                  {WalkCase::SteepDown, 170}, {WalkCase::Vertical, 0}};

template <WalkRules R, class TGrad>
std::vector<Segment> walk(const Gradient<TGrad>& g, const StreckenParams& p, const SegmentLine& line, WalkCase c) {
  SegmentWalk<TGrad, R> w(g.view(), p);
  Recorder r;
  w.walkLine(line, c, r);
  return r.segments;
}

TEST(SegmentWalkTest, ModesOneAndTwoChooseTheWalkCaseByWholeDegreesAndByTheAngleItself) {
  using C = WalkCase;
  constexpr C kError = static_cast<C>(0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double phi;
    C mode1, mode2;
  } cases[] = {
      {-1.0, kError, kError},
      {-0.5, C::Vertical, kError},
      {0, C::Vertical, C::Vertical},
      {0.5, C::Vertical, C::SteepUp},
      {22.5, C::SteepUp, C::DiagonalUp},
      {22.7, C::SteepUp, C::DiagonalUp},
      {23, C::DiagonalUp, C::DiagonalUp},
      {67.5, C::DiagonalUp, C::FlatUp},
      {89.99, C::FlatUp, C::FlatUp},
      {90, C::Horizontal, C::Horizontal},
      {90.4, C::Horizontal, C::FlatDown},
      {112.5, C::FlatDown, C::DiagonalDown},
      {157.5, C::DiagonalDown, C::SteepDown},
      {180, C::SteepDown, C::SteepDown},
      {180.6, C::SteepDown, kError},
      {181, kError, kError},
      {nan, C::Vertical, C::Vertical},
  };
  auto caseOf = [](double phi, int32_t whichout) {
    try {
      return walkCaseOf(sectorAngle(phi, whichout));
    } catch (zkEx* e) {
      EXPECT_EQ(std::string(e->GetInfoTxt()), error("Es liegt ein Fehler in der internen Winkelberechnug vor."));
      delete e;
      return kError;
    }
  };
  for (const auto& c : cases) {
    EXPECT_EQ(caseOf(c.phi, 1), c.mode1) << c.phi;
    EXPECT_EQ(caseOf(c.phi, 2), c.mode2) << c.phi;
  }
}

// A steep line in a 10 x 30 picture, rho - W = 5 at 10 degrees: its rows at columns 0 to 6 are
// 28, 23, 17, 11, 6, 0 and -5, so it is walked at (0, 23..27), (1, 17..22), (2, 11..16),
// (3, 6..10) and (4, 0..5), with a window of one pixel to each side. The window reaching column 0
// beside the line closes nothing; the walk crossing row 0 does.
TEST(SegmentWalkTest, ASteepLineIsCutWhereItsMissesPassTheLimitOrItsWindowMeetsTheBorder) {
  const Gradient<LONG> all(10, 30, [](int32_t, int32_t) { return 100; });
  const Gradient<LONG> gap(10, 30, [](int32_t, int32_t y) { return y >= 12 && y <= 16 ? 0 : 100; });
  const SegmentLine line = lineAt(15, 10, 10);
  EXPECT_EQ(walk<kNanSupports>(all, walkParams(1, 5, 20, 20), line, WalkCase::SteepUp),
            (std::vector<Segment>{{0, 23, 4, 0}}));
  EXPECT_EQ(walk<kNanSupports>(gap, walkParams(1, 5, 20, 20), line, WalkCase::SteepUp),
            (std::vector<Segment>{{0, 23, 4, 0}}));
  EXPECT_EQ(walk<kNanSupports>(gap, walkParams(1, 3, 20, 20), line, WalkCase::SteepUp), std::vector<Segment>{});
  EXPECT_EQ(walk<kNanSupports>(gap, walkParams(1, 3, 20, 5), line, WalkCase::SteepUp),
            (std::vector<Segment>{{0, 23, 2, 15}, {3, 6, 4, 0}}));
}

TEST(SegmentWalkTest, ADrawnSegmentFollowsItsLineBetweenItsEndsCaseByCase) {
  std::vector<BYTE> buffer(10 * 30, 0);
  const SegmentCanvas<BYTE> canvas{zkMatrixView<BYTE>(buffer.data(), 10, 10, 30, 1)};
  WalkState s;
  s.startX = 0, s.startY = 23, s.endX = 4, s.endY = 0;
  drawSegment(canvas, lineAt(15, 10, 10), WalkCase::SteepUp, s);
  // The rows of column 0 walked after the start are left out; those of column 4 after the end
  // are drawn.
  EXPECT_EQ(
      marked(std::vector<double>(buffer.begin(), buffer.end()), 10),
      columnRun(0, 23, 23) + columnRun(1, 17, 22) + columnRun(2, 11, 16) + columnRun(3, 6, 10) + columnRun(4, 0, 5));

  // The horizontal walk at 90.5 degrees: only the columns where the tilted line still passes the
  // walked row (10.25 - (-0.0087) x) / 1 truncates to 10 up to column 85.
  std::vector<BYTE> wide(200 * 20, 0);
  const SegmentCanvas<BYTE> row{zkMatrixView<BYTE>(wide.data(), 200, 200, 20, 1)};
  s.startX = 0, s.startY = 10, s.endX = 199, s.endY = 10;
  drawSegment(row, lineAt(210.25, 90.5, 200), WalkCase::Horizontal, s);
  Pixels expected;
  for (int32_t x = 0; x <= 85; ++x) expected.insert({x, 10});
  EXPECT_EQ(marked(std::vector<double>(wide.begin(), wide.end()), 200), expected);
}

// A segment the walk finds within one column (walked down a column: within one row) was never
// drawn where the rule ends one column short of the end column (the flat and falling cases and
// the horizontal walk) or one row short of the end row (the vertical walk): it is drawn in its
// column, from its start row to its end row, in every case.
TEST(SegmentWalkTest, ASegmentWithinOneColumnIsDrawnInItsColumn) {
  constexpr int32_t kSize = 40;
  for (const auto& c : kWalkCases) {
    SCOPED_TRACE(c.phi);
    const double a = c.phi * kZodirPi / 180;
    const SegmentLine line = lineAt(std::round(20 * std::cos(a) + 20 * std::sin(a)) + 0.25 + kSize, c.phi, kSize);
    // The line pixels of a column between 5 and 34 that has some: rows first .. last.
    int64_t column = -1, first = 0, last = -1;
    for (int64_t z = 5; z < kSize - 5 && column < 0; ++z) {
      const int64_t here = line.row(z), next = line.row(z + 1);
      if (c.walkCase == WalkCase::Horizontal || c.walkCase == WalkCase::Vertical) {
        column = c.walkCase == WalkCase::Horizontal ? z : line.fixedPosition();
        first = c.walkCase == WalkCase::Horizontal ? line.fixedPosition() : z;
        last = c.walkCase == WalkCase::Horizontal ? first : z + 2;
      } else if (here != next && std::min(here, next) >= 0 && std::max(here, next) <= kSize) {
        column = z;
        first = std::min(here, next);
        last = std::max(here, next) - 1;
      }
    }
    ASSERT_GE(column, 0);
    // One pixel, and (where the column holds several) its line pixels from one end to the other.
    for (const auto& [startRow, endRow] : {std::pair{first, first}, std::pair{last, first}, std::pair{first, last}}) {
      // The vertical walk runs down its column: a segment of several rows is drawn as before.
      if (c.walkCase == WalkCase::Vertical && startRow != endRow) continue;
      std::vector<BYTE> buffer(kSize * kSize, 0);
      const SegmentCanvas<BYTE> canvas{zkMatrixView<BYTE>(buffer.data(), kSize, kSize, kSize, 1)};
      WalkState s;
      s.startX = s.endX = static_cast<int32_t>(column);
      s.startY = static_cast<int32_t>(startRow), s.endY = static_cast<int32_t>(endRow);
      drawSegment(canvas, line, c.walkCase, s);
      EXPECT_EQ(marked(std::vector<double>(buffer.begin(), buffer.end()), kSize),
                columnRun(static_cast<int32_t>(column), static_cast<int32_t>(std::min(startRow, endRow)),
                          static_cast<int32_t>(std::max(startRow, endRow))))
          << startRow << " to " << endRow;
    }
  }
}

// A closed segment keeps its end: a vertical line away from the left and right edges, supported
// from row 100 to 200 of 480, window 3 to each side, 5 missed windows allowed, closes at row 206
// and stays there however many windows miss after it. A second edge on the same line, rows 300
// to 400, is a segment of its own.
TEST(SegmentWalkTest, AClosedSegmentKeepsItsEndAndALaterEdgeOnItsLineIsASegmentOfItsOwn) {
  const SegmentLine line = lineAt(30.5, 0, 20);
  const Gradient<double> edge(20, 480, [](int32_t x, int32_t y) { return x == 10 && y >= 100 && y <= 200 ? 255 : 0; });
  EXPECT_EQ(walk<kNanSupports>(edge, walkParams(3, 5, 20, 20), line, WalkCase::Vertical),
            (std::vector<Segment>{{10, 100, 10, 206}}));
  const Gradient<double> two(20, 480, [](int32_t x, int32_t y) {
    return x == 10 && ((y >= 100 && y <= 200) || (y >= 300 && y <= 400)) ? 255 : 0;
  });
  EXPECT_EQ(walk<kNanSupports>(two, walkParams(3, 5, 20, 20), line, WalkCase::Vertical),
            (std::vector<Segment>{{10, 100, 10, 206}, {10, 300, 10, 406}}));
}

// Every walk case on a line through the middle of a 200 x 200 picture, supported on two stretches
// of its length (along-line offsets -60 .. -20 and 20 .. 60 from the middle) and nowhere else:
// two segments, each ending within a few walk points of its stretch's ends (fehlpixel 2).
TEST(SegmentWalkTest, EveryWalkCaseCutsTwoSupportedStretchesOfOneLineIntoTwoSegments) {
  constexpr int32_t kSize = 200;
  for (const auto& c : kWalkCases) {
    SCOPED_TRACE(c.phi);
    const double a = c.phi * kZodirPi / 180;
    const double cosA = std::cos(a), sinA = std::sin(a);
    // The line through the middle in whole units, so that the horizontal and vertical walks,
    // which truncate rho - W, keep it.
    const double distance = std::round(100 * cosA + 100 * sinA) + 0.25;
    const SegmentLine line = lineAt(distance + kSize, c.phi, kSize);
    auto across = [&](double x, double y) { return x * cosA + y * sinA - distance; };
    auto along = [&](double x, double y) { return -(x - 100) * sinA + (y - 100) * cosA; };
    auto inStretch = [](double t) { return (t >= -60 && t <= -20) || (t >= 20 && t <= 60); };
    const Gradient<double> g(kSize, kSize, [&](int32_t x, int32_t y) {
      return std::abs(across(x, y)) <= 1.5 && inStretch(along(x, y)) ? 255.0 : 0.0;
    });
    const std::vector<Segment> found = walk<kNanSupports>(g, walkParams(2, 2, 20, 10), line, c.walkCase);
    ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
    std::vector<std::pair<double, double>> spans;
    for (const Segment& s : found) spans.push_back(std::minmax(along(s.startX, s.startY), along(s.endX, s.endY)));
    if (spans[0].first > spans[1].first) std::swap(spans[0], spans[1]);
    // Each segment's ends lie within a few walk points of its stretch's ends: walk points are a
    // column or a row apart, which along a steep or flat line is up to 1 / sin of its angle.
    const double step = c.phi == 0 || c.phi == 90 ? 1 : std::max(1 / std::abs(cosA), 1 / std::abs(sinA));
    const double slop = (2 + 2) * step;
    EXPECT_NEAR(spans[0].first, -60, slop) << ::testing::PrintToString(spans);
    EXPECT_NEAR(spans[0].second, -20, slop);
    EXPECT_NEAR(spans[1].first, 20, slop);
    EXPECT_NEAR(spans[1].second, 60, slop);
  }
}

TEST(SegmentWalkTest, MagnitudesSupportOrMissByTheGradientTypeAndTheNanRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE((gradientSupports<double, true>(20.0, 20)));
  EXPECT_TRUE((gradientMisses<double>(19.999, 20)));
  EXPECT_FALSE((gradientSupports<double, true>(19.999, 20)));
  EXPECT_TRUE((gradientSupports<double, true>(nan, 20)));
  EXPECT_FALSE((gradientSupports<double, false>(nan, 20)));
  EXPECT_FALSE((gradientMisses<double>(nan, 20)));
  EXPECT_TRUE((gradientMisses<double>(-0.5, 0)));
  EXPECT_TRUE((gradientSupports<double, true>(-0.0, 0)));
  EXPECT_TRUE((gradientMisses<LONG>(-10, -5)));
  EXPECT_TRUE((gradientSupports<LONG, true>(-3, -5)));
  EXPECT_TRUE((gradientSupports<LONG, true>(300, 256)));
  EXPECT_TRUE((gradientSupports<BYTE, true>(0, -5)));
  EXPECT_FALSE((gradientSupports<BYTE, true>(255, 256)));
}

// A flat picture gives the gradient filter's magnitude 0 / 0 everywhere. Where NaN supports,
// every segment runs to the border; where it neither supports nor misses, nothing is found.
TEST(SegmentWalkTest, AFlatPicturesNanGradientEndsEveryWalkInsideThePicture) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Gradient<double> flat(40, 30, [&](int32_t, int32_t) { return nan; });
  const StreckenParams p = walkParams(3, 5, 20, 10);
  EXPECT_EQ(walk<kNanSupports>(flat, p, lineAt(50.5, 90, 40), WalkCase::Horizontal),
            (std::vector<Segment>{{0, 10, 39, 10}}));
  EXPECT_EQ(walk<kNanNeitherClamped>(flat, p, lineAt(50.5, 90, 40), WalkCase::Horizontal), std::vector<Segment>{});
  const std::pair<WalkCase, double> lines[] = {
      {WalkCase::SteepUp, 12},       {WalkCase::DiagonalUp, 45}, {WalkCase::FlatUp, 80}, {WalkCase::FlatDown, 100},
      {WalkCase::DiagonalDown, 135}, {WalkCase::SteepDown, 170}, {WalkCase::Vertical, 0}};
  for (const auto& [c, phi] : lines) {
    EXPECT_EQ(walk<kNanNeitherClamped>(flat, p, lineAt(55, phi, 40), c), std::vector<Segment>{});
    for (const Segment& s : walk<kNanSupports>(flat, p, lineAt(55, phi, 40), c)) {
      EXPECT_TRUE(s.startX >= 0 && s.startX < 40 && s.endX >= s.startX && s.endX < 40) << s;
    }
  }
}

// A segment still open at the last column ends on the line's row there, which the first family
// holds within the picture.
TEST(SegmentWalkTest, TheLastColumnEndsAnOpenSegmentOnItsRowHeldInThePictureWhereTheRuleSays) {
  // rho - W = 5.5 at 10 degrees in a 10 x 40 picture: rows 31, 26, 20, 14, 8, 3, -2 at columns
  // 0 to 6, so the walk never reaches row 0; y(9) = -19.
  const Gradient<double> all(10, 40, [](int32_t, int32_t) { return 100; });
  const SegmentLine line = lineAt(15.5, 10, 10);
  ASSERT_EQ(line.row(9), -19);
  EXPECT_EQ(walk<kNanSupports>(all, walkParams(0, 5, 20, 15), line, WalkCase::SteepUp),
            (std::vector<Segment>{{0, 26, 9, -19}}));
  EXPECT_EQ(walk<kNanNeitherClamped>(all, walkParams(0, 5, 20, 15), line, WalkCase::SteepUp),
            (std::vector<Segment>{{0, 26, 9, 0}}));
  constexpr WalkRules kFirst = segmentFamily<double, double, BYTE, LONG>().walk;
  constexpr WalkRules kAllDouble = segmentFamily<double, double, double, double>().walk;
  EXPECT_TRUE(kFirst.clampLastRow && !kFirst.nanIsHit);
  EXPECT_TRUE(!kAllDouble.clampLastRow && kAllDouble.nanIsHit);
}

// Lines whose rows lie far outside the picture (sin(a) about -2e-13 at 180 degrees, a tiny
// angle above 0) are walked without visiting those rows.
TEST(SegmentWalkTest, LinesNearZeroAndOneHundredEightyDegreesAreWalkedWithinThePicture) {
  const Gradient<BYTE> all(50, 40, [](int32_t, int32_t) { return 255; });
  const StreckenParams p = walkParams(3, 5, 20, 10);
  EXPECT_EQ(walk<kNanSupports>(all, p, lineAt(30, 180, 50), WalkCase::SteepDown), std::vector<Segment>{});
  EXPECT_GT(lineAt(70.5, 1e-9, 50).row(0), int64_t{1} << 32);
  EXPECT_EQ(walk<kNanSupports>(all, p, lineAt(70.5, 1e-9, 50), WalkCase::SteepUp), std::vector<Segment>{});
}

}  // namespace
}  // namespace zodir::testing
