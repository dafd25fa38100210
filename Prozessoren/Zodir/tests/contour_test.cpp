// "Kontur Erkennung" through the kernel: the type dispatch, the checks of every image, the
// protocol line of a vector without minima, the spot and contour pictures in both forms, and the
// agreement of the instances for whole-number pictures.
#include "contour.hpp"

#include <algorithm>
#include <cstdint>
#include <random>

#include "contour_params.hpp"
#include "contour_testing.h"

namespace zodir::testing {
namespace {

Result kontur(const std::vector<InputPin>& inputs, zkType outType, const std::vector<Param>& params) {
  return zodirLib().call("_konturFkt", inputs, {out(outType)}, params);
}

// A vector of 256 counts (1 each) with the mark at the given grey values, in the vector's type.
Matrix minimaVector(zkType type, const std::vector<int>& marks) {
  std::vector<double> v(256, 1.0);
  for (int g : marks) v[g] = type == zkBYTE ? 255 : -1;
  return matrix(type, 1, 256, v);
}

// The colour of pixel x of a one-row colour picture.
std::vector<double> colourAt(const Matrix& m, int32_t x) {
  return {m.values[3 * x], m.values[3 * x + 1], m.values[3 * x + 2]};
}

TEST(ContourTest, RefusesShortOnEachPinInputsFirst) {
  const Matrix image = matrix(zkBYTE, 2, 1, {1, 2});
  auto r = kontur({in(matrix(zkSHORT, 2, 1, {1, 2})), unconnectedIn(zkSHORT)}, zkSHORT, konturParams());
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = kontur({in(image), unconnectedIn(zkSHORT)}, zkSHORT, konturParams());
  EXPECT_EQ(r.error, refusal("Input", 2));
  r = kontur({in(image), unconnectedIn(zkDOUBLE)}, zkSHORT, konturParams());
  EXPECT_EQ(r.error, refusal("Output", 1));
  EXPECT_EQ(r.returned, 0);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(ContourTest, ChecksTheVectorThenTheImageAndKeepsWhatEarlierImagesWrote) {
  const std::string noVector = error(
      "Es liegt am zweiten Inputpin wahrscheinlich kein Histogrammvector an, InInfo2.X=1, InInfo2.Y=256, "
      "InInfo2.Planes=1.");
  const Matrix grey = matrix(zkBYTE, 2, 2, {10, 10, 200, 200});
  const Matrix colour = matrix(zkBYTE, 1, 1, {1, 2, 3}, 3);
  auto r = kontur({in(colour), in(matrix(zkLONG, 256, 1, std::vector<double>(256, 0)))}, zkBYTE, konturParams());
  EXPECT_EQ(r.error, noVector);
  r = kontur({in(colour), unconnectedIn(zkBYTE)}, zkBYTE, konturParams());
  EXPECT_EQ(r.error, error("Es werden Grauwertbilder erwartet, Planes=1."));
  r = kontur({in(zkBYTE, {grey, grey}), in(minimaVector(zkLONG, {100}))}, zkBYTE, konturParams());
  EXPECT_EQ(r.error, noVector);
  ASSERT_EQ(r.outputs[0].size(), 1u);  // the first image's colour picture
  r = kontur({in(matrix(zkLONG, 2, 1, {5, 256})), unconnectedIn(zkLONG)}, zkBYTE, konturParams());
  EXPECT_EQ(r.error, error("Es muß sich um Grauwertbilder handeln."));
  r = kontur({in(grey), unconnectedIn(zkBYTE)}, zkBYTE, std::vector<Param>(12, par(LONG{1})));
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
}

TEST(ContourTest, AVectorWithoutMinimaWritesOneBoundedProtocolLinePerImage) {
  Matrix image = imageOf(zkBYTE, {{10, 127, 128, 250, 5}});
  std::vector<Matrix> images(3, image);
  images[2].name = "Probe";
  const std::vector<Matrix> vectors = {minimaVector(zkFLOAT, {60}), minimaVector(zkFLOAT, {60}),
                                       minimaVector(zkFLOAT, {})};
  const auto params = konturParams({{kPicout, 1}});
  auto r = kontur({in(zkBYTE, images), in(zkFLOAT, vectors)}, zkBYTE, params);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.protocol, "3, Probe: Keine Minima im Histogrammvektor gefunden. Standardwert 128 für Minimum gesetzt.\r\n");
  // One region each in the first two images after the opening; the third is split at the
  // fallback border 128 exactly as a vector marking 128 splits it, no pixel left in no region.
  auto marked = kontur({in(image), in(minimaVector(zkFLOAT, {128}))}, zkBYTE, params);
  ASSERT_EQ(marked.error, "");
  EXPECT_EQ(marked.protocol, "");
  ASSERT_EQ(r.outputs[0].size(), 2 + marked.outputs[0].size());
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 255, 255, 255, 0}));
  for (size_t k = 0; k < marked.outputs[0].size(); ++k)
    EXPECT_EQ(r.outputs[0][2 + k].values, marked.outputs[0][k].values) << k;

  r = kontur({in(image), in(minimaVector(zkBYTE, {}))}, zkBYTE, params);
  EXPECT_EQ(r.protocol, "1, : Keine Minima im Histogrammvektor gefunden. Standardwert 128 für Minimum gesetzt.\r\n");

  image.name = std::string(3000, 'x');
  r = kontur({in(image), in(minimaVector(zkLONG, {}))}, zkBYTE, params);
  EXPECT_LE(r.protocol.size(), 1023u);
  EXPECT_EQ(r.protocol.substr(0, 8), "1, xxxxx");
  const std::string end = "für Minimum gesetzt.\r\n";
  EXPECT_EQ(r.protocol.substr(r.protocol.size() - end.size()), end);
}

