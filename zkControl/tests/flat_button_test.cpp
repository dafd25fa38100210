// zkFlatButton: picture offsets, the disabled grey, the hover and click sequence, the symbol's
// points.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <limits>

#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkValue.h"
#include "platform/automation_error.h"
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

QColor sysQColor(int index) {
  const int32_t c = zkSystemColors::GetSysColor(index);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A picture stored in the form's property bag comes back in whatever depth it was saved with;
// the button draws it the same, enabled and disabled.
TEST(FlatButton, StoredPictureOfAnyDepthDrawsInPlace) {
  app();
  QImage glyph(13, 13, QImage::Format_RGB32);
  glyph.fill(Qt::white);
  for (int i = 2; i <= 10; ++i) glyph.setPixel(i, i, qRgb(0, 0, 0));
  const std::pair<QImage::Format, const char*> formats[] = {
      {QImage::Format_Mono, "1-bit"}, {QImage::Format_Indexed8, "8-bit"}, {QImage::Format_RGB888, "24-bit"}};
  for (auto [format, name] : formats) {
    for (bool enabled : {true, false}) {
      SCOPED_TRACE(std::string(name) + (enabled ? " enabled" : " disabled"));
      QWidget form;
      zkPropertyBag bag;
      bag.WriteProperty("Picture", glyph.convertToFormat(format));
      bag.WriteProperty("Enabled", enabled, true);
      auto* b = new zkFlatButton(&form);
      b->ReadProperties(bag);
      b->resize(13, 13);
      form.show();
      const QImage shown = b->grab().toImage();
      EXPECT_EQ(QColor(shown.pixel(5, 5)), enabled ? QColor(Qt::black) : sysQColor(16));
      EXPECT_EQ(QColor(shown.pixel(5, 8)), sysQColor(15));  // white: the face shows
      if (!enabled && format == QImage::Format_Mono) {  // ten times as large, to be looked at
        QDir().mkpath(NORVALIS_TEST_OUTPUT);
        shown.scaled(130, 130).save(QString(NORVALIS_TEST_OUTPUT) + "/flat_button_disabled.png");
      }
    }
  }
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

// The symbol's points as a (0 To 1, 0 To n - 1) array of doubles.
zkValue symbolPoints(const std::vector<std::pair<double, double>>& points) {
  zkArray a = zkArray::of<double>({{0, 2}, {0, static_cast<int32_t>(points.size())}});
  for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
    a.set({0, i}, zkValue(points[static_cast<size_t>(i)].first));
    a.set({1, i}, zkValue(points[static_cast<size_t>(i)].second));
  }
  return zkValue(std::move(a));
}

// The kept points as the get returns them, "x y" each.
std::vector<std::string> symbolTexts(const zkFlatButton& b) {
  const zkValue v = b.Symbol();
  const zkArray* a = v.array();
  std::vector<std::string> texts;
  for (int32_t i = a->lBound(2); i <= a->uBound(2); ++i)
    texts.push_back(a->get({0, i}).toText() + " " + a->get({1, i}).toText());
  return texts;
}

// Coordinates round as the run time rounds to a long; one that cannot be a long raises the
// overflow error before any point is replaced.
TEST(FlatButton, SymbolRoundsHalvesToEvenAndRefusesWhatNoLongHolds) {
  app();
  zkFlatButton b;
  b.Symbol(symbolPoints({{2.5, -2.5}, {3.5, 2147483647.4}, {-2147483648.5, 0.49}}));
  const std::vector<std::string> kept = {"2 -2", "4 2147483647", "-2147483648 0"};
  EXPECT_EQ(symbolTexts(b), kept);
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::nan(""), inf, -inf, 2147483647.5, -2147483649.0, 1e300}) {
    SCOPED_TRACE(bad);
    for (const auto& points : {std::vector<std::pair<double, double>>{{1, 1}, {bad, 0}},
                               std::vector<std::pair<double, double>>{{0, bad}}}) {
      int32_t number = 0;
      try {
        b.Symbol(symbolPoints(points));
      } catch (const plat::AutomationError& e) {
        number = e.number();
      }
      EXPECT_EQ(number, 6);
      EXPECT_EQ(symbolTexts(b), kept);
    }
  }
}

}  // namespace
