#include "platform/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <errno.h>
#include <functional>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "norvalis/testing/child.h"
#include "norvalis/testing/users.h"
#include "norvalis/testing/volumes.h"
#include "platform/paths.h"
#include "platform_testing.h"

namespace {

namespace fs = std::filesystem;
using plat::FileReplacement;
using plat::replaceFile;
using plat_testing::readFile;
using plat_testing::TempDir;
using plat_testing::writeFile;

// Every name below `folder`, relative to it, sorted: what a save leaves behind.
std::vector<std::string> namesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().lexically_relative(folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(ReplaceFile, ANewFileGetsTheContentAndTheModeOfAnyNewFile) {
  TempDir dir;
  ASSERT_EQ(replaceFile(dir / "neu.txt", "Inhalt"), 0);
  EXPECT_EQ(readFile(dir / "neu.txt"), "Inhalt");
  const int fd = ::open((dir / "vergleich").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(statOf(dir / "neu.txt").st_mode, statOf(dir / "vergleich").st_mode);
  EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"neu.txt", "vergleich"}));
}

TEST(ReplaceFile, AnExistingFileKeepsItsMode) {
  for (const mode_t mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    writeFile(dir / "alt.txt", "alter Inhalt, länger als der neue");
    ASSERT_EQ(::chmod((dir / "alt.txt").c_str(), mode), 0);
    ASSERT_EQ(replaceFile(dir / "alt.txt", "neu"), 0);
    EXPECT_EQ(readFile(dir / "alt.txt"), "neu");
    EXPECT_EQ(statOf(dir / "alt.txt").st_mode & 07777, mode);
    EXPECT_EQ(namesBelow(dir.path()), std::vector<std::string>{"alt.txt"});
  }
}

// The file a link names gets the new content; the link stays a link, also through a chain of
// relative and absolute links, and a link that names no file yet makes that file.
TEST(ReplaceFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  writeFile(dir / "daten/echt.zkp", "alt");
  fs::create_directories(dir / "links/tiefer");
  fs::create_symlink("../daten/echt.zkp", dir / "links/relativ.zkp");
  fs::create_symlink(dir / "links/relativ.zkp", dir / "links/tiefer/absolut.zkp");
  fs::create_symlink("../../daten/neu.zkp", dir / "links/tiefer/ins-leere.zkp");
  struct Case {
    const char* written;
    const char* target;
  } cases[] = {
      {"links/relativ.zkp", "daten/echt.zkp"},
      {"links/tiefer/absolut.zkp", "daten/echt.zkp"},
      {"links/tiefer/ins-leere.zkp", "daten/neu.zkp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string content = std::string("über ") + c.written;
    FileReplacement file(dir / c.written);
    EXPECT_EQ(file.target().rfind(dir.path(), 0), 0u);
    EXPECT_EQ(fs::canonical(fs::path(file.target()).parent_path()), fs::canonical(dir / "daten"));
    EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), fs::path(file.target()).parent_path())
        << "the temporary file lies beside the file it replaces";
    ASSERT_TRUE(file.write(content));
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(readFile(dir / c.target), content);
    EXPECT_TRUE(fs::is_symlink(dir / c.written));
  }
  EXPECT_EQ(fs::read_symlink(dir / "links/relativ.zkp"), "../daten/echt.zkp");
  EXPECT_EQ(namesBelow(dir.path()),
            (std::vector<std::string>{"daten", "daten/echt.zkp", "daten/neu.zkp", "links", "links/relativ.zkp",
                                      "links/tiefer", "links/tiefer/absolut.zkp", "links/tiefer/ins-leere.zkp"}));

  fs::create_symlink("kreis-b", dir / "kreis-a");
  fs::create_symlink("kreis-a", dir / "kreis-b");
  EXPECT_EQ(replaceFile(dir / "kreis-a", "x"), ELOOP);
}

// A user's file saved by the superuser keeps its owner and group, so that the user can still
// read it; the tests run as root, where this is the case to hold.
TEST(ReplaceFile, AnotherUsersFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  TempDir dir;
  writeFile(dir / "fremd.zkp", "alt");
  ASSERT_EQ(::chown((dir / "fremd.zkp").c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod((dir / "fremd.zkp").c_str(), 02640), 0);
  fs::create_symlink("fremd.zkp", dir / "verweis.zkp");
  for (const char* name : {"fremd.zkp", "verweis.zkp"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(replaceFile(dir / name, name), 0);
    const struct stat st = statOf(dir / "fremd.zkp");
    EXPECT_EQ(readFile(dir / "fremd.zkp"), name);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 02640u) << "the set-group bit survives the change of owner";
  }
}

// A read-only file of another user is refused and keeps its bytes and owner (through a link
// too), in a folder that takes new files from everyone as in the user's own folder, where the
// user's own read-only file is saved over.
TEST(ReplaceFile, AnotherUsersReadOnlyFileIsRefusedInAnyFolder) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const uid_t user = ::geteuid() == 0 ? norvalis::testing::kNobody : ::geteuid();
  const struct {
    const char* name;
    mode_t mode;
  } folders[] = {{"offen", 0777}, {"eigen", 0755}};
  const struct {
    const char* name;
    uid_t owner;
    int answer;
  } cases[] = {
      {"fremd.zkr", ::geteuid() == 0 ? uid_t{0} : uid_t{4321}, EACCES},
      {"eigen.zkr", user, 0},
  };
  std::vector<std::string> names;
  for (const auto& f : folders) {
    SCOPED_TRACE(f.name);
    const std::string folder = dir / f.name;
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), user, user), 0);
    ASSERT_EQ(::chmod(folder.c_str(), f.mode), 0);
    names.push_back(f.name);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string file = folder + "/" + c.name;
      const std::string link = folder + "/verweis-" + c.name;
      writeFile(file, "alt");
      if (c.owner != ::geteuid() && ::chown(file.c_str(), c.owner, c.owner) != 0) GTEST_SKIP() << "no file of another user can be made";
      ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
      fs::create_symlink(c.name, link);
      for (const std::string& written : {file, link}) {
        const std::string answer = norvalis::testing::asUser([&] { return std::to_string(replaceFile(written, "neu")); });
        EXPECT_EQ(answer, std::to_string(c.answer)) << written;
      }
      EXPECT_EQ(readFile(file), c.answer == 0 ? "neu" : "alt");
      EXPECT_EQ(statOf(file).st_uid, c.owner);
      EXPECT_EQ(statOf(file).st_mode & 07777, 0444u);
      names.push_back(std::string(f.name) + "/" + c.name);
      names.push_back(std::string(f.name) + "/verweis-" + c.name);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(namesBelow(dir.path()), names);
}