TEST(ContourTest, TheColourPictureColoursRegionsByTheTableAndEverythingElse0) {
  // 47 one-pixel regions of grey 7 between background pixels.
  std::vector<double> row(93, 0);
  for (size_t x = 0; x < row.size(); x += 2) row[x] = 7;
  for (zkType type : kServedTypes) {
    SCOPED_TRACE(type);
    auto r = kontur({in(imageOf(zkBYTE, {row})), unconnectedIn(zkDOUBLE)}, type, konturParams({{kMorph, 0}}));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    const Matrix& m = r.outputs[0][0];
    EXPECT_EQ(std::vector<int32_t>({m.x, m.y, m.planes}), std::vector<int32_t>({93, 1, 3}));
    EXPECT_EQ(colourAt(m, 0), (std::vector<double>{255, 0, 0}));
    EXPECT_EQ(colourAt(m, 1), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(colourAt(m, 16), (std::vector<double>{192, 192, 192}));  // region 9
    EXPECT_EQ(colourAt(m, 30), (std::vector<double>{92, 0, 0}));       // region 16
    EXPECT_EQ(colourAt(m, 36), (std::vector<double>{128, 128, 255}));  // region 19, as region 33
    EXPECT_EQ(colourAt(m, 64), (std::vector<double>{128, 128, 255}));
    EXPECT_EQ(colourAt(m, 90), (std::vector<double>{0, 255, 128}));    // region 46
    EXPECT_EQ(colourAt(m, 92), (std::vector<double>{255, 0, 0}));      // region 47: entry 0 again
  }
}

TEST(ContourTest, SpotsAndContoursOfABlock) {
  // A 3 x 3 block of 9 in a 5 x 5 picture of 4: two regions, the frame and the block.
  std::vector<std::vector<double>> rows(5, std::vector<double>(5, 4));
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) rows[y][x] = 9;
  const auto params = konturParams({{kMorph, 0}, {kPicout, 1}});
  auto r = kontur({in(imageOf(zkBYTE, rows)), unconnectedIn(zkBYTE)}, zkFLOAT, params);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values,
            (std::vector<double>{0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0}));
  auto params1 = params;
  params1[kAusgabe] = par(LONG{1});
  r = kontur({in(imageOf(zkBYTE, rows)), unconnectedIn(zkBYTE)}, zkFLOAT, params1);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values,
            (std::vector<double>{0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0}));
  // The frame touches the block: every frame pixel is a contour pixel, the ones by the image
  // border and those by the block alike.
  EXPECT_EQ(std::count(r.outputs[0][0].values.begin(), r.outputs[0][0].values.end(), 255.0), 16);
}

