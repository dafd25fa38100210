// zkFlatButton: picture offsets, the disabled grey, the hover and click sequence.
#include <gtest/gtest.h>

#include <QTest>

#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkFlatButton.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

TEST(FlatButton, PictureOffsetsRoundUpForOddDifferences) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {-1, 0}, {-2, -1}, {-3, -1}};
  for (auto [d, off] : cases) EXPECT_EQ(zkFlatButton::PictureOffset(d), off) << d;
}

TEST(FlatButton, DisabledGlyphIsShadowGreyAndWhiteStaysTransparent) {
  app();
  QWidget form;
  auto* b = new zkFlatButton(&form);
  b->InitProperties();
  b->resize(13, 13);
  QImage glyph = steuflor::LoadResPicture(208).toImage();  // the close cross
  ASSERT_EQ(glyph.size(), QSize(13, 13));
  b->Picture(glyph);
  form.show();
  const QColor face = QColor::fromRgb(zkSystemColors::GetSysColor(15) & 0xFF,
                                      (zkSystemColors::GetSysColor(15) >> 8) & 0xFF,
                                      (zkSystemColors::GetSysColor(15) >> 16) & 0xFF);
  QImage shown = b->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(Qt::black));  // glyph pixel, drawn in place
  EXPECT_EQ(QColor(shown.pixel(6, 1)), face);              // white: the face shows
  EXPECT_EQ(b->ForeColor(), static_cast<uint32_t>(zkSystemColors::GetSysColor(15)));
  b->Enabled(false);
  shown = b->grab().toImage();
  const int32_t shadow = zkSystemColors::GetSysColor(16);
  EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(shadow & 0xFF, (shadow >> 8) & 0xFF, (shadow >> 16) & 0xFF));
}

TEST(FlatButton, ClickRunsBeforeTheButtonReturnsToRest) {
  app();
  QWidget form;
  auto* b = new zkFlatButton(&form);
  b->InitProperties();
  b->resize(13, 13);
  form.show();
  std::vector<std::string> seen;
  b->MouseUp = [&](int16_t&, int16_t&, float&, float&) { seen.push_back("up " + std::to_string(b->DrawnState())); };
  b->Click = [&] { seen.push_back("click " + std::to_string(b->DrawnState())); };
  b->MouseMove = [&](int16_t&, int16_t&, float&, float&) { seen.push_back("move"); };
  QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(b->DrawnState(), zkFlatButton::Sunken);
  QTest::mouseMove(b, {30, 30});  // during the press: nothing
  QTest::mouseRelease(b, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(seen, (std::vector<std::string>{"up 2", "click 1"}));  // raised after MouseUp
  EXPECT_EQ(b->DrawnState(), zkFlatButton::Flat);

  seen.clear();  // press, leave, release outside: no click, resting look
  QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
  QTest::mouseRelease(b, Qt::LeftButton, {}, {40, 40});
  EXPECT_EQ(seen, std::vector<std::string>{"up 2"});
  EXPECT_EQ(b->DrawnState(), zkFlatButton::Flat);
}

}  // namespace
