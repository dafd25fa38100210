// The user's input in the tree view and the list view: presses, clicks, keys, the hover
// selection, and the start of a processor drag.
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QTreeView>
#include <cstdlib>

#include "platform/paths.h"
#include "proc_list.h"
#include "tree/view/images.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"

namespace tree::view {

namespace {

// The button as the system numbers it: 1 left, 2 right, 4 middle.
int16_t buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// The shift state as the system numbers it: 1 Shift, 2 Ctrl, 4 Alt, summed.
int16_t shiftCode(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                              (m & Qt::AltModifier ? 4 : 0));
}

}  // namespace

bool nTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == treeView_->viewport()) return treeMouse(event);
  if (watched == treeView_) return treeKey(event);
  if (watched == listView_->viewport()) return listMouse(event);
  if (watched == listView_) return listKey(event);
  return false;
}

bool nTree::beyondDragDistance(QPoint at) const {
  const int distance = QApplication::startDragDistance();
  return std::abs(at.x() - static_cast<int>(m_DownX)) > distance ||
         std::abs(at.y() - static_cast<int>(m_DownY)) > distance;
}

void nTree::EndDrag() {
  m_DragArmed = false;
  m_DownButton = 0;
  unsetCursor();
  m_DragNode = QPersistentModelIndex();
}

void nTree::startDrag(QWidget* source, const QString& text) {
  pressedNode_ = QPersistentModelIndex();
  auto* data = new QMimeData;
  data->setText(text);
  QDrag drag(source);
  drag.setMimeData(data);
  drag.setPixmap(TreeImage(kImgProcessor).pixmap(16, 16));
  if (dragRunner_)
    dragRunner_(drag, Qt::CopyAction);
  else
    drag.exec(Qt::CopyAction);
  // The drag took the button's release, and the view still takes the button for held (its
  // drag-select state), so that its next press, on an expander too, would only end that state.
  // It is told of the release, away from every item.
  if (auto* view = qobject_cast<QAbstractItemView*>(source)) {
    const QPointF nowhere(-1, -1);
    QMouseEvent release(QEvent::MouseButtonRelease, nowhere, view->viewport()->mapToGlobal(nowhere),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
  }
  EndDrag();
}

// --- tree view ---------------------------------------------------------------------------------

bool nTree::treeMouse(QEvent* event) {
  // A pointer that leaves the tree rests on none of its nodes.
  if (event->type() == QEvent::Leave) {
    endHover();
    return false;
  }
  // The second press of two in quick succession comes as a double click: it is a press like any
  // other, so that no click is lost (a click within the lock after a handled one still is).
  const auto type = event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* e = static_cast<QMouseEvent*>(event);
  const QPoint at = e->position().toPoint();
  const QModelIndex index = treeView_->indexAt(at);
  const bool onItem = index.isValid() && at.x() >= treeView_->visualRect(index).left();
  bool handled = false;

  if (type == QEvent::MouseButtonPress) {
    trapped("Tree1_MouseDown", [&] {
      m_DownButton = buttonCode(e->button());
      m_LastShift = shiftCode(e->modifiers());
      const QPoint inControl = treeView_->viewport()->mapTo(this, at);
      m_DownX = static_cast<float>(inControl.x());
      m_DownY = static_cast<float>(inControl.y());
      pressedNode_ = QPersistentModelIndex();
      TreeNode* node = itemModel_->NodeAt(index);
      if (node == nullptr) return;
      if (e->button() == Qt::RightButton) {
        treeView_->setCurrentIndex(index);
        ShowContextMenu(index);
        handled = true;
      } else if (e->button() == Qt::LeftButton) {
        if (onItem) pressedNode_ = index;
        if (tree_.Root() && node->Text == tree_.Root()->Text) return;
        if (tree_.BranchNode(node) == tree_.ProcessorsNode() && node->Parent != tree_.Root()) {
          m_DragNode = index;
          treeView_->setCurrentIndex(index);
        }
      }
    });
  } else if (type == QEvent::MouseMove) {
    if (m_DragNode.isValid() && !m_DragArmed && beyondDragDistance(treeView_->viewport()->mapTo(this, at))) {
      trapped("Tree1_OLEStartDrag", [&] {
        // The node pressed is the one dragged (it is the selected one, kept so below).
        const TreeNode* pressed = itemModel_->NodeAt(m_DragNode);
        if (pressed != nullptr) startDrag(treeView_, QString::fromStdString(pressed->Tag));
      });
      // The move that started the drag belongs to the drag: the view, told of its end, does not
      // see it as a move with the button held.
      return true;
    }
    TreeNode* node = itemModel_->NodeAt(index);
    if (node == nullptr) {
      endHover();
      treeView_->unsetCursor();
      unsetCursor();
    } else {
      const TreeNode* hover = itemModel_->NodeAt(m_HoverNode);
      if (hover == nullptr || !plat::iequals(hover->FullPath(), node->FullPath())) {
        m_HoverNode = index;
        itemModel_->SetHoverMark(QModelIndex());
        tmrHoverSelect.start();
      }
    }
    // While a processor's press may still become a drag, the selection stays on it: the view does
    // not select the rows the held button crosses.
    if (m_DragNode.isValid() && (e->buttons() & Qt::LeftButton)) return true;
  } else {
    trapped("Tree1_MouseUp", [&] {
      if (e->button() == Qt::LeftButton && pressedNode_.isValid() && onItem && index == pressedNode_)
        NodeClick(index);
      pressedNode_ = QPersistentModelIndex();
      EndDrag();
      m_DownButton = 0;
    });
  }
  return handled;
}

void nTree::NodeClick(const QModelIndex& index) {
  if (m_DownButton > 1 || m_ClickLock || m_DragArmed) return;
  TreeNode* node = itemModel_->NodeAt(index);
  if (node == nullptr) return;
  m_ClickLock = true;
  tmrArrowKey.start();
  raise(tree_.NodeClick(node, m_LastShift));
  EndDrag();
}

void nTree::tmrHoverSelect_Timer() {
  tmrHoverSelect.stop();
  // Not while a press on a processor may still become its drag.
  if (m_DragNode.isValid()) return;
  // The node rested on is marked, not selected: the commands (Delete, the sample-set editor, the
  // menu entries) act on the node the user chose by a click or a key.
  if (m_HoverNode.isValid()) itemModel_->SetHoverMark(m_HoverNode);
}

void nTree::endHover() {
  m_HoverNode = QPersistentModelIndex();
  tmrHoverSelect.stop();
  itemModel_->SetHoverMark(QModelIndex());
}

bool nTree::treeKey(QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) m_ClickLock = false;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  bool handled = false;
  trapped("Tree1_KeyDown", [&] {
    m_ClickLock = false;
    m_LastShift = shiftCode(e->modifiers());
    switch (e->key()) {
      case Qt::Key_Menu: handled = true; break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        NodeClick(treeView_->currentIndex());
        handled = true;
        break;
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_Right:
      case Qt::Key_Down: m_ClickLock = true; break;
      case Qt::Key_Delete:
        tree_.Del_Node();
        handled = true;
        break;
      case Qt::Key_Escape: EndDrag(); break;
      default: break;
    }
    treeView_->setFocus();
  });
  return handled;
}

