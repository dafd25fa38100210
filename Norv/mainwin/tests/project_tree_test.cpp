// The project tree in the main window: where it sits, what its events open, the processor drag
// onto the workspace's board, the sample-set editor and the test-set notices.
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTreeView>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Steuflor/zkBar.h"
#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "mainwin/startup.h"
#include "platform/qt/testing/wait.h"
#include "platform/remote_messages.h"
#include "procdb/testing/fake_kernel_port.h"
#include "sampleeditor/set_file.h"
#include "test_support.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;
using norvalis::testing::writeFile;
using tree::TreeNode;

constexpr const char* kMessageWindowCaption = "Norvalis Messages F77BD810-5557-11d3-9B5B-16E619000000";

// A sample-set file with the pictures at these locations.
void writeSet(const std::string& path, const std::vector<std::string>& locations) {
  stich::SampleSetWriter w;
  w.Section("Common");
  w.Key("Classes", 1);
  w.Key("ROIs", 1);
  w.Key("Items", static_cast<int32_t>(locations.size()));
  w.Section("Items");
  for (size_t k = 1; k <= locations.size(); ++k) w.Key(std::to_string(k), locations[k - 1]);
  w.Save(path);
}

void writePicture(const std::string& path, QColor colour) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
}

// The child of the node with this text.
TreeNode* child(const TreeNode* parent, const std::string& text) {
  for (const auto& c : parent->Children)
    if (c->Text == text) return c.get();
  return nullptr;
}

// Keeps the notices between running programs inside the test.
struct PrivateMessageFolder {
  TempDir folder;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path()};
};

// The main window with its tree built over a data folder:
//   Projects/Alpha.zkp             a workspace of "Bild lesen" feeding "Negation"
//   TestSets/Autos.zks             ".\Picture\a.bmp", "\Picture\b.bmp", "Picture\fehlt.bmp"
//   TestSets/Mein Set.zks          "a.bmp"
//   Picture/a.bmp, Picture/b.bmp
class TreeInMainWindow : public MainWindowTest {
 protected:
  TreeInMainWindow() {
    std::filesystem::create_directories(data / "Projects");
    workspace = writeWorkspace(data, "Projects/Alpha.zkp");
    writeSet(data / "TestSets/Autos.zks", {".\\Picture\\a.bmp", "\\Picture\\b.bmp", "Picture\\fehlt.bmp"});
    writeSet(data / "TestSets/Mein Set.zks", {"a.bmp"});
    writePicture(data / "Picture/a.bmp", Qt::darkCyan);
    writePicture(data / "Picture/b.bmp", Qt::darkYellow);
    window->resize(1000, 640);
    tree().Tree_ini(data.path());
    QApplication::processEvents();
  }

  tree::view::nTree& tree() { return window->zkTree(); }
  // The node at a path of texts below the root, its ancestors expanded.
  TreeNode* node(std::initializer_list<const char*> path) {
    TreeNode* n = tree().Model().Root();
    for (const char* t : path) {
      tree().Model().SetExpanded(n, true);
      n = child(n, t);
      if (n == nullptr) return nullptr;
    }
    QApplication::processEvents();
    return n;
  }
  QPoint at(const TreeNode* n) {
    const QModelIndex i = tree().ItemModel().IndexOf(n);
    tree().Tree1()->scrollTo(i);
    return tree().Tree1()->visualRect(i).center();
  }
  void click(const TreeNode* n) {
    plat::qt::testing::waitPast(200);  // past the tree's click lock
    QTest::mouseClick(tree().Tree1()->viewport(), Qt::LeftButton, {}, at(n));
  }
  std::vector<docs::frmDocPic*> pictureWindows() const {
    std::vector<docs::frmDocPic*> out;
    for (docs::DocWindow* w : window->DocWindows())
      if (auto* p = qobject_cast<docs::frmDocPic*>(w)) out.push_back(p);
    return out;
  }

  PrivateMessageFolder messageFolder;
  std::string workspace;
};

