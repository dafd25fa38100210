// "Strecken Detektion": the loop over the Houghdaten matrices, the checks of the three inputs in
// their order, the families' rules for the original picture's size, and the picture sizes the
// frame refuses.
#include <cmath>
#include <limits>

#include "segments_testing.h"

namespace zodir::testing {
namespace {

const std::string kA = "Es liegen am 1. Inputpin wahrscheinlich fehlerhafte Daten an.";
const std::string kB = "Es liegen am 2. Inputpin wahrscheinlich keine Bilddaten an.";
const std::string kC = "Es liegen am 3. Inputpin wahrscheinlich keine Bilddaten an.";
const std::string kD = "Am 2. Inputpin liegt ein falscher Datenstrom an.";
const std::string kE = "Am 3. Inputpin liegt ein falscher Datenstrom an.";
const std::string kF =
    "Um diese Funktion ausführen zu können muß mindestens noch der 2. Inputpin angeschlossen werden.";
const std::string kSize = "Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.";
// The warning of a whichout that chooses no output (its low 16 bits outside 0 .. 2).
std::string whichoutUnchosen(LONG v) {
  return "Der Parameter \"whichout\" hat den Wert " + std::to_string(v) +
         ", der keinen der Fälle 0 bis 2 wählt: Es werden weder Zodir-Linien noch Strecken oder Streckendaten "
         "ausgegeben.";
}

// A 4 x 3 picture's Houghdaten (18 distance cells: a distance step of 0.5) with one line at 45
// degrees, its gradient and a grey original picture.
Matrix houghOf(zkType type, std::vector<Vote> votes = {{11, 1}}) { return hough(type, 4, 18, 3, 4, 0, 180, votes); }
Matrix flatGradient(zkType type, int32_t width = 4, int32_t height = 3, int32_t planes = 2) {
  return matrix(type, width, height, std::vector<double>(static_cast<size_t>(width) * height * planes, 30.0), planes);
}
Matrix grey(zkType type, int32_t width = 4, int32_t height = 3, int32_t planes = 1) {
  return matrix(type, width, height, ramp(static_cast<size_t>(width) * height * planes), planes);
}

TEST(SegmentFrameTest, ChecksEachInputInTheirOrderBeforeAnythingIsWritten) {
  const InputPin none = unconnectedIn(zkDOUBLE);
  const InputPin zodir = in(houghOf(zkDOUBLE));
  const InputPin gradOk = in(flatGradient(zkDOUBLE));
  const InputPin gradOnePlane = in(flatGradient(zkDOUBLE, 4, 3, 1));
  const InputPin gradTurned = in(flatGradient(zkDOUBLE, 3, 4));
  const InputPin gradMissing = in(zkDOUBLE, {});
  const InputPin origOk = in(grey(zkDOUBLE, 4, 3, 4));  // four planes pass
  const InputPin origWide = in(grey(zkDOUBLE, 5, 3));
  const InputPin origMissing = in(zkDOUBLE, {});
  const struct {
    InputPin zodir, grad, orig;
    LONG whichout;
    std::string error;
    std::string warning;
  } cases[] = {
      {in(matrix(zkDOUBLE, 4, 3, std::vector<double>(12, 1.0))), gradTurned, origWide, 1, kA, ""},
      {zodir, gradMissing, origMissing, 1, kB, ""},
      {zodir, gradTurned, origMissing, 0, kC, ""},
      {zodir, gradOnePlane, origWide, 0, kD, ""},
      {zodir, gradTurned, origOk, 2, kD, ""},
      {zodir, gradOk, origWide, 2, kE, ""},
      {zodir, none, origWide, 1, kE, ""},
      {zodir, none, origOk, 1, kF, ""},
      {zodir, none, none, 2, kF, ""},
      {zodir, gradOk, origOk, 0, "", ""},
      {zodir, none, none, 0, "", ""},
      // Only the low 16 bits count: 65536 is 0, 65537 is 1 (which needs the gradient), 65539 is 3.
      {zodir, none, origOk, 65536, "", ""},
      {zodir, none, origOk, 65537, kF, ""},
      // A whichout that chooses no output checks every input all the same and writes nothing, with
      // one warning.
      {zodir, none, origOk, 3, "", whichoutUnchosen(3)},
      {zodir, gradOk, origOk, -1, "", whichoutUnchosen(-1)},
      {zodir, none, origOk, 2147483647, "", whichoutUnchosen(-1)},
      {in(matrix(zkDOUBLE, 4, 3, std::vector<double>(12, 1.0))), gradTurned, origWide, 3, kA, ""},
      {zodir, gradTurned, origOk, 3, kD, ""},
      // No Houghdaten matrix: nothing to check and nothing said.
      {in(zkDOUBLE, {}), none, none, 65539, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error + " whichout " + std::to_string(c.whichout));
    auto r = zodirLib().call("_streckendetFkt", {c.zodir, c.grad, c.orig}, {out(zkDOUBLE)}, streckenParams(c.whichout));
    EXPECT_EQ(r.error, c.error.empty() ? "" : error(c.error));
    EXPECT_EQ(r.warning, c.warning);
    const bool written = c.error.empty() && c.warning.empty() && c.zodir.matrices.size() == 1;
    EXPECT_EQ(r.outputs[0].size(), written ? 1u : 0u);
  }
}

// "whichout" 65537 is mode 1 (its low 16 bits): the segments that the gradient confirms are
// drawn, as with 1.
TEST(SegmentFrameTest, Whichout65537RunsAsMode1) {
  const std::vector<InputPin> inputs = {in(houghOf(zkDOUBLE)), in(flatGradient(zkDOUBLE)), in(grey(zkDOUBLE))};
  const auto one = zodirLib().call("_streckendetFkt", inputs, {out(zkDOUBLE)}, streckenParams(1));
  ASSERT_EQ(one.error, "");
  ASSERT_EQ(one.outputs[0].size(), 1u);
  const auto lines = zodirLib().call("_streckendetFkt", inputs, {out(zkDOUBLE)}, streckenParams(0));
  ASSERT_NE(lines.outputs[0][0].values, one.outputs[0][0].values) << "mode 1 draws other pixels than mode 0";
  const auto again = zodirLib().call("_streckendetFkt", inputs, {out(zkDOUBLE)}, streckenParams(65537));
  ASSERT_EQ(again.error, "");
  EXPECT_EQ(again.warning, "");
  ASSERT_EQ(again.outputs[0].size(), 1u);
  EXPECT_EQ(again.outputs[0][0].values, one.outputs[0][0].values);
}

// Matrix f of every input makes output f; a stream that runs short stops the call there, and
// what was written before stays.
TEST(SegmentFrameTest, EachHoughdatenMatrixPairsWithTheSameMatrixOfTheOtherInputs) {
  std::vector<Matrix> zodir;
  std::vector<Matrix> originals;
  for (int k = 0; k < 3; ++k) {
    zodir.push_back(houghOf(zkLONG, {}));
    zodir.back().name = "Hough " + std::to_string(k);
    originals.push_back(matrix(zkBYTE, 4, 3, std::vector<double>(12, 10.0 * k)));
  }
  auto r = zodirLib().call("_streckendetFkt", {in(zkLONG, zodir), unconnectedIn(zkBYTE), in(zkBYTE, originals)},
                           {out(zkLONG)}, streckenParams(0));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r.outputs[0][k].name, "Hough " + std::to_string(k));
    EXPECT_EQ(r.outputs[0][k].planes, 3);
    EXPECT_EQ(r.outputs[0][k].values, std::vector<double>(36, 10.0 * k));
  }

