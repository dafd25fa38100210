// Saving a workspace over a file that is not simply the user's own plain file: a symbolic link,
// another user's file saved by the superuser, a disk that fills up meanwhile. Both forms.
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "board/zkp_file.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
namespace fs = std::filesystem;

class WorkspaceSave : public BoardTest {
 protected:
  WorkspaceSave() {
    place(kSourceId, 30, 30);
    place(kThresholdId, 150, 30);
    connect(1, 1, 2, 1);
  }

  // The bytes a save of the board writes into a plain new file.
  std::string plainSave(int32_t version) {
    const std::string path = dir.file("vergleich/neu.zkp");
    fs::create_directories(dir.file("vergleich"));
    board.FileVersion = version;
    EXPECT_TRUE(SaveWorkspace(board, path));
    std::string bytes = readFile(path);
    fs::remove_all(dir.file("vergleich"));
    return bytes;
  }

  std::vector<std::string> namesBelow(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
};

const struct Form {
  int32_t version;
  const char* name;
} kForms[] = {{ZKP_BIN_20, "binary 2.0"}, {ZKP_ASCII_10, "text 1.0"}};

// The link stays a link and keeps naming the same file, which gets the workspace.
TEST_F(WorkspaceSave, ThroughASymbolicLinkTheFileItNamesGetsTheWorkspace) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string expected = plainSave(form.version);
    writeFile(dir.file("daten/echt.zkp"), "alter Inhalt");
    fs::create_directories(dir.file("links"));
    fs::create_symlink("../daten/echt.zkp", dir.file("links/ws.zkp"));

    board.FileVersion = form.version;
    ASSERT_TRUE(SaveWorkspace(board, dir.file("links/ws.zkp")));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/ws.zkp")));
    EXPECT_EQ(fs::read_symlink(dir.file("links/ws.zkp")), "../daten/echt.zkp");
    EXPECT_EQ(readFile(dir.file("daten/echt.zkp")), expected);
    EXPECT_EQ(board.FileName, dir.file("links/ws.zkp"));
    EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"daten", "daten/echt.zkp", "links", "links/ws.zkp"}));

    Board back = freshBoard();
    EXPECT_EQ(LoadWorkspace(back, dir.file("links/ws.zkp")), LoadOutcome::Loaded);
    EXPECT_EQ(back.BoxCount(), 2);
    EXPECT_EQ(back.ConnCount(), 1);
    fs::remove_all(dir.file("daten"));
    fs::remove_all(dir.file("links"));
  }
}

// A disk that fills up during the save: the file the link names stays byte for byte, the link
// stays a link, nothing is left beside either.
TEST_F(WorkspaceSave, AFullDiskLeavesTheFileBehindALinkAsItWas) {
  const std::string old(200, 'x');
  writeFile(dir.file("daten/echt.zkp"), old);
  fs::create_directories(dir.file("links"));
  fs::create_symlink("../daten/echt.zkp", dir.file("links/ws.zkp"));
  for (int i = 0; i < 40; ++i) place(kThresholdId, 0, 90 * i);
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    board.FileVersion = form.version;
    {
      norvalis::testing::FileSizeLimit full(old.size());
      EXPECT_THROW(SaveWorkspace(board, dir.file("links/ws.zkp")), plat::AutomationError);
    }
    EXPECT_EQ(readFile(dir.file("daten/echt.zkp")), old);
    EXPECT_TRUE(fs::is_symlink(dir.file("links/ws.zkp")));
    EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"daten", "daten/echt.zkp", "links", "links/ws.zkp"}));
  }
}

// The superuser saving a user's workspace leaves it the user's: owner, group and mode stay, so
// that its owner can still open it. The tests run as root, where this holds.
TEST_F(WorkspaceSave, AnotherUsersWorkspaceKeepsItsOwnerAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can save another user's file";
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string expected = plainSave(form.version);
    const std::string path = dir.file("nutzer.zkp");
    writeFile(path, "alter Inhalt");
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    board.FileVersion = form.version;
    ASSERT_TRUE(SaveWorkspace(board, path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile(path), expected);
  }
}

// A workspace whose name is as long as a folder takes: saved anew and saved over, in both forms.
TEST_F(WorkspaceSave, AWorkspaceWithANameOfTheLongestLengthIsSavedOver) {
  const std::string name = std::string(251, 'w') + ".zkp";
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string expected = plainSave(form.version);
    board.FileVersion = form.version;
    ASSERT_TRUE(SaveWorkspace(board, dir.file(name)));
    ASSERT_TRUE(SaveWorkspace(board, dir.file(name)));
    EXPECT_EQ(readFile(dir.file(name)), expected);
    EXPECT_EQ(namesBelow(dir.path()), std::vector<std::string>{name});
    fs::remove(dir.file(name));
  }
}

// A workspace the user may write in a folder that takes no new file, from the superuser neither:
// it is saved in place, in both forms, and the link to it stays.
TEST_F(WorkspaceSave, AWritableWorkspaceInAFolderThatTakesNoNewFileIsSavedInPlace) {
  writeFile(dir.file("gesperrt/ws.zkp"), "alter Inhalt");
  fs::create_symlink("gesperrt/ws.zkp", dir.file("verweis.zkp"));
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string expected = plainSave(form.version);
    norvalis::testing::FolderFlag immutable(dir.file("gesperrt"), FS_IMMUTABLE_FL);
    if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    board.FileVersion = form.version;
    for (const char* path : {"gesperrt/ws.zkp", "verweis.zkp"}) {
      ASSERT_TRUE(SaveWorkspace(board, dir.file(path)));
      EXPECT_EQ(readFile(dir.file("gesperrt/ws.zkp")), expected);
    }
    EXPECT_TRUE(fs::is_symlink(dir.file("verweis.zkp")));
    EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"gesperrt", "gesperrt/ws.zkp", "verweis.zkp"}));
  }
}

}  // namespace
}  // namespace board::test