// A disk that is full before the file is complete: the old file stays byte for byte, through a
// link too, and nothing is left beside it; also for a file handed over without a wait for the
// disk.
TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string old(5000, 'a');
  writeFile(dir / "alt.bmp", old);
  fs::create_symlink("alt.bmp", dir / "verweis.bmp");
  for (const auto durability : {FileReplacement::Durability::OnDisk, FileReplacement::Durability::Handover})
    for (const char* name : {"alt.bmp", "verweis.bmp"}) {
      SCOPED_TRACE(::testing::Message() << name << (durability == FileReplacement::Durability::OnDisk ? "" : ", handed over"));
      int cause = 0;
      {
        norvalis::testing::FileSizeLimit full(1000);
        FileReplacement file(dir / name, durability);
        file.write(std::string(20000, 'b'));
        EXPECT_FALSE(file.commit());
        cause = file.error();
      }
      EXPECT_EQ(cause, EFBIG);
      EXPECT_EQ(readFile(dir / "alt.bmp"), old);
      EXPECT_TRUE(fs::is_symlink(dir / "verweis.bmp"));
      EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"alt.bmp", "verweis.bmp"}));
    }

  // The caller's own writer failed; or the caller went without a commit.
  {
    FileReplacement file(dir / "alt.bmp");
    ASSERT_TRUE(file.write("neu"));
    file.fail(0);
    EXPECT_FALSE(file.write("mehr"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), EIO);
  }
  {
    FileReplacement file(dir / "alt.bmp");
    ASSERT_TRUE(file.write("neu"));
  }
  EXPECT_EQ(readFile(dir / "alt.bmp"), old);
  EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"alt.bmp", "verweis.bmp"}));

  // With room, a file handed over replaces the one behind the link as well.
  FileReplacement file(dir / "verweis.bmp", FileReplacement::Durability::Handover);
  ASSERT_TRUE(file.write("neu"));
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(readFile(dir / "alt.bmp"), "neu");
  EXPECT_TRUE(fs::is_symlink(dir / "verweis.bmp"));
}

TEST(ReplaceFile, PlacesThatTakeNoFileSayWhy) {
  TempDir dir;
  fs::create_directories(dir / "ordner");
  writeFile(dir / "datei", "x");
  struct Case {
    std::string path;
    int cause;
  } cases[] = {
      {dir / "ordner", EISDIR},
      {dir / "fehlt/neu.txt", ENOENT},
      {dir / "datei/neu.txt", ENOTDIR},
      {"/dev/null", EINVAL},            // a device is never replaced by a plain file
      {"/sys/neu.txt", EACCES},         // a folder that takes no new file, from the superuser neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(replaceFile(c.path, "neu"), c.cause);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"datei", "ordner"}));
}

// What a file is, besides its content: owner, group, mode, names and extended attributes (the
// access list among them), as the superuser sees them.
struct WhatItIs {
  uid_t owner;
  gid_t group;
  mode_t mode;
  nlink_t names;
  std::map<std::string, std::string> attributes;
  bool operator==(const WhatItIs&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WhatItIs& it) {
  out << it.owner << ":" << it.group << " " << std::oct << it.mode << std::dec << " " << it.names << " names";
  for (const auto& [name, value] : it.attributes) out << " " << name << "(" << value.size() << " bytes)";
  return out;
}

WhatItIs whatItIs(const std::string& path) {
  const struct stat st = statOf(path);
  WhatItIs it{st.st_uid, st.st_gid, st.st_mode & 07777, st.st_nlink, {}};
  char names[4096];
  const ssize_t n = ::listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), names + at, value, sizeof value);
    it.attributes[names + at] = size >= 0 ? std::string(value, static_cast<size_t>(size)) : "?";
  }
  return it;
}

bool run(std::vector<std::string> argv) { return norvalis::testing::detail::runQuietly(std::move(argv)); }

