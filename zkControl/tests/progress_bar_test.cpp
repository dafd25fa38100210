// zkProgressBar: extents, frames, the range guard and the bar pictures.
#include <gtest/gtest.h>

#include <cstdint>

#include "Steuflor/zkProgressBar.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

TEST(ProgressBar, SeventyOfAHundredFillsHundredFortyOfTwoHundredPixels) {
  app();
  QWidget form;
  auto* bar = new zkProgressBar(&form);
  bar->InitProperties();
  bar->Appearance(0);
  bar->BackColor(0x00FFFFFFu);
  bar->resize(200, 20);
  form.show();
  EXPECT_EQ(bar->FrameWidth(), 0);
  EXPECT_EQ(bar->Extent(), 140);
  QImage shown = bar->grab().toImage();
  EXPECT_NE(QColor(shown.pixel(139, 10)), QColor(Qt::white));
  EXPECT_EQ(QColor(shown.pixel(140, 10)), QColor(Qt::white));

  struct Case {
    int32_t min, max, value;
    int extent;
  };
  const Case cases[] = {{0, 100, 100, 200}, {0, 100, 150, 200}, {0, 100, 0, 0},
                        {0, 100, -20, 0},   {50, 50, 50, 200},  {50, 50, 10, 0},
                        // the whole 32-bit range: the differences do not fit 32 bits
                        {INT32_MIN, INT32_MAX, 0, 100}, {INT32_MIN, INT32_MAX, INT32_MIN / 2, 50}};
  for (const Case& c : cases) {
    bar->Min(c.min);
    bar->Max(c.max);
    bar->Value(c.value);
    EXPECT_EQ(bar->Extent(), c.extent) << c.min << ".." << c.max << " at " << c.value;
  }
  bar->Appearance(1);
  EXPECT_EQ(bar->FrameWidth(), 2);
  bar->SmallFrame(true);
  EXPECT_EQ(bar->FrameWidth(), 1);
  bar->Appearance(0);
  bar->BorderStyle(1);
  EXPECT_EQ(bar->FrameWidth(), 1);
  bar->resize(1, 1);
  EXPECT_EQ(bar->size(), QSize(3, 3));  // at least 40 twips
  bar->Min(0);
  bar->Max(10);
  bar->Value(7);
  bar->BarColor(116);
  bar->resize(150, 18);
  screenshot(*bar, "progress_bar");
}

TEST(ProgressBar, BarColorIsLimitedAndEveryPictureExists) {
  app();
  zkProgressBar bar;
  bar.BarColor(50);
  EXPECT_EQ(bar.BarColor(), 101);
  bar.BarColor(200);
  EXPECT_EQ(bar.BarColor(), 136);
  for (int id = 101; id <= 136; ++id) EXPECT_EQ(steuflor::LoadResPicture(id).size(), QSize(2, 32)) << id;
  for (int id = 201; id <= 208; ++id) EXPECT_EQ(steuflor::LoadResPicture(id).size(), QSize(13, 13)) << id;
  EXPECT_EQ(QColor(steuflor::LoadResPicture(116).toImage().pixel(0, 16)), QColor(0x44, 0xBC, 0x3D));
}

TEST(ProgressBar, PropertyPageChoosesFromTheSwatches) {
  app();
  zkProgressBar bar;
  bar.BarColor(120);
  ppProgBar page;
  EXPECT_EQ(page.Swatches(), (std::vector<int>{101, 102, 103, 104, 105}));
  page.Scroll(31);
  EXPECT_EQ(page.Swatches().back(), 136);
  page.SelectedControls(&bar);
  page.Scroll(10);
  page.ClickSwatch(3);
  EXPECT_EQ(page.Chosen(), 113);
  EXPECT_TRUE(page.Changed());
  page.ApplyChanges();
  EXPECT_EQ(bar.BarColor(), 113);
}

}  // namespace
