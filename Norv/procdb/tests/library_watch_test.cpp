// Starts over libraries that end the process asking them, or that are no whole library: each
// start runs in a child, as a start of its own, over the same folder and files.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "norvalis/testing/child.h"
#include "norvalis/testing/libraries.h"
#include "procdb/korvund_port.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace procdb {
namespace {

namespace fs = std::filesystem;
using norvalis::testing::ChildEnd;
using norvalis::testing::inChild;

class LibraryWatch : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(procs); }

  // One start in a child: whether it rebuilt, its processors' captions and, each after a null
  // byte, what it passed over; or how it ended.
  std::string start() {
    const ChildEnd end = inChild([&] {
      KorvundPort port;
      const auto db = test::loadDatabase(port, dir.path(), procs);
      std::string said = std::string(db->Rebuilt() ? "rebuilt" : "read") + ":";
      for (const auto& p : *db->Processors) said += " " + p->Caption;
      for (const std::string& text : test::passedOverTexts(*db)) said += '\0' + text;
      return said;
    });
    if (!end.exited) return "ended by signal " + std::to_string(end.code);
    return end.code == 0 ? end.answer : "exit status " + std::to_string(end.code);
  }

  test::TempDir dir;
  const std::string procs = dir.file("procs");
  const norvalis::testing::ScopedEnv config{"NORVALIS_CONFIG_HOME", dir.file("config")};
};

// A library that crashes while it is described ends the start it is described in. The next start
// passes it over and names it, describes the others and saves them; so does each start after it
// that describes the libraries anew, as long as the library is the same file; a changed one is
// tried again.
TEST_F(LibraryWatch, ALibraryThatEndedAStartIsPassedOverUntilItChanges) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  fs::copy_file(PROCDB_TEST_CRASHING_LIB, procs + "/Absturz.so");
  const std::string named = '\0' + ("75 " + Text(kTxtLibraryEndedAStart, {procs + "/Absturz.so"}));
  EXPECT_EQ(start(), "ended by signal " + std::to_string(norvalis::testing::kSegmentationFaultEnd));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named);
  EXPECT_TRUE(fs::exists(dir.file("ProcMain.npi")));
  EXPECT_TRUE(fs::exists(dir.file("ProcMain.npd")));
  EXPECT_EQ(start(), "read: Binarisation Leerlauf");

  // Another library changes: the crashed one, unchanged, is passed over again.
  test::setModified(procs + "/Binar.so", 2020, 1, 2, 3, 4, 5);
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named);

  // The crashed one changes (a new copy, its time changed): it is tried again.
  test::setModified(procs + "/Absturz.so", 2020, 1, 2, 3, 4, 6);
  EXPECT_EQ(start(), "ended by signal " + std::to_string(norvalis::testing::kSegmentationFaultEnd));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named);
}

// Files named like a library that are none, or no whole one: a cut copy (as an interrupted copy
// leaves it), an empty file, a text, a library for another machine. The start goes on and names
// each with what it is; a real library without processors is no fault and is not named.
TEST_F(LibraryWatch, FilesThatAreNoWholeLibraryAreNamedAndTheStartGoesOn) {
  const std::string library = test::readFile(PROCDB_TEST_BIN_LIB);
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  fs::copy_file(PROCDB_TEST_BARE_LIB, procs + "/Ohne.so");
  const struct {
    const char* name;
    std::string bytes;
    const char* said;
  } files[] = {
      {"Abgeschnitten.so", norvalis::testing::cutLibrary(library, 100), "a cut library"},
      {"Fremd.so", norvalis::testing::libraryOfAnotherMachine(library), "a library for another machine"},
      {"Leer.so", "", "not a library: the file is empty"},
      {"Text.so", "Dies ist keine Bibliothek.\r\n", "not a library: the file has no ELF header"},
  };
  for (const auto& f : files) test::writeFile(procs + "/" + f.name, f.bytes);
  // Each text passed over follows a null byte; the folder's listing order is the file system's.
  const std::string said = start();
  std::vector<std::string> texts;
  for (size_t at = said.find('\0'); at != std::string::npos;) {
    const size_t next = said.find('\0', at + 1);
    texts.push_back(said.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    at = next;
  }
  EXPECT_EQ(said.substr(0, said.find('\0')), "rebuilt: Binarisation Leerlauf");
  EXPECT_EQ(texts.size(), std::size(files)) << said;
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = procs + "/" + f.name;
    const std::string named = "75 " + Text(kTxtLibraryPassedOver, {path, path + ": " + f.said});
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(named, 0) == 0; }), 1)
        << said;
  }
}

}  // namespace
}  // namespace procdb