TEST_F(TreeInMainWindow, SitsInTheTreeBarAndDropsProcessorsOnTheWorkspacesBoard) {
  EXPECT_EQ(tree().parentWidget(), &window->TreeBar());
  EXPECT_TRUE(tree().isVisible());
  EXPECT_TRUE(window->TreeBar().geometry().contains(tree().mapTo(window->centralWidget(), QPoint(5, 5))));

  // A click on a workspace file opens it.
  click(node({"Projekte", "Alpha.zkp"}));
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), workspace);
  board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
  ASSERT_EQ(board.State().BoxCount(), 2);

  // Dragged out of the tree and dropped on the board, a processor becomes a box there.
  tree().setDragRunner([&board](QDrag& d, Qt::DropActions) {
    QWidget* surface = board.picView();
    const QPoint at(160, 220);
    QDragEnterEvent enter(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(surface, &enter);
    QDragMoveEvent over(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(surface, &over);
    if (!over.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, Qt::CopyAction, d.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(surface, &drop);
    return drop.dropAction();
  });
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  QWidget* surface = tree().Tree1()->viewport();
  QTest::mousePress(surface, Qt::LeftButton, {}, at(schwelle));
  QMouseEvent move(QEvent::MouseMove, at(schwelle) + QPoint(30, 0), surface->mapToGlobal(at(schwelle) + QPoint(30, 0)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &move);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, at(schwelle) + QPoint(30, 0));
  ASSERT_EQ(board.State().BoxCount(), 3);
  EXPECT_EQ(board.State().box(3).FunID, procdb::testing::kThresholdId);
  EXPECT_FALSE(board.Saved());

  // A click on a processor adds it to the same board.
  click(node({"Prozessoren", "Test", "Filter", "Negation"}));
  EXPECT_EQ(board.State().BoxCount(), 4);
  EXPECT_EQ(board.State().box(4).FunID, procdb::testing::kNegateId);

  node({"Stichproben", "Autos", "a.bmp"});
  window->WorkspaceWindow()->parentWidget()->resize(600, 420);
  QApplication::processEvents();
  screenshot(*window, "mainwin_project_tree");

  // The tree's view is kept in the layout store.
  tree().setView(1);
  window->CloseByProgram();
  EXPECT_EQ(settings.Get("Main", "ExplView"), "1");
  EXPECT_NE(settings.Get("Main", "ListView11"), "<none>");
}

TEST_F(TreeInMainWindow, AProcessorChosenWithoutAWorkspaceOpensANewOne) {
  window->zkTree_ProzAdd("99999999-0000-0000-0000-000000000000");
  EXPECT_EQ(window->WorkspaceWindow(), nullptr);

  click(node({"Prozessoren", "Test", "Quellen", "Bild lesen"}));
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project1*");  // changed by the new box
  ASSERT_EQ(window->WorkspaceWindow()->zkBoard1().State().BoxCount(), 1);
  EXPECT_EQ(window->WorkspaceWindow()->zkBoard1().State().box(1).FunID, procdb::testing::kSourceId);

  // A click on the root brings the workspace window forward.
  window->AddDocWindow(new docs::frmDocPic(*window))->show();
  click(tree().Model().Root());
  EXPECT_EQ(window->DocumentArea().currentSubWindow()->widget(), window->WorkspaceWindow());
}

TEST_F(TreeInMainWindow, APictureOfATestSetOpensOrReusesAPictureWindow) {
  click(node({"Stichproben", "Autos", "a.bmp"}));
  ASSERT_EQ(pictureWindows().size(), 1u);
  docs::frmDocPic* first = pictureWindows()[0];
  EXPECT_EQ(first->Caption(), "a.bmp, Autos");
  EXPECT_EQ(first->FileName(), data / "Picture/a.bmp");
  EXPECT_TRUE(tree().Tree1()->hasFocus());

  // Without Shift or Ctrl the active picture window shows the next picture.
  window->zkTree_ShowItem(data / "Picture/b.bmp", "Autos", 0);
  ASSERT_EQ(pictureWindows().size(), 1u);
  EXPECT_EQ(first->Caption(), "b.bmp, Autos");
  // With Ctrl a picture gets a window of its own, unless one shows that very file.
  window->zkTree_ShowItem(data / "Picture/a.bmp", "Mein Set", 2);
  window->zkTree_ShowItem(data / "Picture/b.bmp", "Autos", 1);
  ASSERT_EQ(pictureWindows().size(), 2u);
  EXPECT_EQ(pictureWindows()[1]->Caption(), "a.bmp, Mein Set");
  // With Alt every picture gets a new window; the same caption is numbered.
  window->zkTree_ShowItem(data / "Picture/a.bmp", "Mein Set", 4);
  ASSERT_EQ(pictureWindows().size(), 3u);
  EXPECT_EQ(pictureWindows()[2]->Caption(), "a.bmp, Mein Set (2)");

  // A picture clicked in the tree opens while the base folder of relative paths is the open
  // workspace's and none is open.
  settings.Set("RelPathSave", "1");
  window->zkTree_ShowItem(data / "Picture/b.bmp", "Autos", 4);
  EXPECT_EQ(pictureWindows().size(), 4u);
  EXPECT_TRUE(messages.texts().empty());

  // A picture that is not there is named in a message, and no window changes.
  click(node({"Stichproben", "Autos", "fehlt.bmp"}));
  EXPECT_EQ(pictureWindows().size(), 4u);
  ASSERT_EQ(messages.texts().size(), 1u);
  EXPECT_NE(messages.texts()[0].find("fehlt.bmp"), std::string::npos);
}

// A picture the window cannot show leaves the window as it was: the old picture under its old name.
// The damaged picture is said as File > Open says it, naming the file, whether it is chosen for a
// new window or for the window that shows a picture already.
TEST_F(TreeInMainWindow, AReusedPictureWindowKeepsItsNameWhenTheNextPictureCannotBeShown) {
  writeFile(data / "Picture/kaputt.bmp", std::string("BM") + std::string(60, '\x01'));
  writeSet(data / "TestSets/Kaputt.zks", {"Picture\\kaputt.bmp", "Picture\\a.bmp"});
  tree().Tree_ini(data.path());
  QApplication::processEvents();
  const std::string said = "Die Datei \"" + data / "Picture/kaputt.bmp" + "\" kann nicht als Bild gelesen werden.";

  click(node({"Stichproben", "Kaputt", "kaputt.bmp"}));
  EXPECT_TRUE(pictureWindows().empty());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{said});

  messages.boxes.clear();
  click(node({"Stichproben", "Kaputt", "a.bmp"}));
  ASSERT_EQ(pictureWindows().size(), 1u);
  docs::frmDocPic* shown = pictureWindows()[0];
  ASSERT_EQ(shown->Caption(), "a.bmp, Kaputt");

  click(node({"Stichproben", "Kaputt", "kaputt.bmp"}));
  ASSERT_EQ(pictureWindows().size(), 1u);
  EXPECT_EQ(shown->Caption(), "a.bmp, Kaputt");
  EXPECT_EQ(shown->FileName(), data / "Picture/a.bmp");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{said});
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

TEST_F(TreeInMainWindow, EditingATestSetStartsTheSampleSetEditorWithTheSetFile) {
  // A stand-in for the editor that notes its arguments.
  const std::string editor = program / "samplora";
  writeFile(editor, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
  std::filesystem::permissions(editor, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);

  tree().Model().Select(node({"Stichproben", "Mein Set"}));
  tree().mnuM(tree::kMenuEdit)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(editor + ".args"); }, 5000));
  plat::qt::testing::waitPast(100);
  EXPECT_EQ(readFile(editor + ".args"), "1\n" + (data / "TestSets/Mein Set.zks") + "\n");
  EXPECT_TRUE(messages.texts().empty());

  // The tree's "btnStich" and tool bar 1's "SetEdit" ask for the selected set; without the
  // editor nothing starts.
  std::filesystem::remove(editor);
  tree().Model().Select(node({"Stichproben", "Autos"}));
  tree().ToolButton("btnStich")->trigger();
  QAction* setEdit = window->ToolBar1Button(15);
  ASSERT_EQ(setEdit->objectName(), "SetEdit");
  EXPECT_TRUE(setEdit->isVisible());
  setEdit->trigger();
  ASSERT_EQ(messages.texts().size(), 2u);
  EXPECT_NE(messages.texts()[0].find(editor), std::string::npos);
  EXPECT_EQ(messages.texts()[1], messages.texts()[0]);

  // Tool bar 1's "Delete" deletes what the tree's selected node stands for.
  tree().Model().Select(node({"Projekte", "Alpha.zkp"}));
  messages.answerWith(plat::IDCANCEL);
  window->ToolBar1Button(14)->trigger();
  EXPECT_EQ(messages.texts().back(), "Soll das Projekt \"Alpha.zkp\" gelöscht werden?");

  // Deleted, the workspace leaves the recent-files list: it stayed there, naming a file now gone.
  const std::string alpha = node({"Projekte", "Alpha.zkp"})->Tag;
  window->NewRecentItem(alpha);
  ASSERT_EQ(window->Recent().Entry(0), alpha);
  messages.answerWith(plat::IDOK);
  window->ToolBar1Button(14)->trigger();
  EXPECT_FALSE(std::filesystem::exists(alpha));
  EXPECT_FALSE(window->Recent().Visible(0));
  EXPECT_EQ(window->Recent().Entry(0), std::string());
}

