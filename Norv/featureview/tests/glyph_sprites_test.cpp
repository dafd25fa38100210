// The glyph pictures give the same pixels as drawing the glyph in place, also at the picture's
// edges; a view keeps them within their bound and drops them when the glyphs change.
#include <gtest/gtest.h>

#include <QPainter>

#include "featureview/nwatch.h"
#include "glyph_sprites.h"
#include "platform/qt/testing/dialog_driver.h"

namespace featureview {
namespace {

TEST(FeatureviewGlyphSprites, CopiesGiveTheDrawnPixels) {
  plat::qt::testing::application();
  const WatchSymbol glyphs[] = {
      {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 4, 21, 21, kEllipse},
      {{{-7, -4}, {7, -4}, {7, 4}, {-7, 4}}, 4, 14, 8, kRectangle},
      {{{0, -10}, {8, -5}, {8, 5}, {0, 10}, {-8, 5}, {-8, -5}}, 6, 20, 20, kPolygon},
      {{{0, -3}, {9, 7}, {-6, 2}}, 3, 15, 10, kPolygon},
  };
  const GlyphStyle styles[] = {
      {true, qRgb(0, 0, 0), 1, true, qRgb(0, 204, 255)},
      {true, qRgb(0, 0, 0), 2, true, qRgb(255, 0, 255)},
      {true, qRgb(0, 128, 0), 2, false, 0},
      {false, 0, 1, true, qRgb(255, 255, 255)},
  };
  const QPoint places[] = {{30, 30}, {2, 57}, {59, 1}, {31, 29}};
  GlyphSprites sprites;
  for (const WatchSymbol& g : glyphs)
    for (const GlyphStyle& s : styles)
      for (const QPoint& at : places) {
        QImage drawn(60, 60, QImage::Format_RGB32), copied(60, 60, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        copied.fill(Qt::white);
        {
          QPainter p(&drawn);
          p.setPen(s.Pen());
          p.setBrush(s.Brush());
          DrawGlyph(p, g, at.x(), at.y());
        }
        ASSERT_TRUE(sprites.Put(PixelCanvas(copied), g, s, at.x(), at.y()));
        EXPECT_EQ(drawn, copied) << "kind " << g.Kind << " at " << at.x() << "," << at.y();
      }
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

// Profile glyphs of many points at a large size would each take a picture of their own.
TEST(FeatureviewGlyphSprites, AViewKeepsItsPicturesWithinTheBoundAndDropsThemWithTheGlyphs) {
  plat::qt::testing::application();
  constexpr int32_t n = 1500, features = 9;
  NumberTable xy(2, n), values(features, n);
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int32_t j = 0; j < n; ++j) {
    xy.at(0, j) = next() % 1000;
    xy.at(1, j) = next() % 1000;
    for (int32_t k = 0; k < features; ++k) values.at(k, j) = next() % 100;
  }
  nWatch view;
  view.resize(600, 600);
  ASSERT_EQ(view.Points_Set_XY(xy), "");
  ASSERT_EQ(view.Points_Set_Values(values), "");
  view.SetPointStyle(3);
  view.SetPointSize(140);
  view.show();
  view.Refresh();
  const size_t large = view.GlyphCacheBytes();
  EXPECT_GT(large, size_t{0});
  EXPECT_LE(large, GlyphSprites::kByteLimit);

  view.SetPointSize(5);  // new glyphs: the pictures of the old ones go
  EXPECT_GT(view.GlyphCacheBytes(), size_t{0});
  EXPECT_LT(view.GlyphCacheBytes(), large / 4);

  view.Reset();  // before a new run
  EXPECT_EQ(view.GlyphCacheBytes(), size_t{0});
}

}  // namespace
}  // namespace featureview
