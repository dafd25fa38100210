// The glyph pictures give the same pixels as drawing the glyph in place, also at the picture's
// edges.
#include <gtest/gtest.h>

#include <QPainter>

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
  struct Style {
    QPen pen;
    QBrush brush;
  };
  const Style styles[] = {
      {QPen(Qt::black, 1), QBrush(QColor(0, 204, 255))},
      {QPen(Qt::black, 2), QBrush(QColor(255, 0, 255))},
      {QPen(QColor(0, 128, 0), 2), Qt::NoBrush},
  };
  const QPoint places[] = {{30, 30}, {2, 57}, {59, 1}, {31, 29}};
  GlyphSprites sprites;
  for (const WatchSymbol& g : glyphs)
    for (const Style& s : styles)
      for (const QPoint& at : places) {
        QImage drawn(60, 60, QImage::Format_RGB32), copied(60, 60, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        copied.fill(Qt::white);
        {
          QPainter p(&drawn);
          p.setPen(s.pen);
          p.setBrush(s.brush);
          DrawGlyph(p, g, at.x(), at.y());
        }
        ASSERT_TRUE(sprites.Put(copied, g, s.pen, s.brush, at.x(), at.y()));
        EXPECT_EQ(drawn, copied) << "kind " << g.Kind << " at " << at.x() << "," << at.y();
      }
}

}  // namespace
}  // namespace featureview
