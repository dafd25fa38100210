// How the frames of tabs 2 and 3 show what they hold: the rectangle boxes of "Details" as boxes
// the user cannot type into, and the captions of the class and region lists whole.
#include <QHeaderView>

#include "test_support.h"

namespace stich::app::testing {
namespace {

using Frames = Editor;

TEST_F(Frames, DetailsShowsItsBoxesReadOnly) {
  bitmap(pictures() + "a.bmp", 120, 80);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  QTest::keyClick(form->lvROIs, Qt::Key_Escape);
  const QImage shot = screenshot(*form->fraROIDetail, "samplora_details");
  const QColor background = form->fraROIDetail->palette().color(QPalette::Window);
  for (QLineEdit* box : {form->txtX, form->txtY, form->txtDX, form->txtDY}) {
    const std::string name = box->objectName().toStdString();
    const std::string before = box->text().toStdString();
    EXPECT_FALSE(before.empty()) << name;
    // Inside the box, right of its number: the frame's background, not an entry field's.
    const QPoint inside = box->mapTo(form->fraROIDetail, QPoint(box->width() - 6, box->height() / 2));
    EXPECT_EQ(shot.pixelColor(inside * shot.devicePixelRatio()), background) << name;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "99");
    EXPECT_EQ(box->text().toStdString(), before) << name;
  }
}

TEST_F(Frames, TheListCaptionsAreNotCut) {
  ASSERT_TRUE(start());
  tab(3);
  screenshot(*form->fraCClasses, "samplora_class_frame");
  for (QTreeWidget* list : {form->lvCClasses, form->lvROIs}) {
    const QHeaderView* header = list->header();
    for (int c = 0; c < header->count(); ++c)
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
          << list->objectName().toStdString() << " " << list->headerItem()->text(c).toStdString();
  }
}

}  // namespace
}  // namespace stich::app::testing