// The whole program: the message window hands the test-set notices to the tree.
TEST(TreeNotices, ATestSetNoticeReloadsTheTreesTestSets) {
  application();
  SettingsScope settings;
  PrivateMessageFolder messageFolder;
  TempDir program, procs;
  writeFile(procs / "TestProcs.so", "");
  procdb::testing::FakeKernelPort databasePort;
  databasePort.AddLibrary(procs / "TestProcs.so", {procdb::testing::smallTestingRecords(), true, {}});
  engine::testing::FakeKernelPort enginePort;
  settings.Set("ProcPath", procs.path());
  settings.Set("NoSplash", "True");
  Environment env;
  env.ProgramFolder = program.path();
  env.LocaleName = "de_DE.UTF-8";  // the language the other tests expect, for the rest of the process
  env.DatabasePort = &databasePort;
  env.EnginePort = &enginePort;
  Workbench workbench;
  ASSERT_TRUE(workbench.Start(env));
  tree::ProjectTree& tree = workbench.Main()->zkTree().Model();
  // The data folder is the program folder; the tree made its two folders there.
  ASSERT_EQ(tree.TestSetsFolder(), program / "TestSets/");
  tree.SetExpanded(tree.TestSetsNode(), true);
  EXPECT_EQ(tree.TestSetsNode()->ChildCount(), 0);
  EXPECT_EQ(tree.ProcessorsNode()->ChildCount(), 1);  // the tool box "Test"

  writeSet(program / "TestSets/Neu.zks", {"n.bmp"});
  EXPECT_EQ(plat::SendMessageToWindows(kMessageWindowCaption, 1086, 0, 0, 1000), 1);
  ASSERT_EQ(tree.TestSetsNode()->ChildCount(), 1);
  EXPECT_EQ(tree.TestSetsNode()->Child(0)->Text, "Neu");

  // The sample-set editor, another program, announces a saved set.
  writeSet(program / "TestSets/Zwei.zks", {"z.bmp"});
  const pid_t editor = ::fork();
  ASSERT_GE(editor, 0);
  if (editor == 0) {
    // The child reaches only the published window, not its copy of the parent's.
    plat::DestroyMessageWindow(workbench.MessageWindow());
    ::_exit(plat::SendMessageToWindows(kMessageWindowCaption, 1087, 0, 0, 5000) == 1 ? 0 : 1);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return tree.TestSetsNode()->ChildCount() == 2; }, 5000));
  int status = -1;
  ASSERT_EQ(::waitpid(editor, &status, 0), editor);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  plat::testing::MessageBoxRecorder messages;
  messages.answerWith(plat::IDNO);
  workbench.Main()->CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