TEST(ContourTest, PerRegionPicturesAreNumberedOnAcrossImages) {
  Matrix two = imageOf(zkBYTE, {{5, 0, 5}});
  Matrix none = imageOf(zkBYTE, {{0, 0, 0}});
  Matrix four = imageOf(zkBYTE, {{5, 0, 6}, {0, 0, 0}, {6, 0, 5}});
  two.name = "zwei";
  none.name = "keine";
  four.name = "vier";
  for (LONG picout : {1, 2}) {
    auto r = kontur({in(zkBYTE, {two, none, four}), unconnectedIn(zkBYTE)}, zkLONG,
                    konturParams({{kMorph, 0}, {kPicout, picout}}));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 6u);
    const char* names[] = {"zwei", "zwei", "vier", "vier", "vier", "vier"};
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(r.outputs[0][k].name, names[k]);
      EXPECT_EQ(r.outputs[0][k].planes, 1);
    }
    EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 0, 255}));
    EXPECT_EQ(r.outputs[0][4].values, (std::vector<double>{0, 0, 0, 0, 0, 0, 255, 0, 0}));
  }
  // One colour picture per image, the one without regions all 0.
  auto r = kontur({in(zkBYTE, {two, none, four}), unconnectedIn(zkBYTE)}, zkLONG, konturParams({{kMorph, 0}}));
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][1].name, "keine");
  EXPECT_EQ(r.outputs[0][1].values, std::vector<double>(9, 0));
  EXPECT_EQ(colourAt(r.outputs[0][2], 2), (std::vector<double>{0, 255, 0}));
  // Any other output choice, as the dialog stores -1 for an empty radio group, checks every image
  // and writes nothing: the run goes on and says so once; a stream without images says nothing.
  for (LONG ausgabe : {3, -1}) {
    r = kontur({in(zkBYTE, {two, none, four}), unconnectedIn(zkBYTE)}, zkLONG, konturParams({{kAusgabe, ausgabe}}));
    EXPECT_EQ(r.returned, 1) << ausgabe;
    EXPECT_EQ(r.error, "") << ausgabe;
    EXPECT_EQ(r.warningCount, 1) << ausgabe;
    EXPECT_EQ(r.warning, "Der Parameter \"ausgabe\" hat den Wert " + std::to_string(ausgabe) +
                             ", der keinen der Fälle 0 bis 2 wählt: Es werden weder Flecken noch Konturen oder "
                             "Merkmale ausgegeben.");
    EXPECT_TRUE(r.outputs[0].empty());
    r = kontur({in(zkBYTE, {}), unconnectedIn(zkBYTE)}, zkLONG, konturParams({{kAusgabe, ausgabe}}));
    EXPECT_EQ(r.returned, 1) << ausgabe;
    EXPECT_EQ(r.warningCount, 0) << ausgabe;
  }
  // An image that is no grey image is refused whatever the output choice.
  r = kontur({in(zkBYTE, {two, matrix(zkBYTE, 1, 1, {1, 2}, 2)}), unconnectedIn(zkBYTE)}, zkLONG,
             konturParams({{kAusgabe, 3}}));
  EXPECT_EQ(r.error, error("Es werden Grauwertbilder erwartet, Planes=1."));
}

TEST(ContourTest, SmoothingFollowsItsSwitchKindAndWindow) {
  // A line of 8 one pixel wide through a field of 3: the opening takes it away.
  std::vector<std::vector<double>> rows(6, std::vector<double>(6, 3));
  for (auto& row : rows) row[2] = 8;
  auto regionsOf = [&](std::vector<Param> params) {
    params[kPicout] = par(LONG{1});
    return kontur({in(imageOf(zkBYTE, rows)), unconnectedIn(zkBYTE)}, zkBYTE, params).outputs[0].size();
  };
  EXPECT_EQ(regionsOf(konturParams()), 2u);  // the field either side of the vanished line
  EXPECT_EQ(regionsOf(konturParams({{kMorph, 0}})), 3u);
  EXPECT_EQ(regionsOf(konturParams({{kMorph, 2}})), 3u);
  EXPECT_EQ(regionsOf(konturParams({{kMorph, 65537}})), 2u);  // the low 16 bits count: 1
  EXPECT_EQ(regionsOf(konturParams({{kWhichmorph, 2}})), 3u);
  EXPECT_EQ(regionsOf(konturParams({{kStrukLength, 2}})), 3u);
  EXPECT_EQ(regionsOf(konturParams({{kStrukLength, 4}})), 2u);
  EXPECT_EQ(regionsOf(konturParams({{kStrukLength, 5}, {kWhichmorph, 1}})), 1u);  // the far column alone
  EXPECT_EQ(regionsOf(konturParams({{kStrukLength, 7}, {kWhichmorph, 1}})), 0u);
}

