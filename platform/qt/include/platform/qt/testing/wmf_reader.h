#pragma once
// Reads a placeable Windows metafile back with an outside reader (libwmf, its gd back end into a
// bitmap), so that a test sees the file as other programs show it, and compares two pictures.
// Link the target platform_qt_wmf_reader, which keeps libwmf's headers out of the tests.
//
//   std::string why;
//   const QImage shown = plat::qt::testing::renderMetafile(bytes, QSize(420, 420), &why);
//   ASSERT_FALSE(shown.isNull()) << why;
//   EXPECT_LT(plat::qt::testing::differingShare(shown, expected), 0.03);
//
// libwmf draws texts with fonts it finds through a map from the metafile's face names to font
// files; the reader here maps every face to the DejaVu fonts (sans, serif, mono, in their weights
// and slants) that the offscreen Qt platform draws with too.
#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

namespace plat::qt::testing {

// The metafile as libwmf draws it on white into a picture of `size` pixels (the metafile's
// bounding box stretched to it); a null picture with libwmf's word in `why` where it refuses it.
QImage renderMetafile(const QByteArray& bytes, QSize size, std::string* why);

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

// The pixels whose every colour channel is below `below`: the ink of texts and dark lines, which
// the blur of the measures above thins out.
int64_t darkPixels(const QImage& picture, int below = 128);

}  // namespace plat::qt::testing
