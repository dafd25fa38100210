// A workspace or a picture that is gone or that the user may not read, reached from any of the
// ways the workbench opens one: it is said so in the object library's words, and nothing opens.
#include <sys/stat.h>

#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "norvalis/testing/files.h"
#include "norvalis/testing/users.h"
#include "platform/qt/testing/wait.h"
#include "test_support.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"

namespace mainwin::test {
namespace {

using norvalis::testing::writeFile;

class FileRefusal : public MainWindowTest {
 protected:
  FileRefusal() {
    window->resize(1000, 640);
    std::filesystem::create_directories(data / "Projects");
    ::chmod(data.path().c_str(), 0755);
  }

  // A drag of the file entering the main window and dropped there, as the window system delivers it.
  void drop(const std::string& path) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &dropped);
  }
  // The project tree read over the data folder, its projects branch open.
  void readTree() {
    tree::view::nTree& tree = window->zkTree();
    tree.Tree_ini(data.path());
    tree.Model().SetExpanded(tree.Model().ProjectsNode(), true);
    QApplication::processEvents();
  }
  // A click on the node of that name in the projects branch, the events before it taken already
  // (the tree's watch of the folder would take away the node of a file that went).
  void clickInTree(const std::string& name) {
    tree::view::nTree& tree = window->zkTree();
    tree::TreeNode* node = nullptr;
    for (const auto& c : tree.Model().ProjectsNode()->Children)
      if (c->Text == name) node = c.get();
    ASSERT_NE(node, nullptr) << name;
    const QModelIndex index = tree.ItemModel().IndexOf(node);
    tree.Tree1()->scrollTo(index);
    QTest::mouseClick(tree.Tree1()->viewport(), Qt::LeftButton, {}, tree.Tree1()->visualRect(index).center());
  }
};

TEST_F(FileRefusal, AFileThatIsGoneOrMayNotBeReadIsSaidSoWhereverItIsOpenedFrom) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  const std::string list = data / "liste.zkl";
  enum class Trouble { Gone, Locked };
  const struct Case {
    const char* from;
    const char* name;
    Trouble trouble;
    std::function<void(const std::string&)> open;
    std::function<void(const std::string&)> before = {};  // as the user, before the file is locked
  } cases[] = {
      {"the project tree", "Alpha.zkp", Trouble::Gone, [&](const std::string&) { clickInTree("Alpha.zkp"); }},
      {"the project tree", "Alpha.zkp", Trouble::Locked, [&](const std::string&) { clickInTree("Alpha.zkp"); }},
      {"the recently used list", "Alpha.zkp", Trouble::Locked,
       [&](const std::string&) { window->Item("mnuFileMRU0")->trigger(); },
       [&](const std::string& path) { window->NewRecentItem(path); }},
      {"a workspace list", "Alpha.zkp", Trouble::Locked, [&](const std::string&) { window->OpenDocumentFile(list); },
       [&](const std::string& path) { writeFile(list, "[Common]\r\n[Files]\r\n" + path + "\r\n"); }},
      {"a drop", "Alpha.zkp", Trouble::Locked, [&](const std::string& path) { drop(path); }},
      {"a drop", "Bild.bmp", Trouble::Locked, [&](const std::string& path) { drop(path); }},
  };
  for (const Case& c : cases) {
    const std::string path = data / (std::string("Projects/") + c.name);
    SCOPED_TRACE(std::string(c.from) + ", " + path + (c.trouble == Trouble::Gone ? " gone" : " locked"));
    if (std::string(c.name).ends_with(".bmp")) ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    else writeWorkspace(data, std::string("Projects/") + c.name);
    if (c.before) c.before(path);
    readTree();  // the tree lists it, then it goes or is locked
    plat::qt::testing::waitPast(200);  // past the tree's click lock
    messages.boxes.clear();
    if (c.trouble == Trouble::Gone) {
      std::filesystem::remove(path);
      EXPECT_NO_THROW(c.open(path));
    } else {
      ::chmod(path.c_str(), 0);
      const norvalis::testing::FilesAsNobody nobody;
      EXPECT_NO_THROW(c.open(path));
    }
    QApplication::processEvents();
    std::filesystem::remove(path);
    EXPECT_TRUE(window->DocWindows().empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Die Datei \"" + path +
                  (c.trouble == Trouble::Gone ? "\" konnte nicht gefunden werden!"
                                              : "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden."));
  }
}

}  // namespace
}  // namespace mainwin::test
