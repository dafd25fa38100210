// Tool tips on a machine with two screens side by side: the primary one on the left (800 × 600),
// a larger one right of it (1024 × 768). The program's offscreen platform takes its screens from
// two_screens.json, named before the application starts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "../gui_support.h"
#include "../tool_tip_support.h"

namespace {

namespace ot = ostrakit::testing;

// The program's application, with the two screens.
QScreen& rightScreen() {
  ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" OSTRAKIT_TWO_SCREENS, 1);
  ot::app();
  const QList<QScreen*> screens = QGuiApplication::screens();
  EXPECT_EQ(screens.size(), 2);
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
  return *screens.back();
}

// With the pointer on the right screen the tip stays inside that screen: moved left at its right
// edge, above the pointer at its bottom, below the pointer where the primary screen ends, and as
// wide as its text where that is wider than the primary screen.
TEST(ToolTipsOnTwoScreens, ATipStaysOnThePointersScreenNotThePrimaryOne) {
  const QScreen& screen = rightScreen();
  ASSERT_EQ(screen.geometry(), QRect(800, 0, 1024, 768));
  ot::TipOnScreen tips(screen);
  const QRect area = tips.area;
  const std::string name = "/daten/bilder/probe_0001_links_oben_" + std::string(20, 'x') + ".bmp";
  const QRect free = tips.shownFor(name, area.topLeft() + QPoint(10, 10));
  ASSERT_EQ(free.topLeft(), area.topLeft() + QPoint(10, 30));
  const int w = free.width(), h = free.height();
  std::string wide(20, 'x');
  while (tips.shownFor(wide, area.topLeft() + QPoint(10, 10)).width() <= 900) wide += "xxxxxxxxxx";
  const int right = area.right() + 1, bottom = area.bottom() + 1;
  const struct {
    const char* name;
    std::string text;
    QPoint pointer;
    QRect tip;  // (0, 0) as its size: as large as its text
  } cases[] = {
      {"at the right edge", name, {right - 1, 100}, {right - w, 120, w, h}},
      {"at the bottom", name, {area.left() + 100, bottom - 5}, {area.left() + 100, bottom - 5 - h, w, h}},
      {"below the primary screen's bottom", name, {area.left() + 100, 650}, {area.left() + 100, 670, w, h}},
      {"wider than the primary screen", wide, {area.left() + 10, 100}, {area.left() + 10, 120, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect shown = tips.shownFor(c.text, c.pointer);
    EXPECT_EQ(shown.topLeft(), c.tip.topLeft());
    if (c.tip.width() > 0) {
      EXPECT_EQ(shown.size(), c.tip.size());
    } else {
      EXPECT_EQ(shown.size(), tips.label->sizeHint());
      EXPECT_GT(shown.width(), 800);
      EXPECT_EQ(tips.label->text().toStdString(), c.text) << "the text is wrapped";
    }
    EXPECT_TRUE(area.contains(shown)) << "the tip leaves the pointer's screen";
    EXPECT_FALSE(shown.contains(c.pointer)) << "the tip covers the pointer";
  }
}

}  // namespace
