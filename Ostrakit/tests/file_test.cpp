// zkFile: path texts, checks, the folder walk, folder clearing and the path functions.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "Ostrakit/zkFile.h"
#include "norvalis/testing/users.h"
#include "norvalis/testing/volumes.h"
#include "platform/replace_file.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

// root/{A.dll, b.dll, x.txt, .hidden.dll, sub1/c.dll, Sub0/d.dll, Sub0/deep/e.dll, .hid/f.dll}
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"A.dll", "b.dll", "x.txt", ".hidden.dll", "sub1/c.dll", "Sub0/d.dll",
                          "Sub0/deep/e.dll", ".hid/f.dll"})
      writeBytes(dir / f, "x");
  }
  // The walk's events as "folder-relative-to-root/name".
  std::vector<std::string> walk(std::string start, std::string_view pattern, int32_t flags,
                                int32_t attributes = 0, int cancelAt = -1) {
    std::vector<std::string> seen;
    zkFile f;
    f.ItemFound = [&](const std::string& path, const std::string& name, bool& cancel) {
      seen.push_back(path.substr(dir.path().size()) + name);
      if (static_cast<int>(seen.size()) == cancelAt) cancel = true;
    };
    f.WalkDirTree(start, pattern, flags, attributes);
    return seen;
  }
  TempDir dir;
};

TEST(PathTexts, SplitPaths) {
  zkFile f;
  EXPECT_EQ(f.GetPath("C:\\data\\a.bmp"), "C:\\data");
  EXPECT_EQ(f.GetPath("/data/x/a.bmp"), "/data/x");
  EXPECT_EQ(f.GetPath("a.bmp"), "");
  EXPECT_EQ(f.GetPath("/a.bmp"), "");
  EXPECT_EQ(f.GetFile("C:\\data\\a.bmp", true), "a");
  EXPECT_EQ(f.GetFile("/data/a.b.bmp"), "a.b.bmp");
  EXPECT_EQ(f.GetExtension("C:\\data\\a.bmp"), "bmp");
  EXPECT_EQ(f.GetExtension("/data.d/readme"), "");
  EXPECT_EQ(f.RemoveExtension("/data.d/a.tar.gz"), "/data.d/a.tar");
  EXPECT_EQ(f.RemoveExtension("/data.d/readme"), "/data.d/readme");
  EXPECT_EQ(f.GetRelPath("/Home/U/pics/a.bmp", "/home/u/"), "pics/a.bmp");
  EXPECT_EQ(f.GetRelPath("/x/a.bmp", "/home/u/"), "/x/a.bmp");
  // Only a path that begins with the folder is below it, and the rest stays as it stands.
  EXPECT_EQ(f.GetRelPath("/mnt/data/a.bmp", "/data/"), "/mnt/data/a.bmp");
  EXPECT_EQ(f.GetRelPath("/data/ a.bmp", "/data/"), " a.bmp");
}

TEST_F(Tree, ZkDirFindsFilesRelativeToABaseFolder) {
  zkFile f;
  EXPECT_EQ(f.zkDir("\\sub1\\c.dll", dir.path()), dir / "sub1/c.dll");
  EXPECT_EQ(f.zkDir("SUB0\\DEEP\\E.DLL", dir.path()), dir / "Sub0/deep/e.dll");
  EXPECT_EQ(f.zkDir("../A.dll", dir / "sub1"), dir / "A.dll");
  EXPECT_EQ(f.zkDir(dir / "b.dll", "/elsewhere"), dir / "b.dll");
  EXPECT_EQ(f.zkDir("missing.dll", dir.path()), "");
  EXPECT_EQ(f.zkDir("sub1", dir.path()), "");  // a folder is no file
  EXPECT_EQ(f.zkDir2("sub1", dir.path(), 16), dir / "sub1");
}

