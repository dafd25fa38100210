// The pen and brush cache and the board palette made through it.
#include "test_support.h"

namespace board::view::test {
namespace {

TEST(GdiCache, HandsOutOneObjectPerKey) {
  application();
  zkWinGdi gdi;
  const QPen& dark = gdi.CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
  EXPECT_EQ(&gdi.CreatePen(PS_SOLID, 1, RGB(64, 64, 64)), &dark);
  EXPECT_EQ(gdi.PenCount(), 1);

  // Width and style are part of the key; brushes are a table of their own.
  EXPECT_NE(&gdi.CreatePen(PS_SOLID, 4, RGB(64, 64, 64)), &dark);
  EXPECT_NE(&gdi.CreatePen(PS_DOT, 1, RGB(64, 64, 64)), &dark);
  EXPECT_EQ(gdi.PenCount(), 3);
  const QBrush& brush = gdi.CreateSolidBrush(RGB(64, 64, 64));
  EXPECT_EQ(&gdi.CreateSolidBrush(RGB(64, 64, 64)), &brush);
  EXPECT_EQ(gdi.BrushCount(), 1);
  EXPECT_EQ(brush.color(), QColor(64, 64, 64));

  // Earlier objects stay where they are while the tables grow.
  for (uint8_t i = 0; i < 200; ++i) gdi.CreatePen(PS_SOLID, 1, RGB(i, 1, 2));
  EXPECT_EQ(&gdi.CreatePen(PS_SOLID, 1, RGB(64, 64, 64)), &dark);
  EXPECT_EQ(dark.color(), QColor(64, 64, 64));

  // Stock objects are not recorded.
  EXPECT_EQ(zkWinGdi::GetStockObject(DKGRAY_BRUSH).color(), QColor(64, 64, 64));
  EXPECT_EQ(zkWinGdi::GetStockObject(NULL_PEN).style(), Qt::NoPen);
  EXPECT_EQ(gdi.BrushCount(), 1);
  EXPECT_EQ(&gdi.GetHalftoneBrush(), &gdi.GetHalftoneBrush());
}

TEST(GdiCache, PaletteMadeAgainUsesTheSameObjects) {
  application();
  zkWinGdi gdi;
  const BoardPalette first = CreatePalette(gdi, 0);
  const int pens = gdi.PenCount();
  const BoardPalette again = CreatePalette(gdi, 0);
  EXPECT_EQ(gdi.PenCount(), pens);
  EXPECT_EQ(again.PenDark, first.PenDark);
  EXPECT_EQ(again.WirePens[2][3], first.WirePens[2][3]);
  EXPECT_EQ(first.WirePens[1][0], nullptr);
  EXPECT_EQ(first.BrushBackground->color(), QColor(115, 98, 106));
  EXPECT_EQ(first.WirePen(3, 0).color(), QColor(81, 65, 175));
  // Skin changes the background only.
  const BoardPalette white = CreatePalette(gdi, 1);
  EXPECT_NE(white.BrushBackground->color(), QColor(115, 98, 106));
  EXPECT_EQ(white.BrushYellow, first.BrushYellow);
}

}  // namespace
}  // namespace board::view::test
