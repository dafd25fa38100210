// Saving a workspace over a file that is not simply the user's own plain file: a symbolic link,
// another user's file saved by the superuser, a disk that fills up meanwhile. Both forms.
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "board/zkp_file.h"
#include "norvalis/testing/volumes.h"
#include "platform/replace_file.h"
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

// A disk that fills while a workspace in a folder that lets no file be replaced is saved in
// place, in both forms, directly and through a link: the save fails, the file stays byte for
// byte, and the next save with room writes it. On a disk that takes the room ahead and on one
// whose old bytes are put back.
TEST_F(WorkspaceSave, AFullDiskLeavesAWorkspaceInALockedFolderAsItWas) {
  for (int i = 0; i < 40; ++i) place(kThresholdId, 0, 90 * i);
  const auto check = [&](const auto& disk, const auto& fill, const auto& unfill) {
    const std::string old = std::string(3000, 'x') + "Ende";
    writeFile(disk.file("gesperrt/ws.zkp"), old);
    fs::create_symlink("gesperrt/ws.zkp", disk.file("verweis.zkp"));
    norvalis::testing::FolderFlag immutable(disk.file("gesperrt"), FS_IMMUTABLE_FL);
    if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    for (const Form& form : kForms)
      for (const char* written : {"gesperrt/ws.zkp", "verweis.zkp"}) {
        SCOPED_TRACE(::testing::Message() << form.name << ", " << written);
        board.FileVersion = form.version;
        fill();
        EXPECT_THROW(SaveWorkspace(board, disk.file(written)), plat::AutomationError);
        EXPECT_EQ(readFile(disk.file("gesperrt/ws.zkp")), old);
        unfill();
        ASSERT_TRUE(SaveWorkspace(board, disk.file(written)));
        Board back = freshBoard();
        EXPECT_EQ(LoadWorkspace(back, disk.file("gesperrt/ws.zkp")), LoadOutcome::Loaded);
        EXPECT_EQ(back.BoxCount(), board.BoxCount());
        ASSERT_EQ(plat::replaceFile(disk.file("gesperrt/ws.zkp"), old), 0);
        EXPECT_TRUE(fs::is_symlink(disk.file("verweis.zkp")));
        EXPECT_EQ(namesBelow(disk.file("gesperrt")), std::vector<std::string>{"ws.zkp"});
      }
  };
  {
    SCOPED_TRACE("a disk that takes the room ahead");
    norvalis::testing::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    check(disk, [&] { disk.fill(); }, [&] { disk.unfill(); });
  }
  {
    SCOPED_TRACE("a disk that takes no room ahead");
    norvalis::testing::Ext2Disk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    check(disk, [&] { disk.fill(); }, [&] { disk.unfill(); });
  }
}

// A new workspace in an append-only folder, whose names can never be removed again: a save on a
// full disk leaves no file, in both forms; with room it is saved whole.
TEST_F(WorkspaceSave, ANewWorkspaceInAnAppendOnlyFolderIsLeftNowhereByAFailedSave) {
  for (int i = 0; i < 40; ++i) place(kThresholdId, 0, 90 * i);
  norvalis::testing::SmallDisk disk(256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  fs::create_directories(disk.file("ordner"));
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string expected = plainSave(form.version);
    const std::string path = disk.file(std::string("ordner/") + form.name + ".zkp");
    norvalis::testing::FolderFlag appendOnly(disk.file("ordner"), FS_APPEND_FL);
    if (!appendOnly.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    board.FileVersion = form.version;
    disk.fill();
    EXPECT_THROW(SaveWorkspace(board, path), plat::AutomationError);
    EXPECT_FALSE(fs::exists(path));
    disk.unfill();
    ASSERT_TRUE(SaveWorkspace(board, path));
    EXPECT_EQ(readFile(path), expected);
  }
  EXPECT_EQ(namesBelow(disk.file("ordner")), (std::vector<std::string>{"binary 2.0.zkp", "text 1.0.zkp"}));
}

// A volume that keeps no modes (a FAT volume): a workspace on it is saved over. The text form
// only: the binary form patches bytes it wrote earlier, which the FAT volume of the tests
// (fusefat) loses within a file's last cluster whatever writes them.
TEST_F(WorkspaceSave, AWorkspaceOnAVolumeThatKeepsNoModesIsSavedOver) {
  norvalis::testing::FatVolume fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  const std::string expected = plainSave(ZKP_ASCII_10);
  writeFile(fat.file("ws.zkp"), "alter Inhalt");
  board.FileVersion = ZKP_ASCII_10;
  ASSERT_TRUE(SaveWorkspace(board, fat.file("ws.zkp")));
  EXPECT_EQ(readFile(fat.file("ws.zkp")), expected);
  EXPECT_EQ(namesBelow(fat.path()), std::vector<std::string>{"ws.zkp"});
}

}  // namespace
}  // namespace board::test