TEST_F(Tree, ChecksWithTheirMessages) {
  zkFile f;
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_TRUE(f.CheckFile(dir / "A.DLL", "T", true));
  EXPECT_FALSE(f.CheckFile(dir / "no.dll", "T", true));
  EXPECT_TRUE(f.CheckPath(dir / "sub1", "T", true));
  EXPECT_FALSE(f.CheckPath("", "T", false));
  EXPECT_TRUE(f.CheckForWrite(dir / "new.dll", "T", true));
  EXPECT_FALSE(f.CheckForWrite(dir / "sub1", "T", true));
  ::chmod((dir / "b.dll").c_str(), 0444);
  EXPECT_FALSE(f.CheckForWrite(dir / "b.dll", "W", true));
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.texts()[0], "Die Datei \"" + (dir / "no.dll") + "\" konnte nicht gefunden werden!");
  EXPECT_EQ(boxes.texts()[1], "\"" + (dir / "sub1") + "\" ist keine Datei.");
  EXPECT_EQ(boxes.texts()[2], "Die Datei \"" + (dir / "b.dll") + "\" ist schreibgeschützt.");
  EXPECT_EQ(boxes.boxes[2].caption, "W");
  EXPECT_EQ(boxes.boxes[2].flags, plat::MB_OK | plat::MB_ICONHAND);
}

// A new file needs a folder that takes new files; a folder that is not there is left to the
// writer, which may make it.
TEST_F(Tree, CheckForWriteOfANewFileLooksAtItsFolder) {
  zkFile f;
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_TRUE(f.CheckForWrite(dir / "sub1/neu.dll", "T", true));
  EXPECT_TRUE(f.CheckForWrite(dir / "weg/neu.dll", "T", true));
  ::chmod((dir / "sub1").c_str(), 0555);
  // The administrator may write into any such folder: for it the check passes, and a write the
  // system refuses all the same is reported by the writer, in WriteFailure's words.
  const bool administrator = ::geteuid() == 0;
  EXPECT_EQ(f.CheckForWrite(dir / "sub1/neu.dll", "T", true), administrator);
  ::chmod((dir / "sub1").c_str(), 0755);
  const std::string refused = "Die Datei \"" + (dir / "sub1/neu.dll") +
                              "\" kann nicht gespeichert werden: In den Ordner \"" + (dir / "sub1") +
                              "\" darf nicht geschrieben werden.";
  if (administrator) {
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(f.WriteFailure(dir / "sub1/neu.dll", EACCES), refused);
  } else {
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{refused});
    EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONHAND);
  }

  // A folder that takes no new file from anyone, the administrator included, whatever its
  // permission bits say.
  boxes.boxes.clear();
  EXPECT_FALSE(f.CheckForWrite("/sys/neu.dll", "T", true));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"/sys/neu.dll\" kann nicht gespeichert werden: In den "
                                                    "Ordner \"/sys\" darf nicht geschrieben werden."});
}

// A file to be read: there, no folder, and readable by this user (tried by opening it), found
// without regard to letter case; otherwise one message names it and says why.
TEST_F(Tree, CheckForReadSaysWhyAFileCannotBeRead) {
  zkFile f;
  writeBytes(dir / "gesperrt.dll", "x");
  ::chmod((dir / "gesperrt.dll").c_str(), 0);
  ::chmod(dir.path().c_str(), 0755);
  const auto asNobody = [&](const std::string& path) {
    return norvalis::testing::asUser([&] { return std::to_string(f.ReadRefusal(path)); });
  };
  const struct {
    std::string file;
    int refusal;
    std::string text;
  } cases[] = {
      {dir / "A.DLL", 0, ""},
      {dir / "fehlt.dll", ENOENT, "Die Datei \"" + (dir / "fehlt.dll") + "\" konnte nicht gefunden werden!"},
      {dir / "b.dll/x", ENOENT, "Die Datei \"" + (dir / "b.dll/x") + "\" konnte nicht gefunden werden!"},
      {dir / "sub1", EISDIR, "\"" + (dir / "sub1") + "\" ist keine Datei."},
      {dir / "gesperrt.dll", EACCES,
       "Die Datei \"" + (dir / "gesperrt.dll") + "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(asNobody(c.file), std::to_string(c.refusal));
    if (c.refusal == 0) continue;
    EXPECT_EQ(f.ReadFailure(c.file, c.refusal), c.text);
    if (c.refusal == EACCES) continue;  // the superuser reads it in this process
    plat::testing::MessageBoxRecorder boxes;
    EXPECT_FALSE(f.CheckForRead(c.file, "T", true));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONHAND);
  }
  EXPECT_TRUE(f.CheckForRead(dir / "a.dll", "T", true));
  EXPECT_EQ(f.ReadFailure(dir / "x.txt", EIO),
            "Die Datei \"" + (dir / "x.txt") + "\" kann nicht geöffnet werden: " + std::strerror(EIO));
  ::chmod((dir / "gesperrt.dll").c_str(), 0644);
}