// A save by an ordinary user (nobody) leaves the file what it was: its owner, group, mode, other
// names and extended attributes (access lists included), on a volume that keeps access lists.
// Where a file beside could not be made all that, the file is written in place; where it may not
// be written either, the save is refused and the file stays as it was. Through a link as well.
TEST(ReplaceFile, ASaveLeavesTheFileWhatItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make files of other users and attributes";
  norvalis::testing::Ext2Disk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  ASSERT_EQ(::chmod(fs::path(disk.path()).parent_path().c_str(), 0711), 0);
  const uid_t nobody = norvalis::testing::kNobody, root = 0, other = 4321;
  const std::string folder = disk / "offen";
  ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  ASSERT_TRUE(run({"setfacl", "-m", "u:4321:rw", folder})) << "the volume takes no access lists";
  const struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::vector<std::string> acl;       // entries for setfacl -m
    const char* attribute;              // set by the superuser, with the value "wert"
    bool secondName;
    int answer;
  } cases[] = {
      {"eigen.zkp", nobody, nobody, 0644, {}, nullptr, false, 0},
      {"eigen-mit-liste.zkp", nobody, nobody, 0644, {"u:4321:rw"}, nullptr, false, 0},
      {"eigen-mit-merkmal.zkp", nobody, nobody, 0640, {}, "user.norvalis", false, 0},
      {"nur-schreiben-mit-merkmal.zkp", nobody, nobody, 0200, {}, "user.norvalis", false, 0},
      {"eigen-mit-sicherheit.zkp", nobody, nobody, 0644, {}, "security.norvalis", false, 0},
      {"fremd-offen.zkp", root, root, 0666, {}, nullptr, false, 0},
      {"fremd-mit-liste.zkp", other, other, 0640, {"u:nobody:rw"}, nullptr, false, 0},
      {"andere-gruppe.zkp", nobody, other, 0664, {}, nullptr, false, 0},
      {"zwei-namen.zkp", nobody, nobody, 0644, {}, nullptr, true, 0},
      {"zwei-namen-nur-lesen.zkp", nobody, nobody, 0444, {}, nullptr, true, EACCES},
      {"sicherheit-nur-lesen.zkp", nobody, nobody, 0444, {}, "security.norvalis", false, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name, link = folder + "/verweis-" + c.name;
    writeFile(file, "alt");
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    for (const std::string& entry : c.acl) ASSERT_TRUE(run({"setfacl", "-m", entry, file}));
    if (c.attribute != nullptr) {
      ASSERT_EQ(::setxattr(file.c_str(), c.attribute, "wert", 4, 0), 0) << std::strerror(errno);
    }
    if (c.secondName) fs::create_hard_link(file, folder + "/zweiter-" + c.name);
    fs::create_symlink(c.name, link);
    const WhatItIs before = whatItIs(file);
    for (const std::string& written : {file, link}) {
      const std::string bytes = "neu über " + written;
      const std::string answer = norvalis::testing::asUser([&] { return std::to_string(replaceFile(written, bytes)); });
      EXPECT_EQ(answer, std::to_string(c.answer)) << written << ": " << std::strerror(std::stoi(answer));
      EXPECT_EQ(readFile(file), c.answer == 0 ? bytes : "alt") << written;
      if (c.secondName) {
        EXPECT_EQ(readFile(folder + "/zweiter-" + c.name), readFile(file)) << written;
      }
      EXPECT_EQ(whatItIs(file), before) << written;
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
  // A folder whose access list new files inherit: the saved file, which had no list, gets none.
  const std::string inheriting = disk / "erbt";
  ASSERT_EQ(::mkdir(inheriting.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(inheriting.c_str(), 0777), 0);
  writeFile(inheriting + "/ohne-liste.zkp", "alt");
  ASSERT_EQ(::chown((inheriting + "/ohne-liste.zkp").c_str(), nobody, nobody), 0);
  ASSERT_TRUE(run({"setfacl", "-d", "-m", "u:4321:rwx", inheriting}));
  const WhatItIs before = whatItIs(inheriting + "/ohne-liste.zkp");
  EXPECT_EQ(norvalis::testing::asUser([&] { return std::to_string(replaceFile(inheriting + "/ohne-liste.zkp", "neu")); }), "0");
  EXPECT_EQ(readFile(inheriting + "/ohne-liste.zkp"), "neu");
  EXPECT_EQ(whatItIs(inheriting + "/ohne-liste.zkp"), before);
  EXPECT_EQ(namesBelow(inheriting), std::vector<std::string>{"ohne-liste.zkp"});
}

// A file whose name is as long as the folder takes, or nearly: its temporary file's name is cut
// to fit, and nothing is left beside it. Names of several-byte characters are cut between
// characters.
TEST(ReplaceFile, AFileWithANameAsLongAsTheFolderTakesIsSavedOver) {
  TempDir dir;
  std::string umlauts;
  while (umlauts.size() + 2 <= 251) umlauts += "ä";
  for (const std::string& name : {std::string(255, 'n'), std::string(247, 'n'), std::string(251, 'n') + ".zkp",
                                  umlauts + ".zkp"}) {
    SCOPED_TRACE(name.size());
    ASSERT_EQ(replaceFile(dir / name, "neu"), 0) << std::strerror(replaceFile(dir / name, "neu"));
    ASSERT_EQ(replaceFile(dir / name, "noch neuer"), 0);
    EXPECT_EQ(readFile(dir / name), "noch neuer");
    EXPECT_EQ(namesBelow(dir.path()), std::vector<std::string>{name});
    fs::remove(dir / name);
  }
}

// A name that must be cut for its temporary file to fit: the temporary name keeps the start of
// the name up to a character's start, never part of a character's bytes (a file system that
// takes any bytes would take the broken name too, so the name itself is looked at). Of the two
// names, which differ by one byte, one has a character's inner byte where the cut falls.
TEST(ReplaceFile, ATemporaryNameCutShortEndsBetweenCharacters) {
  TempDir dir;
  std::string umlauts;
  for (int i = 0; i < 125; ++i) umlauts += "ä";
  for (const std::string& name : {umlauts + ".zkp", "x" + umlauts + ".zkp"}) {
    SCOPED_TRACE(name.size());
    FileReplacement file(dir / name);
    ASSERT_EQ(file.error(), 0);
    const std::string temporary = fs::path(file.temporaryPath()).filename().string();
    EXPECT_LE(temporary.size(), 255u);
    const size_t kept = temporary.rfind(".~");
    ASSERT_NE(kept, std::string::npos) << temporary;
    ASSERT_LT(kept, name.size()) << "the name is cut";
    EXPECT_EQ(temporary.substr(0, kept), name.substr(0, kept));
    EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0, 0x80) << "cut inside a character: " << temporary;
  }
  EXPECT_TRUE(namesBelow(dir.path()).empty());
}

// A folder that lets no file in it be replaced, for the superuser too: an immutable one takes no
// new name, an append-only one gives none up. A file there that may be written is written in
// place, keeping its inode, link, owner and mode; a new file is made where the folder takes one.
// Nothing is left behind, in the folder or among the temporary files, also by a write that fails.
TEST(ReplaceFile, AFolderThatLetsNoFileBeReplacedGetsItsFileWrittenInPlace) {
  struct Case {
    const char* name;
    int flag;
    int newFile;  // what a new file in the folder comes to
  } cases[] = {{"immutable", FS_IMMUTABLE_FL, EPERM}, {"append-only", FS_APPEND_FL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir, scratch;
    norvalis::testing::ScopedEnv tmp("TMPDIR", scratch.path());
    const std::string old(3000, 'a');
    writeFile(dir / "ordner/alt.zkp", old);
    ASSERT_EQ(::chmod((dir / "ordner/alt.zkp").c_str(), 0640), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown((dir / "ordner/alt.zkp").c_str(), 4321, 4322), 0);
    }
    fs::create_symlink("ordner/alt.zkp", dir / "verweis.zkp");
    const struct stat before = statOf(dir / "ordner/alt.zkp");
    norvalis::testing::FolderFlag flag(dir / "ordner", c.flag);
    if (!flag.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";

    for (const auto durability : {FileReplacement::Durability::OnDisk, FileReplacement::Durability::Handover}) {
      FileReplacement file(dir / "verweis.zkp", durability);
      ASSERT_TRUE(file.write("neu, über den Verweis"));
      ASSERT_TRUE(file.commit()) << std::strerror(file.error());
    }
    EXPECT_EQ(readFile(dir / "ordner/alt.zkp"), "neu, über den Verweis");
    EXPECT_TRUE(fs::is_symlink(dir / "verweis.zkp"));
    const struct stat after = statOf(dir / "ordner/alt.zkp");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);

    // A disk full before the content is complete, or a writer that fails: the file stays as it was.
    ASSERT_EQ(replaceFile(dir / "ordner/alt.zkp", old), 0);
    {
      norvalis::testing::FileSizeLimit full(1000);
      EXPECT_EQ(replaceFile(dir / "ordner/alt.zkp", std::string(20000, 'b')), EFBIG);
    }
    {
      FileReplacement file(dir / "ordner/alt.zkp");
      file.write("halb");
      file.fail(EIO);
      EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(dir / "ordner/alt.zkp"), old);

    EXPECT_EQ(replaceFile(dir / "ordner/neu.zkp", "neu"), c.newFile);
    if (c.newFile == 0) {
      EXPECT_EQ(readFile(dir / "ordner/neu.zkp"), "neu");
    }
    std::vector<std::string> expected{"ordner", "ordner/alt.zkp", "verweis.zkp"};
    if (c.newFile == 0) expected.insert(expected.begin() + 2, "ordner/neu.zkp");
    EXPECT_EQ(namesBelow(dir.path()), expected);
    EXPECT_TRUE(namesBelow(scratch.path()).empty());
  }
}

// A folder without write permission for this process: an existing file that may be written is
// written in place, a new file is refused. Permission bits stop an ordinary user only, so the
// superuser's test writes as one.
TEST(ReplaceFile, AFolderWithoutWritePermissionGetsAWritableFileWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  writeFile(dir / "ordner/alt.zkp", "alt");
  writeFile(dir / "ordner/gesperrt.zkp", "alt");
  ASSERT_EQ(::chmod((dir / "ordner/alt.zkp").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((dir / "ordner/gesperrt.zkp").c_str(), 0444), 0);
  ASSERT_EQ(::chmod((dir / "ordner").c_str(), 0555), 0);
  const std::string causes = norvalis::testing::asUser([&] {
    std::string out;
    for (const char* name : {"alt.zkp", "gesperrt.zkp", "neu.zkp"})
      out += std::to_string(replaceFile(dir / (std::string("ordner/") + name), "neu")) + " ";
    return out;
  });
  EXPECT_EQ(causes, "0 " + std::to_string(EACCES) + " " + std::to_string(EACCES) + " ");
  EXPECT_EQ(readFile(dir / "ordner/alt.zkp"), "neu");
  EXPECT_EQ(readFile(dir / "ordner/gesperrt.zkp"), "alt");
  ::chmod((dir / "ordner").c_str(), 0755);
  EXPECT_EQ(namesBelow(dir.path()), (std::vector<std::string>{"ordner", "ordner/alt.zkp", "ordner/gesperrt.zkp"}));
}

// How a folder lets no file in it be replaced: its flags, which hold for the superuser too, or
// no write permission, which holds for an ordinary user (the save then runs as one).
enum class Lock { Immutable, AppendOnly, NoWritePermission };

const struct LockCase {
  Lock lock;
  const char* name;
} kLocks[] = {{Lock::Immutable, "immutable"},
              {Lock::AppendOnly, "append-only"},
              {Lock::NoWritePermission, "no write permission"}};

// The system's error number of replaceFile(path, bytes), run as an ordinary user where `lock`
// holds for one only.
int replaceAs(Lock lock, const std::string& path, const std::string& bytes) {
  if (lock != Lock::NoWritePermission) return replaceFile(path, bytes);
  return std::stoi(norvalis::testing::asUser([&] { return std::to_string(replaceFile(path, bytes)); }));
}

// `folder` locked as `lock` says while the object lives; applied() false where it cannot be.
class Locked {
 public:
  // The folder is the superuser's, without write permission for others.
  Locked(const std::string& folder, Lock lock) {
    if (lock == Lock::NoWritePermission) {
      applied_ = ::geteuid() == 0 && ::chmod(folder.c_str(), 0755) == 0;
      return;
    }
    flag_.emplace(folder, lock == Lock::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL);
    applied_ = flag_->applied();
  }
  bool applied() const { return applied_; }

 private:
  std::optional<norvalis::testing::FolderFlag> flag_;
  bool applied_ = false;
};

// A disk that fills while a writable file in a locked folder is written in place, directly or
// through a link: the file stays byte for byte (on a disk that takes the room ahead, it is not even
// touched), nothing is left, and the next save with room writes it. Checked on a disk that takes
// the room ahead and on one that does not, whose old bytes are put back.
template <class Disk>
void expectAFullDiskToLeaveTheFileWrittenInPlace(Disk& disk, bool roomTakenAhead) {
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  // An ordinary user reaches the disk, and owns the file.
  ASSERT_EQ(::chmod(fs::path(disk.path()).parent_path().c_str(), 0711), 0);
  const std::string old = std::string(3000, 'a') + "Ende";
  const std::string folder = disk / "ordner";
  writeFile(folder + "/alt.zkp", old);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((folder + "/alt.zkp").c_str(), norvalis::testing::kNobody, norvalis::testing::kNobody), 0);
  }
  fs::create_symlink("ordner/alt.zkp", disk / "verweis.zkp");
  for (const LockCase& c : kLocks)
    for (const char* written : {"ordner/alt.zkp", "verweis.zkp"}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << written);
      Locked locked(folder, c.lock);
      if (!locked.applied()) {
        std::cout << "[ SKIPPED  ] " << c.name << ": the folder cannot be locked so here\n";
        continue;
      }
      const struct stat before = statOf(folder + "/alt.zkp");
      disk.fill();
      EXPECT_EQ(replaceAs(c.lock, disk / written, std::string(20000, 'b')), ENOSPC);
      EXPECT_EQ(readFile(folder + "/alt.zkp"), old);
      const struct stat after = statOf(folder + "/alt.zkp");
      EXPECT_EQ(after.st_ino, before.st_ino);
      if (roomTakenAhead) {
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "the file is not touched";
      }
      disk.unfill();
      EXPECT_EQ(replaceAs(c.lock, disk / written, "neu"), 0);
      EXPECT_EQ(readFile(folder + "/alt.zkp"), "neu");
      EXPECT_EQ(replaceAs(c.lock, disk / written, old), 0);
      EXPECT_EQ(namesBelow(folder), std::vector<std::string>{"alt.zkp"});
      EXPECT_TRUE(fs::is_symlink(disk / "verweis.zkp"));
    }
}

