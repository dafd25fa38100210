#pragma once
// Fixtures of the control tests: an nTree shown offscreen over the data folder, its signals
// recorded as texts, and mouse and key drivers for its tree view and list view.
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "procdb/descriptions.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"
#include "tree_support.h"

namespace tree::test {

using view::nTree;

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() : control((application(), nullptr), programFolder.path()) {
    // A press that a test before left without its release would make every move a drag.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    catalogue = procdb::testing::smallTestingCatalogue();
    control.setProcessorDatabase(catalogue, toolBoxesOf(*catalogue));
    control.Tree_ini(data.path());
    control.resize(260, 420);
    control.show();
    QApplication::processEvents();
    QObject::connect(&control, &nTree::ShowItem, [this](const QString& f, const QString& s, int16_t shift) {
      events.push_back("ShowItem " + f.toStdString() + " | " + s.toStdString() + " | " + std::to_string(shift));
    });
    QObject::connect(&control, &nTree::ProzAdd, [this](const QString& f) { events.push_back("ProzAdd " + f.toStdString()); });
    QObject::connect(&control, &nTree::LoadProject,
                     [this](const QString& f) { events.push_back("LoadProject " + f.toStdString()); });
    QObject::connect(&control, &nTree::ShowWorkspace,
                     [this](const QString& f) { events.push_back("ShowWorkspace " + f.toStdString()); });
    QObject::connect(&control, &nTree::ToolBarButton,
                     [this](const QString& f) { events.push_back("ToolBarButton " + f.toStdString()); });
    QObject::connect(&control, &nTree::EditTestSet,
                     [this](const QString& f) { events.push_back("EditTestSet " + f.toStdString()); });
    QObject::connect(&control, &nTree::ProcessorInfoRequested,
                     [this](std::shared_ptr<procdb::zkProcessor> p) {
                       events.push_back("Info " + (p ? p->Caption : std::string("(none)")));
                     });
  }

  ProjectTree& model() { return control.Model(); }
  QWidget* treeSurface() { return control.Tree1()->viewport(); }
  QWidget* listSurface() { return control.ListView1()->viewport(); }
  QPoint at(const TreeNode* node) {
    const QModelIndex i = control.ItemModel().IndexOf(node);
    control.Tree1()->scrollTo(i);
    return control.Tree1()->visualRect(i).center();
  }
  // The node at a path of texts below the root ("Prozessoren", "Test", "Filter").
  TreeNode* node(std::initializer_list<const char*> path) {
    TreeNode* n = model().Root();
    for (const char* t : path) {
      model().SetExpanded(n, true);
      n = child(n, t);
      if (n == nullptr) return nullptr;
    }
    QApplication::processEvents();
    return n;
  }

  void press(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(w, b, m, p);
  }
  void release(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    QTest::mouseRelease(w, b, m, p);
  }
  void move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, {});
    QApplication::sendEvent(w, &e);
  }
  void click(const TreeNode* n, Qt::KeyboardModifiers m = {}) {
    press(treeSurface(), Qt::LeftButton, at(n), m);
    release(treeSurface(), Qt::LeftButton, at(n), m);
  }
  // Runs `act` on the next popup menu, then closes it.
  void whenMenu(std::function<void(QMenu*)> act) {
    QTimer::singleShot(0, [act] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      act(menu);
      menu->close();
    });
  }
  // The captions of the menu's visible entries.
  static std::vector<std::string> visibleEntries(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) out.push_back(a->text().toStdString());
    return out;
  }
  std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

  PrivateMessageFolder messageFolder;
  TempDir programFolder;
  DataFolder data;
  plat::testing::MessageBoxRecorder messages;
  std::shared_ptr<procdb::zkProcessors> catalogue;
  nTree control;
  std::vector<std::string> events;
};

}  // namespace tree::test
