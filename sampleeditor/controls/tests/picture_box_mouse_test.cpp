#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "control_fixtures.h"

namespace {

using namespace controls_test;

void press(zkPictureBox& box, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::mousePress(&box, Qt::LeftButton, mods, QPoint(x, y));
}
void moveTo(zkPictureBox& box, int x, int y) { QTest::mouseMove(&box, QPoint(x, y)); }
void release(zkPictureBox& box, int x, int y) {
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

bool handCursor(const zkPictureBox& box) {
  return box.cursor().shape() == Qt::BitmapCursor && box.cursor().hotSpot() == QPoint(16, 13);
}

std::vector<int> args(const QSignalSpy& spy, int i) {
  std::vector<int> v;
  for (const QVariant& a : spy.at(i)) v.push_back(a.toInt());
  return v;
}

// A 1000 x 1000 picture in a 300 x 300 view, scrolled to the top left (offsets 0).
struct ScrolledBox {
  TempFolder dir;
  std::unique_ptr<zkPictureBox> box = shownBox(300, 300);
  ScrolledBox() { box->LoadPic(dir.picture("gross.bmp", 1000, 1000)); }
};

TEST(PictureBoxMouse, PressOutsideEveryRegionPansThePicture) {
  ScrolledBox f;
  zkPictureBox& box = *f.box;
  QSignalSpy selected(&box, &zkPictureBox::ROIselect);
  QSignalSpy clicked(&box, &zkPictureBox::Click);
  press(box, 100, 100);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(args(selected, 0), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(box.Mode(), 0);
  EXPECT_TRUE(handCursor(box));
  moveTo(box, 60, 70);
  EXPECT_EQ(box.HScroll1()->value(), 40);
  EXPECT_EQ(box.VScroll1()->value(), 30);
  EXPECT_EQ(box.OffsetX(), -40);
  moveTo(box, 200, 200);  // clamped at the bars' minimum
  EXPECT_EQ(box.OffsetX(), 0);
  release(box, 200, 200);
  EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(box.MouseIsDown());
  EXPECT_EQ(clicked.size(), 1);

  // Panning follows only the enabled bars: a wide, low picture pans sideways only.
  box.LoadPic(f.dir.picture("flach.bmp", 1000, 100));
  const int oy = box.OffsetY();
  press(box, 100, 100);
  moveTo(box, 50, 10);
  EXPECT_EQ(box.OffsetX(), -50);
  EXPECT_EQ(box.OffsetY(), oy);
  release(box, 50, 10);
}

TEST(PictureBoxMouse, MovedRegionStaysInsideThePicture) {
  TempFolder dir;
  auto box = shownBox(360, 300);
  box->LoadPic(dir.picture("bild.bmp", 200, 200));
  ASSERT_EQ(box->OffsetX(), 80);
  box->ROI_Add(10, 10, 20, 20);
  QSignalSpy moved(box.get(), &zkPictureBox::ROImove);
  const int oy = box->OffsetY();

  press(*box, 100, oy + 20);
  EXPECT_EQ(box->Mode(), 9);
  EXPECT_TRUE(handCursor(*box));
  moveTo(*box, 50, oy + 20);
  EXPECT_EQ(box->ROIs()[1], (ROIRect{0, 10, 20, 30, -1}));
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(args(moved, 0), (std::vector<int>{0, 0, 10, 20, 20}));
  moveTo(*box, 350, 300);  // beyond the picture's right and bottom edges
  EXPECT_EQ(box->ROIs()[1], (ROIRect{180, 180, 200, 200, -1}));
  release(*box, 350, 300);
  // The snapshot keeps the region as it was at the press.
  EXPECT_EQ(box->ROIs()[0], (ROIRect{10, 10, 30, 30, -1}));
}

TEST(PictureBoxMouse, ResizingPastTheOppositeEdgeIsOrderedAtTheRelease) {
  for (const int endX : {4, 24}) {
    ScrolledBox f;
    zkPictureBox& box = *f.box;
    box.ROI_Add(10, 10, 20, 20);
    QSignalSpy moved(&box, &zkPictureBox::ROImove);
    press(box, 34, 20);  // the right grip
    EXPECT_EQ(box.Mode(), 4);
    moveTo(box, 4, 20);
    EXPECT_EQ(box.ROIs()[1].Right, 0);
    EXPECT_EQ(args(moved, 0), (std::vector<int>{0, 0, 10, 10, 20}));
    moveTo(box, endX, 20);
    release(box, endX, 20);
    if (endX == 4)
      EXPECT_EQ(box.ROIs()[1], (ROIRect{0, 10, 10, 30, -1}));
    else
      EXPECT_EQ(box.ROIs()[1], (ROIRect{10, 10, 20, 30, -1}));
  }
}

TEST(PictureBoxMouse, HitTestOfFrameAndGrips) {
  ScrolledBox f;
  zkPictureBox& box = *f.box;
  box.ROI_Add(10, 10, 20, 20);  // selected; grip columns 6, 20, 34; rows 6, 20, 34
  struct Case {
    double x, y;
    int code;
  };
  const Case cases[] = {
      {20, 20, 9},   {10, 20, 0},     {9, 20, 8},     {10.5, 20, 9}, {30, 30, 0},  {6, 34, 7}, {20, 34, 6},
      {34, 34, 5},   {34, 20, 4},     {34, 6, 3},    {20, 6, 2},   {6, 6, 1},  {9, 9, 1},
      {37, 23, 4},   {38, 20, 0},     {34, 16.5, 4}, {34, 16, 0},  {50, 50, 0}};
  for (const Case& c : cases) EXPECT_EQ(box.HitTest(1, c.x, c.y), c.code) << c.x << "," << c.y;
  box.ROI_Select(0);  // unselected: only the inside counts
  EXPECT_EQ(box.HitTest(1, 34, 20), 0);
  EXPECT_EQ(box.HitTest(1, 20, 20), 9);
}

TEST(PictureBoxMouse, CtrlPicksAnotherRegionUnderThePointer) {
  for (const bool withShift : {false, true}) {
    ScrolledBox f;
    zkPictureBox& box = *f.box;
    box.ROI_Add(10, 10, 40, 40);
    box.ROI_Add(20, 20, 40, 40);  // selected, overlaps region 1 at (20..50, 20..50)
    QSignalSpy selected(&box, &zkPictureBox::ROIselect);
    const auto mods = withShift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    press(box, 30, 30, mods);
    ASSERT_EQ(selected.size(), 1);
    const int want = withShift ? 2 : 1;
    EXPECT_EQ(args(selected, 0)[0], want);
    EXPECT_EQ(box.Active(), want);
    EXPECT_EQ(box.Mode(), 9);
    EXPECT_EQ(box.GetSelectedROI(), want - 1);
    EXPECT_EQ(handCursor(box), withShift);
    release(box, 30, 30);
  }
}

// A press where two regions lie on each other, outside the selected one, takes the later region:
// the earlier one stayed selected beside it, so GetSelectedROI (the info line, the name of a cut)
// named the region under it while the event, the lists and the drag had the one on top.
TEST(PictureBoxMouse, APressOnRegionsLyingOnEachOtherSelectsTheOneItTakes) {
  ScrolledBox f;
  zkPictureBox& box = *f.box;
  box.ROI_Add(10, 10, 40, 40);
  box.ROI_Add(20, 20, 40, 40);
  box.ROI_Add(150, 150, 20, 20);  // selected
  QSignalSpy selected(&box, &zkPictureBox::ROIselect);
  press(box, 30, 30, Qt::NoModifier);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(args(selected, 0)[0], 2);
  EXPECT_EQ(box.Active(), 2);
  EXPECT_EQ(box.GetSelectedROI(), 1);
  EXPECT_EQ(box.ROIs()[1].Selected, 0);
  EXPECT_EQ(box.ROIs()[3].Selected, 0);
  release(box, 30, 30);
}

TEST(PictureBoxMouse, PressesThatChangeNothing) {
  ScrolledBox f;
  zkPictureBox& box = *f.box;
  box.ROI_Add(10, 10, 20, 20);
  QSignalSpy selected(&box, &zkPictureBox::ROIselect);
  // The scroll-bar bands and the corner box.
  press(box, 301, 100);
  press(box, 100, 301);
  press(box, 301, 301);
  EXPECT_FALSE(box.MouseIsDown());
  // A press that hits nothing leaves the selected region selected.
  press(box, 200, 200);
  release(box, 200, 200);
  EXPECT_EQ(box.GetSelectedROI(), 0);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(args(selected, 0)[0], 0);
  // Stretched: presses are ignored.
  box.Stretch(true);
  press(box, 20, 20);
  EXPECT_EQ(selected.size(), 1);
  EXPECT_FALSE(box.MouseIsDown());
}

TEST(PictureBoxMouse, HiddenRegionsAndLockedRegions) {
  ScrolledBox f;
  zkPictureBox& box = *f.box;
  box.ROI_Add(10, 10, 20, 20);
  box.ROI_Add(100, 100, 20, 20);
  QSignalSpy selected(&box, &zkPictureBox::ROIselect);

  box.ShowROIs(false);
  press(box, 20, 20);
  EXPECT_EQ(args(selected, 0)[0], 0);
  moveTo(box, 10, 10);
  EXPECT_EQ(box.OffsetX(), -10);  // the drag pans
  release(box, 10, 10);
  box.HScroll1()->setValue(0);
  box.VScroll1()->setValue(0);
  box.ShowROIs(true);

  box.AllowROImove(false);
  press(box, 20, 20);
  EXPECT_EQ(args(selected, 1)[0], 1);
  EXPECT_EQ(box.GetSelectedROI(), 0);
  moveTo(box, 60, 60);
  EXPECT_EQ(box.ROIs()[1], (ROIRect{10, 10, 30, 30, -1}));
  EXPECT_EQ(box.OffsetX(), 0);
  release(box, 60, 60);
  // Without moving, the pointer shows nothing over grips.
  moveTo(box, 34, 20);
  EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
  box.AllowROImove(true);
  moveTo(box, 33, 21);
  EXPECT_EQ(box.cursor().shape(), Qt::SizeHorCursor);
  moveTo(box, 34, 34);
  EXPECT_EQ(box.cursor().shape(), Qt::SizeFDiagCursor);
  moveTo(box, 20, 20);
  EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