// The cause of a failed write, from the system's error number of the failure.
TEST(WriteFailure, NamesTheFileAndTheCause) {
  zkFile f;
  // A write into a device that is always full, as a full disk answers.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  errno = 0;
  EXPECT_EQ(::write(full, "x", 1), -1);
  const int cause = errno;
  ::close(full);
  EXPECT_EQ(f.WriteFailure("/d/a.zkp", cause),
            "Die Datei \"/d/a.zkp\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.");
  EXPECT_EQ(f.WriteFailure("a.zkp", ENOENT),
            "Die Datei \"a.zkp\" kann nicht gespeichert werden: Den Ordner \".\" gibt es nicht mehr.");
  EXPECT_EQ(f.WriteFailure("/a.zkp", EROFS),
            "Die Datei \"/a.zkp\" kann nicht gespeichert werden: In den Ordner \"/\" darf nicht geschrieben werden.");
  EXPECT_EQ(f.WriteFailure("/d/a.zkp", EIO),
            "Die Datei \"/d/a.zkp\" kann nicht gespeichert werden: " + std::string(std::strerror(EIO)));
}

// Real failures of a save, each named by its own cause: the folder missing at the end of a link
// (not the link's own folder), a file standing where a folder of the path should be, a limit on
// a file's size, and another user's read-only file in a folder open to all.
TEST(WriteFailure, NamesTheCauseThatStoppedTheSave) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  writeBytes(dir / "datei", "x");
  writeBytes(dir / "fremd.zkp", "alt");
  ASSERT_EQ(::chmod((dir / "fremd.zkp").c_str(), 0444), 0);
  std::filesystem::create_symlink(dir / "fehlt/tiefer/ziel.zkp", dir / "verweis.zkp");
  const std::string saved = "Die Datei \"";
  const struct {
    std::string file;
    bool asUser;
    rlim_t sizeLimit;
    std::string said;
  } cases[] = {
      {dir / "verweis.zkp", false, 0,
       "\" kann nicht gespeichert werden: Den Ordner \"" + (dir / "fehlt") + "\" gibt es nicht mehr."},
      {dir / "datei/neu.zkp", false, 0,
       "\" kann nicht gespeichert werden: \"" + (dir / "datei") + "\" ist kein Ordner."},
      {dir / "gross.zkp", false, 1000,
       "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf."},
      {dir / "fremd.zkp", true, 0, "\" kann nicht gespeichert werden: Sie darf nicht geschrieben werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.asUser && ::geteuid() != 0) continue;  // only the superuser has another user at hand
    const auto save = [&] {
      std::optional<norvalis::testing::FileSizeLimit> limit;
      if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
      const int cause = plat::replaceFile(c.file, std::string(5000, 'n'));
      return zkFile().WriteFailure(c.file, cause);
    };
    EXPECT_EQ(c.asUser ? norvalis::testing::asUser(save) : save(), saved + c.file + c.said);
  }
  EXPECT_EQ(readBytes(dir / "fremd.zkp"), "alt");
}

TEST_F(Tree, PathIsEmptyAndFolderCreation) {
  zkFile f;
  f.zkMkDirMulti(dir / "new/a/b/");
  f.zkMkDirMulti(dir / "NEW/a/c");  // existing levels are found without regard to case
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new/a/b"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new/a/c"));
  EXPECT_FALSE(f.PathIsEmpty(dir / "new/a"));
  EXPECT_TRUE(f.PathIsEmpty(dir / "new/a/b"));
  writeBytes(dir / "new/a/b/.hidden", "x");
  EXPECT_TRUE(f.PathIsEmpty(dir / "new/a/b"));
  EXPECT_FALSE(f.PathIsEmpty(dir / "sub1"));
  EXPECT_EQ(errorOf([&] { f.PathIsEmpty(dir / "nothing"); }).number(), 76);
  EXPECT_EQ(errorOf([&] { f.zkMkDirMulti(dir / "A.dll/x"); }).number(), 75);
}

