#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "control_fixtures.h"
#include "platform/automation_error.h"
#include "sampleeditor/zkButtonList.h"

namespace {

using namespace controls_test;

std::unique_ptr<zkButtonList> shownList(int w, int h) {
  application();
  auto list = std::make_unique<zkButtonList>();
  list->resize(w, h);
  list->show();
  return list;
}

void addEntries(zkButtonList& list, int n) {
  for (int i = 1; i <= n; ++i) list.Add("Klasse " + std::to_string(i), "k" + std::to_string(i));
}

// The captions of the visible buttons, top to bottom.
std::vector<std::string> shown(const zkButtonList& list) {
  std::vector<std::string> v;
  for (int i = 0; i < list.ButtonCount(); ++i)
    if (list.Command1(i)->isVisible()) v.push_back(list.Command1(i)->text().toStdString());
  return v;
}

TEST(ButtonList, StacksAsManyButtonsAsFit) {
  auto list = shownList(150, 200);
  addEntries(*list, 5);
  EXPECT_EQ(list->FittingButtons(), 8);
  EXPECT_EQ(list->ButtonCount(), 8);
  EXPECT_EQ(shown(*list), (std::vector<std::string>{"Klasse 1", "Klasse 2", "Klasse 3",
                                                    "Klasse 4", "Klasse 5"}));
  EXPECT_FALSE(list->VScroll1()->isEnabled());
  const int sw = scrollWidth();
  EXPECT_EQ(list->Command1(0)->geometry(), QRect(2, 2, 150 - sw - 4, 23));
  EXPECT_EQ(list->Command1(4)->geometry(), QRect(2, 4 * 23 + 2, 150 - sw - 4, 23));
  EXPECT_EQ(list->VScroll1()->geometry(), QRect(150 - sw - 2, 2, sw, 196));
  screenshot(*list, "button_list");
}

TEST(ButtonList, ScrollsThroughMoreEntriesThanButtons) {
  auto list = shownList(150, 200);
  addEntries(*list, 12);
  QSignalSpy clicks(list.get(), &zkButtonList::Click);
  QScrollBar* bar = list->VScroll1();
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 5);
  EXPECT_EQ(shown(*list).size(), 8u);

  bar->setValue(5);
  const auto captions = shown(*list);
  EXPECT_EQ(captions.front(), "Klasse 5");
  EXPECT_EQ(captions.back(), "Klasse 12");
  QTest::mouseClick(list->Command1(0), Qt::LeftButton);
  QTest::mouseClick(list->Command1(7), Qt::LeftButton);
  ASSERT_EQ(clicks.size(), 2);
  EXPECT_EQ(clicks[0][0].toInt(), 4);
  EXPECT_EQ(clicks[1][0].toInt(), 11);

  // Removing entries brings the position back into the smaller range.
  for (int i = 0; i < 6; ++i) list->Remove(0);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(shown(*list).front(), "Klasse 7");
}

TEST(ButtonList, RemoveRenameAndClear) {
  auto list = shownList(150, 200);
  addEntries(*list, 3);
  list->Remove(0);
  EXPECT_EQ(shown(*list), (std::vector<std::string>{"Klasse 2", "Klasse 3"}));

  list->Rename(1, "Neu", QVariant(), 42);
  EXPECT_EQ(list->Entries()[1].Caption, "Neu");
  EXPECT_EQ(list->Entries()[1].Key, "k3");
  EXPECT_EQ(list->Entries()[1].Tag, "42");
  EXPECT_EQ(shown(*list).back(), "Neu");
  list->Rename(5, "nirgends");  // beyond the entries: nothing, no error
  EXPECT_EQ(list->Entries().size(), 2u);

  list->setObjectName("zkButtonList1");
  for (const int16_t bad : {int16_t(2), int16_t(-1)}) {
    try {
      list->Remove(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 9);
      EXPECT_EQ(e.source(), "zkButtonList1");
    }
  }
  EXPECT_EQ(list->Entries().size(), 2u);

  list->Clear();
  EXPECT_TRUE(list->Entries().empty());
  EXPECT_TRUE(shown(*list).empty());
}

TEST(ButtonList, GrowingAndShrinkingAndButtonHeight) {
  auto list = shownList(150, 100);
  addEntries(*list, 20);
  QFont font = list->Font();
  font.setPointSize(font.pointSize() + 3);
  list->Font(font);
  EXPECT_EQ(list->ButtonCount(), 4);

  list->resize(150, 300);
  EXPECT_EQ(list->ButtonCount(), 12);
  EXPECT_EQ(list->Command1(11)->font(), font);
  list->resize(150, 100);
  EXPECT_EQ(list->ButtonCount(), 12);
  EXPECT_EQ(shown(*list).size(), 4u);

  // A height of 0 stops the layout: the buttons keep their places.
  const QRect before = list->Command1(1)->geometry();
  list->ButtonHeight(0);
  list->resize(150, 300);
  EXPECT_EQ(list->Command1(1)->geometry(), before);
  list->ButtonHeight(40);
  EXPECT_EQ(list->FittingButtons(), 7);
  EXPECT_EQ(list->Command1(1)->geometry().top(), 42);
}

TEST(ButtonList, PropertiesPersist) {
  auto list = shownList(150, 100);
  std::vector<std::string> changed;
  list->PropertyChanged = [&](const std::string& name) { changed.push_back(name); };
  list->BackColor(0x0000FFu);
  list->Enabled(false);
  list->ButtonHeight(30);
  EXPECT_EQ(changed, (std::vector<std::string>{"BackColor", "Enabled", "ButtonHeight"}));
  EXPECT_FALSE(list->Command1(0)->isEnabled());
  EXPECT_EQ(list->Command1(0)->palette().color(QPalette::Button), QColor(255, 0, 0));

  zkPropertyBag bag;
  list->WriteProperties(bag);
  zkButtonList copy;
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.BackColor(), 0x0000FFu);
  EXPECT_FALSE(copy.Enabled());
  EXPECT_EQ(copy.ButtonHeight(), 30);

  zkButtonList fresh;
  zkPropertyBag defaults;
  fresh.WriteProperties(defaults);
  EXPECT_TRUE(defaults.Values().empty());
  EXPECT_EQ(fresh.ButtonHeight(), 23);
}

}  // namespace
