// The scatter-view bar: typed and chosen values, the boxes filled from outside, the events they
// raise, and its layout with and without the selector.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "featureview/watch_bar.h"
#include "platform/qt/testing/dialog_driver.h"

namespace featureview {
namespace {

// A bar whose events are recorded; a receiver may answer by changing the argument.
struct RecordedBar {
  RecordedBar() {
    bar.ChangeZoom = [this](int32_t& v) { record(zoom, v, zoomAnswer); };
    bar.ChangeX = [this](int32_t& v) { x.push_back(v); };
    bar.ChangeY = [this](int32_t& v) { y.push_back(v); };
    bar.ChangeZ = [this](int32_t& v) { z.push_back(v); };
    bar.ChangeSize = [this](int32_t& v) { size.push_back(v); };
  }
  static void record(std::vector<int32_t>& to, int32_t& v, int32_t answer) {
    to.push_back(v);
    if (answer != 0) v = answer;
  }
  void type(QComboBox& box, const QString& text) {
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), text);
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  }
  QComboBox& sizeBox() { return *bar.findChild<QComboBox*>("cboSize"); }

  QApplication& app = plat::qt::testing::application();
  nWatchBar bar;
  int32_t zoomAnswer = 0;
  std::vector<int32_t> zoom, x, y, z, size;
};

TEST(WatchBar, StartsAtZoom100AndSize20WithoutFeatures) {
  RecordedBar r;
  EXPECT_EQ(r.bar.Zoom(), 100);
  EXPECT_EQ(r.bar.PointSize(), 20);
  EXPECT_EQ(r.sizeBox().currentText(), "20");
  EXPECT_EQ(r.bar.CboZoom()->count(), 8);
  EXPECT_EQ(r.bar.CboZoom()->itemText(7), "1000%");
  EXPECT_EQ(r.bar.ZCount(), 1);
  EXPECT_EQ(r.bar.CboZ()->itemText(0), "(kein)");
  EXPECT_FALSE(r.bar.Selector());
  EXPECT_TRUE(r.zoom.empty() && r.size.empty() && r.z.empty());
}

TEST(WatchBar, ZoomTypedWithEnterTakesTheReceiversAnswer) {
  RecordedBar r;
  r.zoomAnswer = 200;
  r.type(*r.bar.CboZoom(), "250 %");
  EXPECT_EQ(r.zoom, std::vector<int32_t>{250});
  EXPECT_EQ(r.bar.CboZoom()->currentText(), "200%");
  EXPECT_EQ(r.bar.Zoom(), 200);

  r.type(*r.bar.CboZoom(), "viel");
  EXPECT_EQ(r.zoom.size(), 1u) << "a text that is no number raises nothing";
  EXPECT_EQ(r.bar.CboZoom()->currentText(), "200%");

  r.zoomAnswer = 0;
  r.bar.CboZoom()->activated(3);
  EXPECT_EQ(r.zoom.back(), 300) << "choosing the fourth entry";
}

TEST(WatchBar, SizeTypedWithEnterIsHeldTo140) {
  RecordedBar r;
  r.type(r.sizeBox(), "500");
  EXPECT_EQ(r.size, std::vector<int32_t>{140});
  EXPECT_EQ(r.bar.PointSize(), 140);
  EXPECT_EQ(r.sizeBox().currentText(), "140");

  r.type(r.sizeBox(), "gross");
  EXPECT_EQ(r.size.size(), 1u);
  EXPECT_EQ(r.sizeBox().currentText(), "140") << "the last size comes back";
}

TEST(WatchBar, PointSizeSetFromOutsideAppendsAMissingEntryAndRaisesChangeSize) {
  RecordedBar r;
  r.bar.PointSize(12);
  EXPECT_EQ(r.sizeBox().count(), 13);
  EXPECT_EQ(r.sizeBox().currentText(), "12");
  EXPECT_EQ(r.size, std::vector<int32_t>{12});
  EXPECT_EQ(r.bar.PointSize(), 12);

  r.bar.PointSize(5);
  EXPECT_EQ(r.sizeBox().count(), 13) << "an existing entry is chosen, not appended";
  EXPECT_EQ(r.size.back(), 5);
}