TEST_F(Tree, WalkReportsMatchesDepthFirstInListingOrder) {
  EXPECT_EQ(walk(dir.path(), "*.dll", dwWalkDirNormal),
            (std::vector<std::string>{"/A.dll", "/b.dll", "/Sub0/d.dll", "/Sub0/deep/e.dll", "/sub1/c.dll"}));
  EXPECT_EQ(walk(dir.path(), "*.DLL", dwWalkCurDirOnly), (std::vector<std::string>{"/A.dll", "/b.dll"}));
  EXPECT_EQ(walk(dir.path(), "*", dwDirectoriesOnly),
            (std::vector<std::string>{"/Sub0", "/sub1", "/Sub0/deep"}));
  EXPECT_EQ(walk(dir.path(), "*.*", dwWalkCurDirOnly, 16),
            (std::vector<std::string>{"/.", "/..", "/A.dll", "/b.dll", "/Sub0", "/sub1", "/x.txt"}));
  EXPECT_EQ(walk(dir.path(), "*.*", dwWalkCurDirOnly, 2).size(), 4u);  // .hidden.dll now too
  EXPECT_EQ(walk(dir.path(), "*.dll", dwWalkDirNormal, 0, 1), (std::vector<std::string>{"/A.dll"}));
  EXPECT_EQ(walk(dir.path(), "*.dll", dwWalkDirNormal, 0, 3).size(), 3u);
  EXPECT_TRUE(walk(dir / "none", "*", dwWalkDirNormal).empty());

  zkFile f;
  std::string start = dir.path();
  f.WalkDirTree(start, "*");
  EXPECT_EQ(start, dir.path() + "/");
}

// A folder of more subfolders than 32,767: every one is walked, the last one too. (On a small
// disk of its own where one can be made: so many folders come and go far faster there.)
TEST(Walk, EntersEverySubfolderOfAFolderOfMany) {
  norvalis::testing::SmallDisk disk(64 << 20);
  TempDir dir;
  const std::string many = (disk.mounted() ? disk.path() : dir.path()) + "/viele";
  ASSERT_EQ(::mkdir(many.c_str(), 0755), 0);
  for (int i = 0; i < 32'768; ++i) ASSERT_EQ(::mkdir((many + "/" + std::to_string(100'000 + i)).c_str(), 0755), 0);
  writeBytes(many + "/132767/letzte.dll", "x");
  std::vector<std::string> seen;
  zkFile f;
  f.ItemFound = [&](const std::string& path, const std::string& name, bool&) { seen.push_back(path + name); };
  std::string start = many;
  f.WalkDirTree(start, "*.dll", dwWalkDirNormal, 0);
  EXPECT_EQ(seen, std::vector<std::string>{many + "/132767/letzte.dll"});
}

TEST_F(Tree, WalkDoesNotLoopThroughLinks) {
  std::filesystem::create_directory_symlink(dir.path(), dir / "Sub0/back");
  std::vector<std::string> seen = walk(dir.path(), "*.dll", dwWalkDirNormal);
  EXPECT_EQ(seen.size(), 5u);
}

// Links inside the walked folder, to a folder and to a file outside it: the walk reports them as
// entries and never enters the linked folder, so clearing the folder deletes the links and leaves
// what they lead to as it was.
TEST_F(Tree, TheWalkDoesNotFollowLinksAndClearingDeletesOnlyTheLinks) {
  TempDir outside;
  for (const char* f : {"fremd.dll", "tief/fremd2.dll"}) writeBytes(outside / f, "x");
  std::filesystem::create_directory_symlink(outside.path(), dir / "Sub0/verweis");
  std::filesystem::create_symlink(outside / "fremd.dll", dir / "datei.dll");
  EXPECT_EQ(walk(dir.path(), "*.dll", dwWalkDirNormal),
            (std::vector<std::string>{"/A.dll", "/b.dll", "/datei.dll", "/Sub0/d.dll", "/Sub0/deep/e.dll",
                                      "/sub1/c.dll"}));
  EXPECT_EQ(walk(dir.path(), "*", dwDirectoriesOnly),
            (std::vector<std::string>{"/Sub0", "/sub1", "/Sub0/deep", "/Sub0/verweis"}));

  zkFile f;
  EXPECT_EQ(f.ClearFolder(dir.path()), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "datei.dll")));
  EXPECT_FALSE(std::filesystem::exists(dir / "Sub0"));
  EXPECT_EQ(readBytes(outside / "fremd.dll"), "x");
  EXPECT_EQ(readBytes(outside / "tief/fremd2.dll"), "x");
}