TEST(ReplaceFile, AFullDiskLeavesAFileWrittenInPlaceAsItWas) {
  {
    SCOPED_TRACE("a disk that takes the room ahead");
    norvalis::testing::SmallDisk disk;
    expectAFullDiskToLeaveTheFileWrittenInPlace(disk, true);
  }
  {
    SCOPED_TRACE("a disk that takes no room ahead");
    norvalis::testing::Ext2Disk disk;
    expectAFullDiskToLeaveTheFileWrittenInPlace(disk, false);
  }
}

// A file of the user's (nobody's, for the superuser) with `bytes`, of mode 0200 in its folder
// locked 0555 on `disk`, which the user reaches.
void makeWriteOnlyInALockedFolder(const norvalis::testing::Ext2Disk& disk, const std::string& file, const std::string& bytes) {
  ASSERT_EQ(::chmod(fs::path(disk.path()).parent_path().c_str(), 0711), 0);
  writeFile(file, bytes);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), norvalis::testing::kNobody, norvalis::testing::kNobody), 0);
  }
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  ASSERT_EQ(::chmod(fs::path(file).parent_path().c_str(), 0555), 0);
}

// The content of such a file, read past its mode.
std::string readPastItsMode(const std::string& file) {
  if (::geteuid() != 0) ::chmod(file.c_str(), 0600);
  std::string bytes = readFile(file);
  if (::geteuid() != 0) ::chmod(file.c_str(), 0200);
  return bytes;
}