TEST(WatchBar, FeatureCountFillsTheAxisBoxesWithoutEventsAndChoicesRaiseListIndexMinusOne) {
  RecordedBar r;
  r.bar.Selector(true);
  r.bar.ZCount(3);
  EXPECT_EQ(r.bar.ZCount(), 4);
  const std::vector<QString> expectedX{"2D-X", "1", "2", "3"};
  std::vector<QString> shownX;
  for (int i = 0; i < r.bar.CboX()->count(); ++i) shownX.push_back(r.bar.CboX()->itemText(i));
  EXPECT_EQ(shownX, expectedX);
  EXPECT_EQ(r.bar.CboY()->itemText(0), "2D-Y");
  EXPECT_EQ(r.bar.CboX()->currentIndex(), 0);
  EXPECT_TRUE(r.x.empty() && r.y.empty() && r.z.empty());

  r.bar.CboX()->setCurrentIndex(2);
  r.bar.CboY()->setCurrentIndex(0 + 1);
  r.bar.Z(3);
  EXPECT_EQ(r.x, std::vector<int32_t>{1});
  EXPECT_EQ(r.y, std::vector<int32_t>{0});
  EXPECT_EQ(r.z, std::vector<int32_t>{2});
  EXPECT_EQ(r.bar.Z(), 3);

  r.bar.ZCount(0);
  EXPECT_EQ(r.bar.ZCount(), 1);
  EXPECT_EQ(r.z.size(), 1u) << "refilling raises nothing";
}

TEST(WatchBar, EnablingSwitchesTheZoomBoxApartFromTheOthers) {
  RecordedBar r;
  r.bar.EnableZ(false);
  EXPECT_FALSE(r.bar.EnableZ());
  EXPECT_FALSE(r.sizeBox().isEnabled());
  EXPECT_FALSE(r.bar.Label(4).isEnabled());
  EXPECT_TRUE(r.bar.EnableZoom());
  r.bar.EnableZoom(false);
  EXPECT_FALSE(r.bar.CboZoom()->isEnabled());
  EXPECT_FALSE(r.bar.Label(0).isEnabled());
}

TEST(WatchBar, WithoutTheSelectorOnlyZoomZAndSizeAreLaidOut) {
  RecordedBar r;
  r.bar.ZCount(12);
  r.bar.show();
  const auto visibleInOrder = [&] {
    std::vector<std::string> names;
    std::vector<int> lefts;
    for (QWidget* w : {static_cast<QWidget*>(&r.bar.Label(0)), static_cast<QWidget*>(r.bar.CboZoom()),
                       static_cast<QWidget*>(&r.bar.Label(1)), static_cast<QWidget*>(r.bar.CboX()),
                       static_cast<QWidget*>(&r.bar.Label(2)), static_cast<QWidget*>(r.bar.CboY()),
                       static_cast<QWidget*>(&r.bar.Label(3)), static_cast<QWidget*>(r.bar.CboZ()),
                       static_cast<QWidget*>(&r.bar.Label(4)), static_cast<QWidget*>(&r.sizeBox())})
      if (w->isVisible()) {
        names.push_back(w->objectName().toStdString());
        lefts.push_back(w->x());
      }
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    return names;
  };
  EXPECT_EQ(visibleInOrder(), (std::vector<std::string>{"lbl0", "cboZoom", "lbl3", "cboZ", "lbl4", "cboSize"}));
  plat::qt::testing::screenshot(r.bar, "featureview_watch_bar_plain");

  r.bar.Selector(true);
  EXPECT_EQ(visibleInOrder(), (std::vector<std::string>{"lbl0", "cboZoom", "lbl1", "cboX", "lbl2", "cboY", "lbl3",
                                                        "cboZ", "lbl4", "cboSize"}));
  EXPECT_EQ(r.bar.CboX()->y(), 0);
  plat::qt::testing::screenshot(r.bar, "featureview_watch_bar_selector");
}

TEST(WatchBar, SelectorIsKeptInThePropertyBagUnderItsName) {
  plat::qt::testing::application();
  nWatchBar bar;
  std::vector<std::string> changed;
  bar.PropertyChanged = [&](const std::string& name) { changed.push_back(name); };
  zkPropertyBag bag;
  bar.WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("Selector")) << "the default is not stored";
  bar.Selector(true);
  EXPECT_EQ(changed, std::vector<std::string>{"Selector"});
  bar.WriteProperties(bag);
  EXPECT_EQ(bag.ReadProperty("Selector"), QVariant(true));

  nWatchBar read;
  read.ReadProperties(bag);
  EXPECT_TRUE(read.Selector());
  EXPECT_TRUE(read.CboX()->isHidden()) << "reading neither shows nor hides the boxes";
  read.InitProperties();
  EXPECT_FALSE(read.Selector());
}

}  // namespace
}  // namespace featureview
