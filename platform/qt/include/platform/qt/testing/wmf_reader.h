#pragma once
// Reads a placeable Windows metafile back with outside readers, so that a test sees the file as
// other programs show it, and compares two pictures. The readers: libwmf (its gd back end into a
// bitmap) and ImageMagick, whose WMF coder plays the records with a painter of its own. Link the
// target platform_qt_wmf_reader, which keeps libwmf's headers out of the tests.
//
//   std::string why;
//   const QImage shown = plat::qt::testing::renderMetafile(bytes, QSize(420, 420), &why);
//   ASSERT_FALSE(shown.isNull()) << why;
//   EXPECT_LT(plat::qt::testing::differingShare(shown, expected), 0.03);
//   if (const std::string missing = plat::qt::testing::imageMagickMissing(); !missing.empty()) GTEST_SKIP() << missing;
//   const QImage second = plat::qt::testing::renderMetafileWithImageMagick(bytes, QSize(420, 420), &why);
//
// libwmf draws texts with fonts it finds through a map from the metafile's face names to font
// files; the reader here maps every face to the DejaVu fonts (sans, serif, mono, in their weights
// and slants) that the offscreen Qt platform draws with too.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

namespace plat::qt::testing {

// The metafile as libwmf draws it on white into a picture of `size` pixels (the metafile's
// bounding box stretched to it); a null picture with libwmf's word in `why` where it refuses it.
QImage renderMetafile(const QByteArray& bytes, QSize size, std::string* why);

// Why ImageMagick cannot read metafiles here, "" where it can: neither its program `magick` nor
// `convert` is installed, or the one found has no WMF coder (Debian keeps it in the package of
// extra codecs). scripts/install-deps installs both.
std::string imageMagickMissing();

// The metafile as ImageMagick draws it on white, at the units per inch that make the placeable
// header's box `size` pixels; a null picture with the reason in `why` where it refuses it, draws
// it at another size or does not finish within 60 seconds.
QImage renderMetafileWithImageMagick(const QByteArray& bytes, QSize size, std::string* why);

// The share of pixels (0 to 1) in which two pictures of one size differ by more than `threshold`
// in some colour channel once both are blurred over 3 x 3 pixels. The blur spreads a difference
// one pixel wide to a third of its depth at most (85 of 255), so the threshold of 96 forgives the
// edges of areas, lines and glyphs that two renderers place a pixel apart or smooth differently,
// and counts every pixel of an area or a line of two pixels or more that lacks its colour. 1 where
// the sizes differ.
double differingShare(const QImage& a, const QImage& b, int threshold = 96);

// The mean difference of two pictures of one size over every colour channel of every pixel (0 to
// 255), once both are blurred as above: small where they differ only at edges, and raised by a
// colour that is off over a large area. 255 where the sizes differ.
double meanDifference(const QImage& a, const QImage& b);

// The coloured ink of a picture: the sum over its pixels of their saturation (the largest colour
// channel less the smallest, over 255). About the area that coloured lines and areas cover,
// however a renderer smooths their edges; greys (texts, a chart's grid and axes) add nothing.
double colourInk(const QImage& picture);

// The grey lines straight across `area` in `expected` that `shown` lacks: rows (and columns) of
// `area` in which at least three in four pixels are grey and darker than white by more than 12,
// such as a chart's grid lines and axes (which its series cross), where `shown` has drawn (in any
// colour darker than white by more than `threshold`) within a pixel of fewer than three quarters
// of those pixels. Each as "row 12" or "column 40".
std::vector<std::string> missingLines(const QImage& shown, const QImage& expected, QRect area, int threshold = 3);

// The pixels whose every colour channel is below `below`: the ink of texts and dark lines, which
// the blur of the measures above thins out.
int64_t darkPixels(const QImage& picture, int below = 128);

// A reader's picture beside the expected one by each measure above: the share of differing
// pixels, the mean difference and its dark pixels over the expected picture's, over the whole;
// within `drawing` (a chart's plot area, where its lines and areas lie) its coloured ink over the
// expected picture's (1 where neither has any) and the grey lines that it lacks (drawn darker
// than white by more than `lineThreshold`).
struct PictureComparison {
  double share = 1, mean = 255, darkRatio = 0, colourRatio = 0;
  std::vector<std::string> missingLines;
};
PictureComparison comparePictures(const QImage& shown, const QImage& expected, QRect drawing, int lineThreshold);

// The outside readers by name ("libwmf", "ImageMagick"): how each draws a metafile, and why it
// cannot be used here ("" where it can).
struct OutsideReader {
  const char* name;
  QImage (*render)(const QByteArray& bytes, QSize size, std::string* why);
  std::string (*missing)();
};
const OutsideReader& outsideReader(const std::string& name);

}  // namespace plat::qt::testing