TEST_F(Tree, ClearFolderDeletesAllButHiddenEntries) {
  zkFile f;
  EXPECT_EQ(f.ClearFolder(dir.path()), 0);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".hid", ".hidden.dll"}));
}

// A read-only folder stops an ordinary user only: the superuser's test clears as one, the rest of
// the tree open to it.
TEST_F(Tree, ClearFolderStopsAtAFailedDeleteUnlessErrorsAreIgnored) {
  namespace fs = std::filesystem;
  fs::permissions(dir.path(), fs::perms::all);
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  fs::permissions(dir / "Sub0", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto clear = [&](bool ignore) {
    return norvalis::testing::asUser([&] { return std::to_string(zkFile().ClearFolder(dir.path(), ignore)); });
  };
  EXPECT_EQ(clear(false), "0");
  EXPECT_FALSE(fs::exists(dir / "A.dll"));
  EXPECT_TRUE(fs::exists(dir / "sub1/c.dll"));  // walked after Sub0/d.dll failed
  EXPECT_EQ(clear(true), "0");
  EXPECT_FALSE(fs::exists(dir / "sub1"));
  EXPECT_TRUE(fs::exists(dir / "Sub0/d.dll"));
  fs::permissions(dir / "Sub0", fs::perms::owner_write, fs::perm_options::add);
}

// A folder that gives up no entry (immutable, which stops the superuser too) fails in both
// walks: the file walk stops at its file, and the folder walk that follows still removes the
// subfolder before it and stops at it, leaving the one after.
TEST_F(Tree, ClearFolderStillRemovesTheSubfoldersBeforeTheFirstThatFails) {
  writeBytes(dir / "sub2/g.dll", "x");
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "errors ignored" : "errors not ignored");
    writeBytes(dir / "Sub0/deep/e.dll", "x");
    norvalis::testing::FolderFlag flag(dir / "sub1", FS_IMMUTABLE_FL);
    if (!flag.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    zkFile f;
    EXPECT_EQ(f.ClearFolder(dir.path(), ignore), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "A.dll"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Sub0"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub1/c.dll"));
    EXPECT_EQ(std::filesystem::exists(dir / "sub2"), !ignore);
  }
}

TEST(ClearFolder, RefusesAnEmptyNameAndTheRoot) {
  zkFile f;
  for (const char* folder : {"", "/", "\\", "/tmp/.."})
    EXPECT_EQ(errorOf([&] { f.ClearFolder(folder); }).number(), 5) << folder;
}

TEST_F(Tree, FilesAndFolders) {
  zkFile f;
  EXPECT_EQ(f.GetLongFilename(dir / "sub0/DEEP/"), dir / "Sub0/deep/");
  EXPECT_EQ(f.GetLongFilename(dir / "sub0/none"), "");
  EXPECT_EQ(f.GetShortFileName(dir / "a.dll"), dir / "A.dll");
  EXPECT_TRUE(f.DelFile(dir / "x.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
  EXPECT_EQ(errorOf([&] { f.DelFile(dir / "x.txt"); }).number(), 53);
  f.zkKill(dir / "x.txt");
  f.zkKill("");
}

TEST_F(Tree, RecycleMovesIntoTheTrash) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  zkFile f;
  EXPECT_TRUE(f.zkMoveToRecycle(dir / "A.dll"));
  EXPECT_TRUE(f.zkMoveToRecycle(dir / "Sub0/d.dll"));
  writeBytes(dir / "A.dll", "again");
  EXPECT_TRUE(f.zkMoveToRecycle(dir / "A.dll"));
  EXPECT_FALSE(std::filesystem::exists(dir / "A.dll"));
  EXPECT_EQ(readBytes(dir / "data/Trash/files/A.dll.2"), "again");
  EXPECT_NE(readBytes(dir / "data/Trash/info/A.dll.trashinfo").find("Path=" + (dir / "A.dll")),
            std::string::npos);
  EXPECT_FALSE(f.zkMoveToRecycle(""));
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_FALSE(f.zkMoveToRecycle(dir / "gone", true));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"2"}));
  if (old != nullptr)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST(PathFunctions, TakePathsOfUpTo259Characters) {
  zkFile f;
  const std::string fits = "/" + std::string(258, 'a');
  EXPECT_EQ(f.zkPathRemoveBackslash(fits + ""), fits);
  const std::string longer = fits + "b";
  EXPECT_EQ(errorOf([&] { f.zkPathRemoveBackslash(longer); }).number(), 5);
  EXPECT_EQ(errorOf([&] { f.zkPathCombine("/x", longer); }).number(), 5);
  std::string variable = longer;
  EXPECT_EQ(errorOf([&] { f.zkPathStripToRoot(variable); }).number(), 5);
  EXPECT_EQ(variable, longer);
}