// The smoothing length at the ends of the 16-bit range it is read in, and beyond it by its low 16
// bits: -32768 smooths nothing, 32767 opens with a window wider than the picture, which leaves no
// region of two ranges; -2147483648 reads 0 and 2147483647 reads -1 (nothing smoothed), 65539
// reads 3. The half width of a 32-bit length, as the dialog holds it, is formed without overflow.
TEST(ContourTest, SmoothingLengthRunsToTheEndsOfItsRangeAndBeyondByItsLow16Bits) {
  std::vector<std::vector<double>> rows(6, std::vector<double>(6, 3));
  for (auto& row : rows) row[2] = 8;
  const struct {
    LONG length;
    size_t regions;
  } cases[] = {{-32768, 3}, {32767, 0}, {INT32_MIN, 3}, {INT32_MAX, 3}, {-32769, 0}, {65539, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const Result r = kontur({in(imageOf(zkBYTE, rows)), unconnectedIn(zkBYTE)}, zkBYTE,
                            konturParams({{kStrukLength, c.length}, {kPicout, 1}}));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0].size(), c.regions);
  }
  KonturParams p;
  p.struk_length = INT32_MIN;
  EXPECT_EQ(p.halfWidth(), -1073741824);
  p.struk_length = INT32_MAX;
  EXPECT_EQ(p.halfWidth(), 1073741823);
}

// A picture of whole numbers gives the same output through every image and vector type.
TEST(ContourTest, WholeNumberPicturesGiveTheByteInstancesOutput) {
  std::mt19937 rng(40);
  std::uniform_int_distribution<int> grey(0, 5);
  std::vector<double> values(12 * 9);
  for (double& v : values) v = grey(rng) * 51;  // 0, 51, ... 255
  for (int y = 2; y < 6; ++y)
    for (int x = 3; x < 9; ++x) values[y * 12 + x] = 100;
  std::vector<std::vector<Param>> params;
  for (LONG ausgabe : {0, 1})
    for (LONG picout : {0, 1}) params.push_back(konturParams({{kAusgabe, ausgabe}, {kPicout, picout}, {kMorph, 0}}));
  params.push_back(konturParams({{kAusgabe, 1}, {kPicout, 1}}));
  for (zkType outType : kServedTypes)
    for (const auto& p : params) {
      const auto reference = kontur({in(matrix(zkBYTE, 12, 9, values)), unconnectedIn(zkBYTE)}, outType, p);
      const auto referenceMarked =
          kontur({in(matrix(zkBYTE, 12, 9, values)), in(minimaVector(zkLONG, {60, 101}))}, outType, p);
      ASSERT_EQ(reference.error, "");
      ASSERT_FALSE(reference.outputs[0].empty());
      for (zkType imageType : kServedTypes)
        for (zkType vectorType : kServedTypes) {
          SCOPED_TRACE(std::to_string(outType) + " " + std::to_string(imageType) + " " + std::to_string(vectorType));
          const Matrix image = matrix(imageType, 12, 9, values);
          auto r = kontur({in(image), unconnectedIn(vectorType)}, outType, p);
          EXPECT_EQ(r.outputs[0].size(), reference.outputs[0].size());
          for (size_t k = 0; k < std::min(r.outputs[0].size(), reference.outputs[0].size()); ++k)
            EXPECT_EQ(r.outputs[0][k].values, reference.outputs[0][k].values);
          r = kontur({in(image), in(minimaVector(vectorType, {60, 101}))}, outType, p);
          EXPECT_EQ(r.outputs[0].size(), referenceMarked.outputs[0].size());
          for (size_t k = 0; k < std::min(r.outputs[0].size(), referenceMarked.outputs[0].size()); ++k)
            EXPECT_EQ(r.outputs[0][k].values, referenceMarked.outputs[0][k].values);
        }
    }
}

}  // namespace
}  // namespace zodir::testing