// A file the user may write but not read, in a folder that takes no new file from the user, on a
// disk that takes no room ahead (ext2): its old bytes cannot be kept, so it is saved over after
// the disk's free room has been asked for. A save with room writes it; one that the disk or the
// limit on a file's size has no room for is refused with that cause and leaves the file as it
// was; no answer names a descriptor.
TEST(ReplaceFile, AWriteOnlyFileInALockedFolderOnADiskThatTakesNoRoomAheadIsSavedOver) {
  norvalis::testing::Ext2Disk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string folder = disk / "ordner", file = folder + "/nur-schreiben.zkp";
  ASSERT_NO_FATAL_FAILURE(makeWriteOnlyInALockedFolder(disk, file, "alt"));
  const auto content = [&] { return readPastItsMode(file); };
  const struct {
    const char* name;
    long leave;          // bytes the disk keeps free, -1 for all its room
    rlim_t sizeLimit;    // 0 for none
    std::string written;
    int answer;
  } cases[] = {
      {"room", -1, 0, "neu über alt", 0},
      {"a full disk", 0, 0, std::string(20000, 'v'), ENOSPC},
      {"room for part of it", 8192, 0, std::string(20000, 't'), ENOSPC},
      {"a limit on a file's size", -1, 1000, std::string(5000, 'g'), EFBIG},
      {"room again, more than before", -1, 0, std::string(20000, 'm'), 0},
  };
  std::string expected = "alt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    disk.unfill();
    if (c.leave >= 0) disk.fill(static_cast<size_t>(c.leave));
    const std::string answer = norvalis::testing::asUser([&] {
      std::optional<norvalis::testing::FileSizeLimit> limit;
      if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
      return std::to_string(replaceFile(file, c.written));
    });
    EXPECT_EQ(answer, std::to_string(c.answer)) << std::strerror(std::stoi(answer));
    if (c.answer == 0) expected = c.written;
    EXPECT_TRUE(content() == expected) << "now " << content().size() << " bytes";
  }
  disk.unfill();
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(namesBelow(folder), std::vector<std::string>{"nur-schreiben.zkp"});
}