TEST(PathFunctions, WorkOnPathTexts) {
  zkFile f;
  using Fn = std::function<std::string(std::string_view)>;
  struct Case {
    const char* what;
    Fn fn;
    const char* in;
    const char* out;
  } cases[] = {
      {"AddBackslash", [&](auto p) { return f.zkPathAddBackslash(p); }, "/a/b", "/a/b/"},
      {"AddBackslash", [&](auto p) { return f.zkPathAddBackslash(p); }, "C:\\a\\", "C:\\a\\"},
      {"RemoveBackslash", [&](auto p) { return f.zkPathRemoveBackslash(p); }, "/a/b/", "/a/b"},
      {"RemoveBackslash", [&](auto p) { return f.zkPathRemoveBackslash(p); }, "/", "/"},
      {"Canonicalize", [&](auto p) { return f.zkPathCanonicalize(p); }, "/a/./b/../c", "/a/c"},
      {"Canonicalize", [&](auto p) { return f.zkPathCanonicalize(p); }, "C:\\a\\..\\..\\x", "C:/x"},
      {"FindExtension", [&](auto p) { return f.zkPathFindExtension(p); }, "/a.d/f.txt", ".txt"},
      {"FindExtension", [&](auto p) { return f.zkPathFindExtension(p); }, "/a.d/f", ""},
      {"FindFileName", [&](auto p) { return f.zkPathFindFileName(p); }, "C:\\a\\f.txt", "f.txt"},
      {"FindNextComponent", [&](auto p) { return f.zkPathFindNextComponent(p); }, "a/b/c", "b/c"},
      {"GetArgs", [&](auto p) { return f.zkPathGetArgs(p); }, "\"a b\" -x 1", "-x 1"},
      {"RemoveArgs", [&](auto p) { return f.zkPathRemoveArgs(p); }, "\"a b\" -x 1", "\"a b\""},
      {"RemoveBlanks", [&](auto p) { return f.zkPathRemoveBlanks(p); }, "  a b ", "a b"},
      {"RemoveExtension", [&](auto p) { return f.zkPathRemoveExtension(p); }, "/x/f.txt", "/x/f"},
      {"RemoveFileSpec", [&](auto p) { return f.zkPathRemoveFileSpec(p); }, "/x/f.txt", "/x"},
      {"RemoveFileSpec", [&](auto p) { return f.zkPathRemoveFileSpec(p); }, "/f.txt", "/"},
      {"QuoteSpaces", [&](auto p) { return f.zkPathQuoteSpaces(p); }, "a b", "\"a b\""},
      {"UnquoteSpaces", [&](auto p) { return f.zkPathUnquoteSpaces(p); }, "\"a b\"", "a b"},
      {"SkipRoot", [&](auto p) { return f.zkPathSkipRoot(p); }, "\\\\srv\\share\\x", "x"},
      {"StripPath", [&](auto p) { return f.zkPathStripPath(p); }, "/a/b", "b"},
      {"RenameExtension", [&](auto p) { return f.zkPathRenameExtension(p, "bak"); }, "/a/f.txt", "/a/f.bak"},
      {"Append", [&](auto p) { return f.zkPathAppend(p, "\\c\\..\\d"); }, "/a/b", "/a/b/d"},
      {"Combine", [&](auto p) { return f.zkPathCombine(p, "../x.txt"); }, "/app/bin", "/app/x.txt"},
      {"Combine", [&](auto p) { return f.zkPathCombine(p, "/abs/x"); }, "/app", "/abs/x"},
      {"CommonPrefix", [&](auto p) { return f.zkPathCommonPrefix(p, "/A/b/d"); }, "/a/B/c", "/a/B"},
      {"RelativePathTo", [&](auto p) { return f.zkPathRelativePathTo(p, "/a/c/d"); }, "/a/b/f.txt", "../c/d"},
      {"RelativePathTo", [&](auto p) { return f.zkPathRelativePathTo(p, "/a/b/x", 16, 0); }, "/a/b", "./x"},
      {"RelativePathTo", [&](auto p) { return f.zkPathRelativePathTo(p, "/a/b/x", 0, 0); }, "/a/b/", "./x"},
      {"CompactPathEx", [&](auto p) { return f.zkPathCompactPathEx(p, 16); }, "C:\\long\\folder\\file.txt", "C:\\...\\file.txt"},
      {"CompactPathEx", [&](auto p) { return f.zkPathCompactPathEx(p, 15); }, "C:\\long\\folder\\file.txt", "...\\file.txt"},
      {"CompactPathEx", [&](auto p) { return f.zkPathCompactPathEx(p, 8, zkPS_SLASH); }, "/a/b/file.txt", "file..."},
      {"CompactPathEx", [&](auto p) { return f.zkPathCompactPathEx(p, 30); }, "C:\\short\\file.txt", "C:\\short\\file.txt"},
      {"CompactPath", [&](auto p) { return f.zkPathCompactPath(0, p, 400); }, "/fits/a.txt", "/fits/a.txt"},
      {"BuildRoot", [&](auto) { return f.zkPathBuildRoot(2); }, "", "C:\\"},
  };
  for (const Case& k : cases) EXPECT_EQ(k.fn(k.in), k.out) << k.what << " " << k.in;

  struct Truth {
    const char* what;
    bool value;
  } truths[] = {
      {"IsRelative a/b", f.zkPathIsRelative("a/b")},
      {"!IsRelative /a", !f.zkPathIsRelative("/a")},
      {"IsRoot /", f.zkPathIsRoot("/")},
      {"IsRoot C:\\", f.zkPathIsRoot("C:\\")},
      {"!IsRoot /a", !f.zkPathIsRoot("/a")},
      {"IsUNC", f.zkPathIsUNC("\\\\srv\\share")},
      {"IsURL", f.zkPathIsURL("http://x")},
      {"!IsURL", !f.zkPathIsURL("C:\\x")},
      {"IsFileSpec", f.zkPathIsFileSpec("a.txt")},
      {"IsPrefix", f.zkPathIsPrefix("/A/b", "/a/b/c")},
      {"!IsPrefix", !f.zkPathIsPrefix("/a/bc", "/a/b/c")},
      {"IsSameRoot", f.zkPathIsSameRoot("c:\\a", "C:/b")},
      {"MatchSpec", f.zkPathMatchSpec("Bild.BMP", "*.jpg; *.bmp")},
      {"!MatchSpec", !f.zkPathMatchSpec("Bild.png", "*.jpg;*.bmp")},
      {"DriveNumber", f.zkPathGetDriveNumber("c:\\x") == 2 && f.zkPathGetDriveNumber("/x") == -1},
  };
  for (const Truth& t : truths) EXPECT_TRUE(t.value) << t.what;

  std::string ext = "txt";
  EXPECT_EQ(f.zkPathAddExtension("/a/f", ext), "/a/f.txt");
  EXPECT_EQ(ext, ".txt");
  EXPECT_EQ(f.zkPathAddExtension("/a/f.bmp", ext), "/a/f.bmp");
  std::string icon = "shell.dll,12";
  EXPECT_EQ(f.zkPathParseIconLocation(icon), 12);
  EXPECT_EQ(icon, "shell.dll");
  // The index is read as the shell reads it, digits up to the first other character, kept to
  // 32 bits: any text gives a defined number.
  for (const auto& [text, index] : std::initializer_list<std::pair<const char*, int32_t>>{
           {"a.dll, -3", -3}, {"a.dll,1e20", 1}, {"a.dll,+7x", 7}, {"a.dll,x", 0}, {"a,b.dll,4294967299", 3}}) {
    std::string location = text;
    EXPECT_EQ(f.zkPathParseIconLocation(location), index) << text;
  }
  std::string root = "C:\\a\\b";
  EXPECT_TRUE(f.zkPathStripToRoot(root));
  EXPECT_EQ(root, "C:\\");
  std::string pretty = "C:\\DATA\\A.BMP";
  EXPECT_EQ(f.zkPathMakePretty(pretty), "c:\\data\\a.bmp");
  auto e = errorOf([&] { f.zkPathIsSystemFolder("/", 0); });
  EXPECT_EQ(e.number(), 10001);
  EXPECT_EQ(e.description(), "Function not supported");
}

}  // namespace