// --- list view ---------------------------------------------------------------------------------

bool nTree::listMouse(QEvent* event) {
  // The second press of two in quick succession comes as a double click: it is a press like any
  // other, so that no click is lost (a click within the lock after a handled one still is).
  const auto type = event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* e = static_cast<QMouseEvent*>(event);
  const QPoint at = e->position().toPoint();
  bool handled = false;
  if (type == QEvent::MouseButtonPress) {
    trapped("ListView1_MouseDown", [&] {
      m_DownButton = buttonCode(e->button());
      m_LastShift = shiftCode(e->modifiers());
      const QPoint inControl = listView_->viewport()->mapTo(this, at);
      m_DownX = static_cast<float>(inControl.x());
      m_DownY = static_cast<float>(inControl.y());
      if (e->button() == Qt::LeftButton) {
        m_DragArmed = true;
        pressedListKey_ = ProcListView::Key(listView_->itemAt(at));
      } else if (e->button() == Qt::RightButton) {
        handled = true;
        QTreeWidgetItem* item = listView_->itemAt(at);
        if (item == nullptr) return;
        listView_->setCurrentItem(item);
        showMenu((1u << kMenuAdd) | (1u << kMenuInfo));
      }
    });
  } else if (type == QEvent::MouseMove) {
    if (m_DragArmed && beyondDragDistance(listView_->viewport()->mapTo(this, at))) {
      trapped("ListView1_OLEStartDrag", [&] {
        // The item pressed is the one dragged; a press on empty space drags nothing.
        if (!pressedListKey_.isEmpty()) startDrag(listView_, pressedListKey_);
        else EndDrag();
      });
      handled = true;
    } else if (m_DragArmed && (e->buttons() & Qt::LeftButton)) {
      // Until then the selection stays on the item pressed: the view does not select the rows the
      // held button crosses.
      handled = true;
    }
  } else {
    trapped("ListView1_MouseUp", [&] {
      const int16_t noted = m_DownButton;
      EndDrag();
      if (e->button() != Qt::LeftButton || noted != 1) return;
      if (QTreeWidgetItem* item = listView_->itemAt(at)) Q_EMIT ProzAdd(ProcListView::Key(item));
    });
  }
  return handled;
}

bool nTree::listKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  if (!e->text().isEmpty()) trapped("ListView1_KeyPress", [&] { EndDrag(); });
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Delete;
}

}  // namespace tree::view