// The same file grown past the blocks ext2 finds directly (12 KiB of its 1 KiB blocks), where it
// needs a block of pointers besides the data: at the exact edge the disk's room holds every data
// block but not that one, and the save is refused with the file as it was; with one block more it
// is saved whole. (Asked for the data blocks alone, the disk let the save start and it stopped
// part way, the file neither old nor new.)
TEST(ReplaceFile, AWriteOnlyFileOnExt2IsSavedWholeOrNotAtAllAtTheEdgeOfItsRoom) {
  norvalis::testing::Ext2Disk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string folder = disk / "ordner", file = folder + "/nur-schreiben.zkr";
  const std::string old(2000, 'a');  // two blocks, none of pointers
  ASSERT_NO_FATAL_FAILURE(makeWriteOnlyInALockedFolder(disk, file, old));
  const auto content = [&] { return readPastItsMode(file); };
  // Leaves exactly `blocks` free blocks: the disk filled, then room given back by the filler and
  // taken again by files small enough to need no block of pointers, a block for each KiB.
  const auto leaveFree = [&](size_t blocks) {
    disk.unfill();
    for (int i = 0; fs::exists(disk / ("klein" + std::to_string(i))); ++i) fs::remove(disk / ("klein" + std::to_string(i)));
    disk.fill();
    const std::string filler = disk / ".filler";
    ASSERT_EQ(::truncate(filler.c_str(), static_cast<off_t>(fs::file_size(filler)) - static_cast<off_t>((blocks + 20) * 1024)), 0);
    for (int i = 0; disk.freeBytes() / 1024 > blocks; ++i) {
      const size_t take = std::min<size_t>(disk.freeBytes() / 1024 - blocks, 10);
      writeFile(disk / ("klein" + std::to_string(i)), std::string(take * 1024, 'k'));
    }
    ASSERT_EQ(disk.freeBytes(), blocks * 1024);
  };
  const std::string written(48340, 'n');  // 48 data blocks and a block of pointers
  const struct {
    const char* name;
    size_t freeBlocks;
    int answer;
  } cases[] = {
      {"room for the new data blocks only", 46, ENOSPC},
      {"room for them and the block of pointers", 47, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(leaveFree(c.freeBlocks));
    const std::string answer =
        norvalis::testing::asUser([&] { return std::to_string(replaceFile(file, written)); });
    EXPECT_EQ(answer, std::to_string(c.answer)) << std::strerror(std::stoi(answer));
    const std::string now = content();
    EXPECT_TRUE(now == (c.answer == 0 ? written : old)) << "now " << now.size() << " bytes";
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(namesBelow(folder), std::vector<std::string>{"nur-schreiben.zkr"});
}

// A save in place that a disk taking the room ahead refuses for want of room, where the disk took
// what it found before it refused (ext4): that room is given back, so the disk's free room is as
// before, the file is as it was, and the next write on the disk finds the room it had.
TEST(ReplaceFile, ASaveInPlaceRefusedForWantOfRoomGivesBackTheRoomItTook) {
  norvalis::testing::Ext4Disk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string folder = disk / "ordner", file = folder + "/alt.zkp";
  const std::string old = std::string(3000, 'a') + "Ende";
  writeFile(file, old);
  norvalis::testing::FolderFlag immutable(folder, FS_IMMUTABLE_FL);
  if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
  disk.fill(64 * 1024);
  const size_t room = disk.freeBytes();
  ASSERT_GT(room, 0u);
  EXPECT_EQ(replaceFile(file, std::string(400000, 'b')), ENOSPC);
  EXPECT_EQ(disk.freeBytes(), room) << "room taken by a refused save";
  EXPECT_EQ(readFile(file), old);
  EXPECT_EQ(statOf(file).st_size, static_cast<off_t>(old.size()));
  const std::string other(room / 2, 'o');
  EXPECT_EQ(replaceFile(disk / "anderes.zkp", other), 0);
  EXPECT_TRUE(readFile(disk / "anderes.zkp") == other);
  EXPECT_EQ(replaceFile(file, "neu"), 0);
  EXPECT_EQ(readFile(file), "neu");
}

// A write in place keeps its content in memory: the folder for temporary files missing, full or
// locked does not stop it, and nothing is left there.
TEST(ReplaceFile, AWriteInPlaceNeedsNoFolderForTemporaryFiles) {
  TempDir dir;
  writeFile(dir / "ordner/alt.zkp", "alt");
  norvalis::testing::FolderFlag immutable(dir / "ordner", FS_IMMUTABLE_FL);
  if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
  TempDir locked;
  norvalis::testing::FolderFlag lockedFlag(locked.path(), FS_IMMUTABLE_FL);
  norvalis::testing::SmallDisk full;
  if (full.mounted()) full.fill();
  const struct {
    const char* name;
    std::string folder;
  } cases[] = {{"missing", dir / "fehlt"}, {"full", full.mounted() ? full.path() : ""}, {"locked", locked.path()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder.empty()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": " << full.reason() << "\n";
      continue;
    }
    norvalis::testing::ScopedEnv tmp("TMPDIR", c.folder);
    const std::string content = std::string("neu, mit ") + c.name + " TMPDIR " + std::string(9000, 'n');
    EXPECT_EQ(replaceFile(dir / "ordner/alt.zkp", content), 0);
    EXPECT_EQ(readFile(dir / "ordner/alt.zkp"), content);
  }
  EXPECT_EQ(namesBelow(locked.path()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "fehlt"));
  if (full.mounted()) {
    EXPECT_EQ(namesBelow(full.path()), std::vector<std::string>{".filler"});
  }
}

// A new file in an append-only folder, whose names can never be removed again: a save that fails
// (a full disk, the caller's writer) leaves no file; one that works makes it whole.
TEST(ReplaceFile, ANewFileInAnAppendOnlyFolderIsLeftNowhereByAFailedSave) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  ::mkdir((disk / "ordner").c_str(), 0755);
  norvalis::testing::FolderFlag appendOnly(disk / "ordner", FS_APPEND_FL);
  if (!appendOnly.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
  disk.fill();
  EXPECT_EQ(replaceFile(disk / "ordner/neu.zkp", std::string(20000, 'n')), ENOSPC);
  disk.unfill();
  {
    FileReplacement file(disk / "ordner/neu.zkp");
    EXPECT_TRUE(file.write("halb"));
    file.fail(EIO);
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(namesBelow(disk / "ordner"), std::vector<std::string>{});
  EXPECT_EQ(replaceFile(disk / "ordner/neu.zkp", std::string(20000, 'n')), 0);
  EXPECT_EQ(readFile(disk / "ordner/neu.zkp"), std::string(20000, 'n'));
  EXPECT_EQ(namesBelow(disk / "ordner"), std::vector<std::string>{"neu.zkp"});
}

// An append-only folder that an ordinary user may write into but not read (mode -wx): the folder
// check finds it takes new files and leaves no probe, a new file is saved and an existing one is
// saved over, and nothing else is left in it.
TEST(ReplaceFile, AnAppendOnlyFolderTheUserMayWriteButNotReadIsSavedIntoWithoutLeftovers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can set a folder's flags";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  writeFile(dir / "ordner/alt.zkp", "alt");
  ASSERT_EQ(::chown((dir / "ordner/alt.zkp").c_str(), norvalis::testing::kNobody, norvalis::testing::kNobody), 0);
  ASSERT_EQ(::chmod((dir / "ordner").c_str(), 0733), 0);
  norvalis::testing::FolderFlag appendOnly(dir / "ordner", FS_APPEND_FL);
  if (!appendOnly.applied()) GTEST_SKIP() << "the file system cannot set a folder's flags";
  const std::string folder = dir / "ordner";
  const std::string answers = norvalis::testing::asUser([&] {
    return std::to_string(plat::newFileRefusal(folder)) + " " + std::to_string(replaceFile(folder + "/neu.zkp", "neu")) +
           " " + std::to_string(replaceFile(folder + "/alt.zkp", "neu über alt"));
  });
  EXPECT_EQ(answers, "0 0 0");
  EXPECT_EQ(readFile(folder + "/neu.zkp"), "neu");
  EXPECT_EQ(readFile(folder + "/alt.zkp"), "neu über alt");
  EXPECT_EQ(namesBelow(folder), (std::vector<std::string>{"alt.zkp", "neu.zkp"}));
}

// A volume that keeps no modes or owners (a FAT volume: fchmod answers ENOSYS): an existing file
// is saved over all the same, and a new one is made.
TEST(ReplaceFile, AVolumeThatKeepsNoModesTakesTheFileAllTheSame) {
  norvalis::testing::FatVolume fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  writeFile(fat / "alt.zkp", "alter Inhalt");
  EXPECT_EQ(replaceFile(fat / "alt.zkp", "neu"), 0);
  EXPECT_EQ(readFile(fat / "alt.zkp"), "neu");
  EXPECT_EQ(replaceFile(fat / "neu.zkp", "ganz neu"), 0);
  EXPECT_EQ(readFile(fat / "neu.zkp"), "ganz neu");
  EXPECT_EQ(namesBelow(fat.path()), (std::vector<std::string>{"alt.zkp", "neu.zkp"}));
}

// What stands at a name, as lsattr shows its inode flags: the flag letters, without the name.
std::string flagsOf(const std::string& file) {
  std::string out;
  FILE* p = ::popen(("lsattr -d '" + file + "' 2>/dev/null").c_str(), "r");
  if (p == nullptr) return "?";
  for (int c; (c = std::fgetc(p)) != EOF && c != ' ';) out += static_cast<char>(c);
  ::pclose(p);
  return out;
}

// An ext4 file system with a journal, whose files take the flag "j" (data journalling) from a
// process that may give it.
class JournalledExt4Disk : public norvalis::testing::detail::LoopExtDisk {
 public:
  JournalledExt4Disk() : LoopExtDisk("ext4", {"mkfs.ext4"}, 8192) {}
};

// A save beside took the file's content, owner, mode and attributes, but not its inode flags: a
// file marked "no dump", "no access times" and "synchronous" lost the marks. They go over to the
// replacement; a file whose flags this process cannot read (one it may only write), or one with a
// flag it may not give (data journalling, which takes a privilege), is written in place and keeps
// them. Run by an ordinary user, on an ext2 volume and on one with a journal.
TEST(ReplaceFile, ASaveKeepsTheFilesInodeFlags) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make the volumes and another user's files";
  norvalis::testing::Ext2Disk ext2(2048);
  if (!ext2.mounted()) GTEST_SKIP() << ext2.reason();
  JournalledExt4Disk ext4;
  ASSERT_EQ(::chmod(fs::path(ext2.path()).parent_path().c_str(), 0711), 0);
  const uid_t nobody = norvalis::testing::kNobody;
  struct Case {
    const norvalis::testing::detail::Volume* disk;
    const char* name;
    const char* flags;  // for chattr
    mode_t mode;
    bool inPlace;
  } cases[] = {
      {&ext2, "merkmale.zkp", "+dAS", 0644, false},
      {&ext2, "nicht-sichern.zkp", "+d", 0644, false},
      {&ext2, "nur-schreiben.zkp", "+dA", 0200, true},
      {&ext4, "journal.zkp", "+j", 0644, true},
  };
  for (const auto kind : {FileReplacement::Kind::UsersFile, FileReplacement::Kind::OwnFile}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kind == FileReplacement::Kind::OwnFile ? " (own file)" : ""));
      if (!c.disk->mounted()) {
        std::cout << c.name << " passed over: " << c.disk->reason() << "\n";
        continue;
      }
      ASSERT_EQ(::chmod(c.disk->path().c_str(), 0777), 0);
      const std::string file = c.disk->file(c.name);
      writeFile(file, "alt");
      ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
      if (!run({"chattr", c.flags, file})) {
        std::cout << c.name << " passed over: chattr " << c.flags << " is refused here (a privilege is missing)\n";
        continue;
      }
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      const std::string flags = flagsOf(file);
      const ino_t inode = statOf(file).st_ino;
      const std::string answer = norvalis::testing::asUser([&] {
        FileReplacement saved(file, FileReplacement::Durability::OnDisk, kind);
        saved.write("neu");
        saved.commit();
        return std::to_string(saved.error());
      });
      EXPECT_EQ(answer, "0") << std::strerror(std::stoi(answer));
      EXPECT_EQ(readFile(file), "neu");
      EXPECT_EQ(flagsOf(file), flags);
      EXPECT_EQ(statOf(file).st_ino == inode, c.inPlace);
      EXPECT_EQ(statOf(file).st_mode & 07777, c.mode);
      ASSERT_TRUE(run({"chattr", "=", file}));
      ASSERT_EQ(::unlink(file.c_str()), 0);
    }
  }
}

