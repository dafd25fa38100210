// Processors dragged from the project tree: the outline, a drop on empty board and a drop that
// replaces a box.
#include "edit_support.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "platform/qt/testing/drag_drop.h"

namespace board::edit::test {
namespace {

class Dropping : public EditorTest {
 protected:
  // Drags data with the text over the view point and, with drop, drops it there.
  bool dragTo(const QString& text, QPoint at, bool drop) {
    QMimeData data;
    data.setText(text);
    return plat::qt::testing::dragTo(surface(), data, at, drop);
  }
};

TEST_F(Dropping, AProcessorLandsOnTheGridUnderThePointer) {
  EXPECT_TRUE(dragTo(kThresholdId, QPoint(100, 95), false));
  EXPECT_TRUE(st().DragShown);
  EXPECT_EQ(st().DragPos, QPoint(90, 90));
  screenshot(*control, "edit_drop_outline");
  dragTo(kThresholdId, QPoint(100, 95), true);
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).Frame.X1, 90);
  EXPECT_EQ(state().box(1).Frame.Y1, 90);
  EXPECT_EQ(control->UndoCount(), 1);
  EXPECT_FALSE(st().DragShown);

  // Text that names no processor, and data without text, are not accepted.
  EXPECT_FALSE(dragTo("kein Prozessor", QPoint(300, 200), false));
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.bmp")});
  QDragMoveEvent over(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
  QApplication::sendEvent(surface(), &over);
  EXPECT_FALSE(over.isAccepted());
  EXPECT_EQ(state().BoxCount(), 1);
}

TEST_F(Dropping, ADropOnABoxCornerReplacesItAndKeepsWhatConnectionsFit) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t thr = place(kThresholdId, 240, 60);
  const int32_t second = place(kThresholdId, 240, 180);
  wire(src, thr);
  ASSERT_EQ(state().ConnCount(), 1);
  const QPoint corner = view(240, 60) + QPoint(3, 3);

  // A negation has the same pins: it replaces the first threshold silently, and the second
  // threshold becomes number 1.
  dragTo(kNegateId, corner, true);
  EXPECT_TRUE(messages.boxes.empty());
  ASSERT_EQ(state().BoxCount(), 3);
  EXPECT_EQ(state().box(thr).FunID, kNegateId);
  EXPECT_EQ(state().box(thr).Frame.X1, 240);
  EXPECT_EQ(state().box(second).InstanceNo, 1);
  EXPECT_EQ(state().ConnCount(), 1);
  EXPECT_EQ(state().conn(1).ProzIn, thr);

  // A source has no input: the connection would be lost, so the user is asked (text 20020).
  const int32_t undo = control->UndoCount();
  messages.answerWith(plat::IDCANCEL);
  dragTo(kSourceId, corner, true);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Der zu ersetzende Prozessor hat mehr Pins, als der einzufügende. Überzählige "
            "Konnektoren werden gelöscht.");
  EXPECT_EQ(state().box(thr).FunID, kNegateId);
  EXPECT_EQ(state().BoxCount(), 3);
  EXPECT_EQ(control->UndoCount(), undo);
  messages.answerWith(plat::IDOK);
  dragTo(kSourceId, corner, true);
  EXPECT_EQ(state().box(thr).FunID, kSourceId);
  EXPECT_EQ(state().box(thr).InstanceNo, 2);
  EXPECT_EQ(state().ConnCount(), 0);
  EXPECT_EQ(control->UndoCount(), undo + 1);
}

TEST_F(Dropping, ADragThatLeavesTheBoardTakesItsOutlineAlong) {
  ASSERT_TRUE(dragTo(kThresholdId, QPoint(100, 95), false));
  QDragLeaveEvent leave;
  QApplication::sendEvent(surface(), &leave);
  EXPECT_FALSE(st().DragShown);
  // The next drag is judged by its own data, not by the outline of the one before.
  EXPECT_FALSE(dragTo("kein Prozessor", QPoint(100, 95), false));
  EXPECT_FALSE(st().DragShown);
}

TEST_F(Dropping, AProcessorWhoseDescriptionCannotBeReadLeavesNoBox) {
  ASSERT_TRUE(dragTo(kThresholdId, QPoint(100, 95), false));
  // Meanwhile the catalogue was read anew from its database file, whose record of the dragged
  // processor lies past the file's end: completing the box from it fails.
  const std::string file = dir / "ProcMain.npi";
  procdb::testing::smallTestingCatalogue()->ExportToFile(file, 2);
  const auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetDataBaseFile(file);
  catalogue->Add(kThresholdId)->FileOffset = 1 << 30;
  control->setProcessorDatabase(catalogue);

  QMimeData data;
  data.setText(kThresholdId);
  QDropEvent dropped(QPoint(100, 95), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(surface(), &dropped);
  EXPECT_EQ(state().BoxCount(), 0);
  EXPECT_EQ(control->UndoCount(), 0);
  EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
}  // namespace board::edit::test
