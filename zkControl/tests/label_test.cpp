// zkLabel: the drawing font and the sizes AutoSize gives.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "Ostrakit/zkCommon.h"
#include "Steuflor/zkLabel.h"
#include "norvalis/testing/errors.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

// The caption's extent in the label's drawing font.
QSize textSize(const zkLabel& l) {
  QFont f(l.Font().family());
  ostrakit::SetCellHeight(f, zkLabel::DrawingFontHeight(l.Font().pointSizeF()));
  return QFontMetrics(f).boundingRect(QRect(), 0, QString::fromStdString(l.Caption())).size();
}

TEST(Label, AutoSizeAddsTheBorderAndTurnsForVerticalText) {
  app();
  QWidget form;
  auto* l = new zkLabel(&form);
  l->InitProperties();
  EXPECT_EQ(zkLabel::DrawingFontHeight(8.25), 12);  // at 96 dots per inch
  l->Caption("Projektexplorer");
  l->AutoSize(true);
  const QSize text = textSize(*l);
  EXPECT_EQ(l->size(), QSize(text.width() + 3, text.height() + 3));
  l->BorderStyle(1);
  EXPECT_EQ(l->size(), QSize(text.width() + 5, text.height() + 4));
  l->TextVertikal(true);
  EXPECT_EQ(l->size(), QSize(text.height() + 2 + 2, text.width() + 3 + 1));
  l->BorderStyle(0);
  EXPECT_EQ(l->size(), QSize(text.height() + 2, text.width() + 3));
  l->TextVertikal(false);
  QFont small = l->Font();
  small.setPointSizeF(8.25);
  l->Font(small);
  EXPECT_EQ(l->height(), 12 + 3);  // a line of the drawing font is 12 pixels: its cell, not its em
  l->TextVertikal(true);
  form.show();
  screenshot(form, "label_vertical");
}

TEST(Label, NewLabelKeepsItsWindowColourThroughSaveAndLoad) {
  app();
  QWidget form;
  zkLabel a(&form), b(&form);
  a.InitProperties();
  std::vector<std::string> changes;
  a.PropertyChanged = [&](const std::string& n) { changes.push_back(n); };
  a.Caption("Text");
  EXPECT_EQ(changes, std::vector<std::string>{"Caption"});
  zkPropertyBag bag;
  a.WriteProperties(bag);
  EXPECT_TRUE(bag.Contains("BackColor"));  // differs from the persisted default
  EXPECT_FALSE(bag.Contains("ForeColor"));
  b.ReadProperties(bag);
  EXPECT_EQ(b.BackColor(), 0x80000005u);
  EXPECT_EQ(b.Caption(), "Text");
}

// A back or border style beyond 16 bits is refused with the overflow error: the label keeps its
// style, and nothing is notified or drawn differently (65537 read as its low bits was a border).
TEST(Label, StylesBeyondSixteenBitsAreRefused) {
  app();
  zkLabel l;
  l.InitProperties();
  std::vector<std::string> changes;
  l.PropertyChanged = [&](const std::string& n) { changes.push_back(n); };
  const struct {
    const char* name;
    void (zkLabel::*set)(int32_t);
    int32_t (zkLabel::*get)() const;
    int32_t value;
  } cases[] = {
      {"BorderStyle", &zkLabel::BorderStyle, &zkLabel::BorderStyle, 65537},
      {"BorderStyle", &zkLabel::BorderStyle, &zkLabel::BorderStyle, -32769},
      {"BackStyle", &zkLabel::BackStyle, &zkLabel::BackStyle, 65536},
      {"BackStyle", &zkLabel::BackStyle, &zkLabel::BackStyle, 32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    const int32_t before = (l.*c.get)();
    EXPECT_EQ(norvalis::testing::errorOf([&] { (l.*c.set)(c.value); }).number(), 6);
    EXPECT_EQ((l.*c.get)(), before);
  }
  EXPECT_TRUE(changes.empty());
  l.BorderStyle(1);
  EXPECT_EQ(l.BorderStyle(), 1);
  EXPECT_EQ(changes, std::vector<std::string>{"BorderStyle"});
}

}  // namespace