  r = zodirLib().call(
      "_streckendetFkt",
      {in(zkLONG, zodir), in(zkBYTE, {flatGradient(zkBYTE), flatGradient(zkBYTE)}), unconnectedIn(zkBYTE)},
      {out(zkLONG)}, streckenParams(0));
  EXPECT_EQ(r.error, error(kB));
  EXPECT_EQ(r.outputs[0].size(), 2u);

  // No Houghdaten matrix: nothing is checked or written.
  r = zodirLib().call("_streckendetFkt", {in(zkLONG, {}), unconnectedIn(zkBYTE), unconnectedIn(zkBYTE)}, {out(zkLONG)},
                      streckenParams(1));
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
}

// The original picture's size as each family compares it: always; with a gradient or for the
// lines; exactly with a gradient and at least as large for the lines without one.
TEST(SegmentFrameTest, EachFamilyComparesTheOriginalPictureAsItsRuleSays) {
  enum Rule { Exact, WithGradientOrLines, AtLeast };
  const struct {
    zkType zodir, grad, orig, out;
    Rule rule;
  } families[] = {
      {zkDOUBLE, zkDOUBLE, zkDOUBLE, zkDOUBLE, Exact},
      {zkDOUBLE, zkDOUBLE, zkBYTE, zkLONG, Exact},
      {zkDOUBLE, zkLONG, zkLONG, zkBYTE, Exact},
      {zkDOUBLE, zkBYTE, zkDOUBLE, zkBYTE, Exact},
      {zkLONG, zkDOUBLE, zkBYTE, zkBYTE, Exact},
      {zkLONG, zkLONG, zkLONG, zkDOUBLE, AtLeast},
      {zkLONG, zkBYTE, zkBYTE, zkLONG, WithGradientOrLines},
      {zkBYTE, zkDOUBLE, zkBYTE, zkDOUBLE, WithGradientOrLines},
      {zkBYTE, zkDOUBLE, zkLONG, zkBYTE, WithGradientOrLines},
      {zkBYTE, zkDOUBLE, zkLONG, zkLONG, Exact},
      {zkBYTE, zkLONG, zkBYTE, zkBYTE, Exact},
      {zkBYTE, zkLONG, zkDOUBLE, zkDOUBLE, AtLeast},
      {zkBYTE, zkBYTE, zkLONG, zkDOUBLE, AtLeast},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(std::to_string(f.zodir) + std::to_string(f.grad) + std::to_string(f.orig) + std::to_string(f.out));
    auto run = [&](const Matrix& orig, bool withGradient, LONG whichout) {
      const InputPin grad = withGradient ? in(flatGradient(f.grad)) : unconnectedIn(f.grad);
      return zodirLib().call("_streckendetFkt", {in(houghOf(f.zodir)), grad, in(orig)}, {out(f.out)},
                             streckenParams(whichout));
    };
    const Matrix larger = grey(f.orig, 5, 4, 3);
    const Matrix smaller = grey(f.orig, 4, 2);
    EXPECT_EQ(run(larger, true, 0).error, error(kE));
    EXPECT_EQ(run(larger, true, 1).error, error(kE));
    EXPECT_EQ(run(smaller, false, 0).error, error(kE));
    auto r = run(larger, false, 0);
    EXPECT_EQ(r.error, f.rule == AtLeast ? "" : error(kE));
    if (f.rule == AtLeast) {  // the top-left 4 x 3 pixels, plane by plane
      ASSERT_EQ(r.outputs[0].size(), 1u);
      EXPECT_EQ(r.outputs[0][0].values[12 + 2], 15 + 2);          // row 1, column 0, plane 2
      EXPECT_EQ(r.outputs[0][0].values[24 + 9 + 2], 30 + 9 + 2);  // row 2, column 3, plane 2
    }
    // The segments need the gradient; only the rule that always compares refuses the picture first.
    EXPECT_EQ(run(larger, false, 1).error, error(f.rule == Exact ? kE : kF));
  }
}

