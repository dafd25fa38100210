// Dragging processors out of the tree and the list onto a board.
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include "board/edit/editor.h"
#include "board/view/zkBoard.h"
#include "control_support.h"
#include "platform/qt/testing/wait.h"

namespace tree::test {
namespace {

class Dragging : public ControlTest {
 protected:
  Dragging() {
    board.setProcessorDatabase(catalogue);
    board::edit::AttachEditor(board);
    board.resize(500, 400);
    board.show();
    QApplication::processEvents();
    // The drag is dropped on the board at (120, 100), as the system's drag would drop it there.
    control.setDragRunner([this](QDrag& d, Qt::DropActions actions) {
      QWidget* surface = board.picView();
      const QPoint at(120, 100);
      QDragEnterEvent enter(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
      QApplication::sendEvent(surface, &enter);
      QDragMoveEvent over(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
      QApplication::sendEvent(surface, &over);
      dragged.push_back(d.mimeData()->text().toStdString());
      allowed.push_back(actions);
      if (!over.isAccepted()) return Qt::IgnoreAction;
      QDropEvent drop(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
      QApplication::sendEvent(surface, &drop);
      return drop.dropAction();
    });
  }

  // Presses on the node and moves the pointer `distance` pixels to the right, button held.
  void dragNode(const TreeNode* n, int distance) {
    const QPoint from = at(n);
    press(treeSurface(), Qt::LeftButton, from);
    move(treeSurface(), from + QPoint(distance, 0), Qt::LeftButton);
    release(treeSurface(), Qt::LeftButton, from + QPoint(distance, 0));
  }

  board::view::zkBoard board;
  std::vector<std::string> dragged;
  std::vector<Qt::DropActions> allowed;
};

TEST_F(Dragging, AProcessorDraggedFromTheTreeBecomesABoxWhereItIsDropped) {
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  const int distance = QApplication::startDragDistance();

  dragNode(schwelle, distance);  // exactly the drag distance: no drag
  EXPECT_TRUE(dragged.empty());
  plat::qt::testing::waitPast(200);
  dragNode(schwelle, distance + 1);
  ASSERT_EQ(dragged, (std::vector<std::string>{kThresholdId}));
  EXPECT_EQ(allowed[0], Qt::CopyAction);
  ASSERT_EQ(board.State().BoxCount(), 1);
  EXPECT_EQ(board.State().box(1).FunID, kThresholdId);
  screenshot(board, "tree_drop_on_board");

  // The press that did not drag was a click; the one that dragged raised nothing, and the tree
  // stayed as it was.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kThresholdId}));
  EXPECT_TRUE(schwelle->Parent->Expanded);
}

TEST_F(Dragging, TheFirstClickOnAnExpanderAfterADragOpensTheToolBox) {
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  TreeNode* quellen = node({"Prozessoren", "Test", "Quellen"});
  ASSERT_NE(quellen, nullptr);
  ASSERT_FALSE(quellen->Expanded);
  // The system's drag takes the button's release: the tree sees the press and the move only.
  const QPoint from = at(schwelle);
  press(treeSurface(), Qt::LeftButton, from);
  move(treeSurface(), from + QPoint(20, 0), Qt::LeftButton);
  ASSERT_EQ(dragged.size(), 1u);
  ASSERT_EQ(board.State().BoxCount(), 1);

  QTreeView* view = control.Tree1();
  const QRect item = view->visualRect(control.ItemModel().IndexOf(quellen));
  const QPoint expander(item.left() - view->indentation() / 2, item.center().y());
  press(treeSurface(), Qt::LeftButton, expander);
  release(treeSurface(), Qt::LeftButton, expander);
  QApplication::processEvents();
  EXPECT_TRUE(quellen->Expanded);
  EXPECT_TRUE(view->isExpanded(control.ItemModel().IndexOf(quellen)));
  screenshot(control, "tree_expander_after_drag");
}

// A press near the lower edge of a processor's row and a drag downwards: the pointer crosses into
// the next row before it has gone the drag distance, and rests there longer than the hover
// selection waits. The processor pressed is the one dragged, and it stays the selected one.
TEST_F(Dragging, TheProcessorPressedIsTheOneDraggedWhereverThePointerCrossesFirst) {
  TreeNode* negation = node({"Prozessoren", "Test", "Filter", "Negation"});
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  ASSERT_EQ(schwelle->Row(), negation->Row() + 1);
  at(negation);
  const QRect row = control.Tree1()->visualRect(control.ItemModel().IndexOf(negation));
  const QPoint from(row.center().x(), row.bottom() - 1);
  const QPoint next = from + QPoint(0, 3);
  ASSERT_EQ(control.ItemModel().NodeAt(control.Tree1()->indexAt(next)), schwelle);
  ASSERT_LE(3, QApplication::startDragDistance());

  press(treeSurface(), Qt::LeftButton, from);
  move(treeSurface(), next, Qt::LeftButton);
  plat::qt::testing::waitPast(800);
  EXPECT_EQ(model().Selected(), negation);
  move(treeSurface(), from + QPoint(0, QApplication::startDragDistance() + 5), Qt::LeftButton);
  EXPECT_EQ(dragged, (std::vector<std::string>{kNegateId}));
  ASSERT_EQ(board.State().BoxCount(), 1);
  EXPECT_EQ(board.State().box(1).FunID, kNegateId);
  EXPECT_EQ(model().Selected(), negation);
  EXPECT_TRUE(takeEvents().empty());
}

// The same in the list: the item pressed is the one dragged, and a press on empty space below the
// items drags nothing, whichever item was selected before.
TEST_F(Dragging, TheListItemPressedIsTheOneDraggedAndEmptySpaceDragsNothing) {
  control.setView(1);
  QTreeWidget* list = control.ListView1();
  QTreeWidgetItem* first = list->topLevelItem(0);
  QTreeWidgetItem* second = list->topLevelItem(1);
  const QRect row = list->visualItemRect(first);
  const QPoint from(row.center().x(), row.bottom() - 1);
  ASSERT_EQ(list->itemAt(from + QPoint(0, 3)), second);
  ASSERT_LE(3, QApplication::startDragDistance());

  press(listSurface(), Qt::LeftButton, from);
  move(listSurface(), from + QPoint(0, 3), Qt::LeftButton);
  EXPECT_EQ(list->currentItem(), first);
  move(listSurface(), from + QPoint(0, QApplication::startDragDistance() + 5), Qt::LeftButton);
  release(listSurface(), Qt::LeftButton, from + QPoint(0, QApplication::startDragDistance() + 5));
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0], first->data(0, Qt::UserRole).toString().toStdString());

  const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
  const QPoint empty(last.center().x(), last.bottom() + 20);
  ASSERT_EQ(list->itemAt(empty), nullptr);
  press(listSurface(), Qt::LeftButton, empty);
  move(listSurface(), empty + QPoint(0, QApplication::startDragDistance() + 5), Qt::LeftButton);
  release(listSurface(), Qt::LeftButton, empty + QPoint(0, QApplication::startDragDistance() + 5));
  EXPECT_EQ(dragged.size(), 1u);
  EXPECT_EQ(board.State().BoxCount(), 1);
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(Dragging, AToolBoxDraggedToTheBoardAddsNothing) {
  TreeNode* filter = node({"Prozessoren", "Test", "Filter"});
  dragNode(filter, 20);
  ASSERT_EQ(dragged, (std::vector<std::string>{"\\Test\\Filter\\"}));
  EXPECT_EQ(board.State().BoxCount(), 0);
}

TEST_F(Dragging, AProcessorDraggedFromTheListBecomesABox) {
  control.setView(1);
  QTreeWidget* list = control.ListView1();
  const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
  press(listSurface(), Qt::LeftButton, first);
  move(listSurface(), first + QPoint(0, 30), Qt::LeftButton);
  release(listSurface(), Qt::LeftButton, first + QPoint(0, 30));
  ASSERT_EQ(board.State().BoxCount(), 1);
  EXPECT_EQ(board.State().box(1).FunID, kSourceId);
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(control.View(), 1);
}

}  // namespace
}  // namespace tree::test