// Makes every ioctl `request` of this process answer `errorNumber` without doing anything (0: as if
// it had been done), as a file system or a kernel answers that keeps or takes no such flag; false
// where the process may not filter its calls.
bool answerIoctl(unsigned long request, int errorNumber) {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_ioctl, 0, 3),
      // The low half of the request, where a little-endian machine keeps it.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(request), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(errorNumber) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const struct sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A file whose inode flags cannot be read, cannot be given to the new file, or are not taken by it
// although the call succeeds (as volumes and kernels answer that keep or take fewer flags) would
// lose them (no dump, no access times) in silence to a save beside it: it is written in place and
// keeps them.
TEST(ReplaceFile, FlagsThatCannotBeReadSetOrTakenAreKeptByAWriteInPlace) {
  norvalis::testing::Ext2Disk ext2(2048);
  if (!ext2.mounted()) GTEST_SKIP() << ext2.reason();
  const struct {
    const char* what;
    unsigned long request;
    int answer;
  } cases[] = {
      {"the old file's flags cannot be read", FS_IOC_GETFLAGS, EIO},
      {"the new file's flags cannot be set", FS_IOC_SETFLAGS, EPERM},
      {"the new file does not take the flags", FS_IOC_SETFLAGS, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = ext2.file("merkmale.zkp");
    writeFile(file, "alt");
    ASSERT_TRUE(run({"chattr", "+dA", file}));
    const std::string flags = flagsOf(file);
    ASSERT_NE(flags.find('d'), std::string::npos) << flags;
    const ino_t inode = statOf(file).st_ino;
    const norvalis::testing::ChildEnd end = norvalis::testing::inChild(
        [&] {
          FileReplacement saved(file, FileReplacement::Durability::OnDisk);
          saved.write("neu");
          saved.commit();
          return std::to_string(saved.error());
        },
        [&] { return answerIoctl(c.request, c.answer); });
    if (end.exited && end.code == 2) GTEST_SKIP() << "this process may not filter its calls (seccomp)";
    ASSERT_TRUE(end.exited && end.code == 0) << end.code;
    EXPECT_EQ(end.answer, "0");
    EXPECT_EQ(readFile(file), "neu");
    EXPECT_EQ(flagsOf(file), flags);
    EXPECT_EQ(statOf(file).st_ino, inode);
    ASSERT_TRUE(run({"chattr", "=", file}));
    ASSERT_EQ(::unlink(file.c_str()), 0);
  }
}

// A save of a file the program keeps for itself followed a link at the name and wrote over the
// file it named (a record linked to a user's letter), wrote through a dangling link into another
// folder, and took a folder or a pipe for a file it could not write without saying which. Each
// is now refused with its own cause and left as it is, and nothing is left beside it; a file
// with a second name is replaced under its own name alone. The user's own file through a link
// keeps being written at the link's target.
TEST(ReplaceFile, AFileOfTheProgramsOwnIsWrittenOnlyAsARegularFileAtItsName) {
  TempDir dir;
  const std::string folder = dir / "ordner";
  fs::create_directories(folder);
  writeFile(dir / "Brief.txt", "Liebe Grete");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int answer;
  } cases[] = {
      {"link", [&](const std::string& at) { fs::create_symlink("../Brief.txt", at); }, ELOOP},
      {"dangling link", [&](const std::string& at) { fs::create_symlink("../anderswo.txt", at); }, ELOOP},
      {"folder", [](const std::string& at) { fs::create_directory(at); }, EISDIR},
      {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string record = folder + "/.Aufzeichnung";
    c.make(record);
    const struct stat before = statOf(record);
    EXPECT_EQ(plat::replaceOwnFile(record, "Aufzeichnung"), c.answer);
    std::string read = "vorher";
    EXPECT_EQ(plat::readOwnFile(record, read), c.answer);
    EXPECT_EQ(read, "");
    for (bool append : {false, true}) {
      int fd = 0;
      EXPECT_EQ(plat::openOwnFile(record, append, fd), c.answer) << append;
      EXPECT_EQ(fd, -1);
    }
    const struct stat after = statOf(record);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readFile(dir / "Brief.txt"), "Liebe Grete");
    EXPECT_FALSE(fs::exists(dir / "anderswo.txt"));
    EXPECT_EQ(namesBelow(folder), std::vector<std::string>{".Aufzeichnung"});
    fs::remove(record);
  }
  // A second name of the record, beside a letter: the letter keeps its content. A log opened at
  // such a name is refused before it is emptied.
  const std::string record = folder + "/.Aufzeichnung";
  fs::create_hard_link(dir / "Brief.txt", record);
  int fd = 0;
  EXPECT_EQ(plat::openOwnFile(record, false, fd), EMLINK);
  EXPECT_EQ(readFile(dir / "Brief.txt"), "Liebe Grete");
  EXPECT_EQ(plat::replaceOwnFile(record, "Aufzeichnung"), 0);
  EXPECT_EQ(readFile(dir / "Brief.txt"), "Liebe Grete");
  std::string read;
  EXPECT_EQ(plat::readOwnFile(record, read), 0);
  EXPECT_EQ(read, "Aufzeichnung");
  EXPECT_EQ(statOf(record).st_nlink, 1u);
  EXPECT_EQ(plat::readOwnFile(folder + "/fehlt", read), ENOENT);
  // A log is made where nothing stands, emptied when written anew, and added to when appended.
  const std::string log = folder + "/protokoll.txt";
  for (const auto& [append, expected] : {std::pair{false, "eins"}, std::pair{false, "zwei"}, std::pair{true, "zweidrei"}}) {
    ASSERT_EQ(plat::openOwnFile(log, append, fd), 0);
    const std::string text = std::string(expected).substr(append ? 4 : 0);
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    EXPECT_EQ(readFile(log), expected);
  }
  // The user's file, saved through the link the user chose.
  fs::create_symlink("../Brief.txt", folder + "/Verweis.txt");
  EXPECT_EQ(replaceFile(folder + "/Verweis.txt", "Lieber Hans"), 0);
  EXPECT_EQ(readFile(dir / "Brief.txt"), "Lieber Hans");
  EXPECT_TRUE(fs::is_symlink(folder + "/Verweis.txt"));
}

}  // namespace