// Sizes the frame takes from the tail rows alone, with neither gradient nor original picture.
TEST(SegmentFrameTest, APictureOfNoPixelsIsRefusedWhateverTheSignsOfItsSides) {
  // Sides that are not numbers or lie beyond 64 bits become 0, as every integer store of the
  // library takes them.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [height, width] : {std::pair{-3.0, -4.0}, std::pair{0.0, 4.0}, std::pair{3.0, -4.0},
                                      std::pair{nan, 4.0}, std::pair{3.0, inf}, std::pair{-inf, -4.0},
                                      std::pair{3.0, 1e300}}) {
    auto r = zodirLib().call("_streckendetFkt",
                             {in(hough(zkDOUBLE, 4, 18, height, width, 0, 180, {{11, 1}})), unconnectedIn(zkDOUBLE),
                              unconnectedIn(zkDOUBLE)},
                             {out(zkBYTE)}, streckenParams(0));
    EXPECT_EQ(r.error, error(kSize)) << height << " x " << width;
    EXPECT_TRUE(r.outputs[0].empty());
  }
  // Trailing doubles are truncated and keep their low 32 bits: 3.9 x 4.7 and (2^32 + 3) x 4.7
  // are 4 x 3 pictures.
  for (double height : {3.9, 4294967299.0}) {
    auto r = zodirLib().call(
        "_streckendetFkt",
        {in(hough(zkDOUBLE, 4, 18, height, 4.7, 0, 180, {})), in(flatGradient(zkDOUBLE)), unconnectedIn(zkDOUBLE)},
        {out(zkBYTE)}, streckenParams(1));
    EXPECT_EQ(r.error, "") << height;
  }
}

TEST(SegmentFrameTest, TheDistanceStepTakesPictureSidesWhoseSquaresPassThirtyTwoBits) {
  HoughTail tail{40000, 50000, 0, 180};
  const SegmentFrame f = SegmentFrame::of(tail, 36, 1000 + 4);
  EXPECT_DOUBLE_EQ(f.rResolution, (std::sqrt(4.1e9) + 50000) / 1000);
  EXPECT_EQ(f.rCount, 1000);
}

}  // namespace
}  // namespace zodir::testing
