// Starts over libraries that misbehave while they are described, or that are no whole library:
// each library is described in a child of the start, so that a start goes on past a library that
// crashes, ends its process, hangs or hands back what cannot be read, names it with what it did,
// and keeps nothing that passes a library over at a later start.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "norvalis/testing/child.h"
#include "norvalis/testing/libraries.h"
#include "procdb/korvund_port.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace procdb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The limit a library has for its answers in these tests, and how the start-up box says it.
constexpr std::chrono::milliseconds kLimit = 500ms;
std::string limitSaid() { return Text(kTxtDidNotAnswer, {CurrentLanguage() == Language::German ? "0,5" : "0.5"}); }

// A start that runs in a forked child of the test while the test goes on, answering as
// ChildDescribers::start does.
struct Background {
  pid_t pid = -1;
  int answer = -1;
};

class ChildDescribers : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(procs); }

  // One start over `folder` (the test's own by default): whether it rebuilt, its processors'
  // captions and, each after a null byte, what it passed over.
  std::string start(const std::string& describer = PROCDB_DESCRIBER) { return start(dir.path(), describer); }
  std::string start(const std::string& folder, const std::string& describer) {
    KorvundPort port;
    zkProcDataBase db(port);
    db.UpdateFie = folder + "/ProcMain.npd";
    db.DataBaseFile = folder + "/ProcMain.npi";
    db.DLLPath = procs;
    db.Describer = describer;
    db.DescribeLimit = kLimit;
    db.LoadProcessors();
    std::string said = std::string(db.Rebuilt() ? "rebuilt" : "read") + ":";
    for (const auto& p : *db.Processors) said += " " + p->Caption;
    for (const std::string& text : test::passedOverTexts(db)) said += '\0' + text;
    return said;
  }

  Background startInBackground() {
    Background b;
    int ends[2];
    if (::pipe(ends) != 0) return b;
    b.pid = ::fork();
    if (b.pid == 0) {
      ::close(ends[0]);
      const std::string said = start();
      const bool written = ::write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
      ::_exit(written ? 0 : 3);
    }
    ::close(ends[1]);
    b.answer = ends[0];
    return b;
  }
  // What the start answered, or how it ended.
  static std::string finish(Background& b) {
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(b.answer, buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(b.answer);
    int status = 0;
    while (::waitpid(b.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended with status " + std::to_string(status);
    return said;
  }

  std::string named(const std::string& library, const std::string& cause) const {
    return '\0' + ("75 " + Text(kTxtLibraryEndedDescribing, {procs + "/" + library, cause}));
  }

  test::TempDir dir;
  const std::string procs = dir.file("procs");
  const norvalis::testing::ScopedEnv config{"NORVALIS_CONFIG_HOME", dir.file("config")};
  const norvalis::testing::ScopedEnv slow{"ZK_TEST_SLOW_MS", std::nullopt};
  const norvalis::testing::ScopedEnv mark{"ZK_TEST_SLOW_MARK", std::nullopt};
};

// Each fault ends only the child describing it: the start names that library with what it did,
// and a new child describes the library after it. The library is left out of the list written,
// so the next start describes it again, in a child of its own, and says so again; once it is
// mended, it is described and nothing is named.
TEST_F(ChildDescribers, ALibraryThatEndsItsDescriberIsNamedWithWhatItDidAndTheOthersAreDescribed) {
  const struct {
    const char* library;
    std::string cause;
  } faults[] = {
      {PROCDB_TEST_CRASHING_LIB, Text(kTxtEndedWithSignal, {std::to_string(norvalis::testing::kSegmentationFaultEnd)})},
      {PROCDB_TEST_HANGING_LIB, limitSaid()},
      {PROCDB_TEST_EXIT0_LIB, Text(kTxtEndedWithExit, {"0"})},
      {PROCDB_TEST_EXIT3_LIB, Text(kTxtEndedWithExit, {"3"})},
      {PROCDB_TEST_SCRIBBLING_LIB, Text(kTxtAnswersUnreadable)},
      // its crash is seen although a process it started holds the pipe open longer than the limit
      {PROCDB_TEST_FORKING_LIB, Text(kTxtEndedWithSignal, {std::to_string(norvalis::testing::kSegmentationFaultEnd)})},
  };
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/A_Binar.so");
  fs::copy_file(PROCDB_TEST_SLOW_LIB, procs + "/C_Langsam.so");
  for (const auto& f : faults) {
    SCOPED_TRACE(f.library);
    fs::remove(dir.file("ProcMain.npd"));
    fs::remove(dir.file("ProcMain.npi"));
    fs::copy_file(f.library, procs + "/B_Fehler.so", fs::copy_options::overwrite_existing);
    const std::string said = "rebuilt: Binarisation Leerlauf Langsam" + named("B_Fehler.so", f.cause);
    EXPECT_EQ(start(), said);
    EXPECT_EQ(test::readFile(dir.file("ProcMain.npd")).find("B_Fehler.so"), std::string::npos);
    EXPECT_EQ(start(), said);
  }
  fs::copy_file(PROCDB_TEST_BARE_LIB, procs + "/B_Fehler.so", fs::copy_options::overwrite_existing);
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf Langsam");
  EXPECT_EQ(start(), "read: Binarisation Leerlauf Langsam");
}

// A child describes a bounded number of libraries; the next child goes on where it stopped, also
// when the last library it had was the one that ended it.
TEST_F(ChildDescribers, AFolderOfMoreLibrariesThanOneChildTakesIsDescribedWhole) {
  for (int i = 0; i < 63; ++i) {
    const std::string name = std::string("A") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10) + ".so";
    fs::copy_file(PROCDB_TEST_BARE_LIB, procs + "/" + name);
  }
  fs::copy_file(PROCDB_TEST_CRASHING_LIB, procs + "/A63_Absturz.so");
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/B_Binar.so");
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" +
                         named("A63_Absturz.so", Text(kTxtEndedWithSignal,
                                                      {std::to_string(norvalis::testing::kSegmentationFaultEnd)})));
}

// A start killed while a child describes a library (the user ends it, the machine goes down)
// takes the child with it and leaves nothing behind: the next start describes that library and
// names nothing.
TEST_F(ChildDescribers, AStartKilledWhileItDescribesLeavesNothingThatPassesALibraryOver) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  fs::copy_file(PROCDB_TEST_SLOW_LIB, procs + "/Langsam.so");
  const std::string marked = dir.file("described");
  {
    const norvalis::testing::ScopedEnv slowly("ZK_TEST_SLOW_MS", "60000");
    const norvalis::testing::ScopedEnv marking("ZK_TEST_SLOW_MARK", marked);
    Background killed = startInBackground();
    ASSERT_GT(killed.pid, 0);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(marked) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(fs::exists(marked)) << "the slow library was never asked";
    // The mark is made before its id is in it.
    std::string describer;
    while ((describer = test::readFile(marked)).empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(5ms);
    ::kill(killed.pid, SIGKILL);
    EXPECT_EQ(finish(killed), "ended with status " + std::to_string(SIGKILL));
    // Its describer, asking the slow library, ends with it.
    const pid_t child = std::stoi(describer);
    while (::kill(child, 0) == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_NE(::kill(child, 0), 0) << "the describer outlived its start";
  }
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf Langsam");
  EXPECT_EQ(start(), "read: Binarisation Leerlauf Langsam");
}

// Two starts at once over one database folder each describe in their own children: neither takes
// the library the other is describing for one that failed. The files are written through their
// replacement, whole; a third start reads them.
TEST_F(ChildDescribers, TwoStartsAtOnceDescribeInTheirOwnChildren) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  fs::copy_file(PROCDB_TEST_SLOW_LIB, procs + "/Langsam.so");
  {
    const norvalis::testing::ScopedEnv slowly("ZK_TEST_SLOW_MS", "300");
    Background first = startInBackground();
    Background second = startInBackground();
    EXPECT_EQ(finish(first), "rebuilt: Binarisation Leerlauf Langsam");
    EXPECT_EQ(finish(second), "rebuilt: Binarisation Leerlauf Langsam");
  }
  EXPECT_EQ(start(), "read: Binarisation Leerlauf Langsam");
}

// The record an earlier version kept of libraries that ended a start is no longer read: one that
// names a good library, or a folder at its name, changes nothing.
TEST_F(ChildDescribers, AnOldCrashRecordOrAFolderAtItsNameIsIgnored) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  struct stat st {};
  ASSERT_EQ(::stat((procs + "/Binar.so").c_str(), &st), 0);
  const std::string record = std::to_string(st.st_size) + "|" +
                             std::to_string(int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec) + "|" +
                             procs + "/Binar.so\r\n";
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "a record");
    const std::string database = dir.file(folder ? "folder" : "record");
    fs::create_directory(database);
    if (folder)
      fs::create_directory(database + "/ProcMain.npc");
    else
      test::writeFile(database + "/ProcMain.npc", record);
    EXPECT_EQ(start(database, PROCDB_DESCRIBER), "rebuilt: Binarisation Leerlauf");
    EXPECT_EQ(start(database, PROCDB_DESCRIBER), "read: Binarisation Leerlauf");
  }
}

// A start of an unchanged folder asks no library: a describer that is not there is never missed.
// One that is missed is named once, with its cause; the start goes on without the libraries it
// would have described, and the next start describes them.
TEST_F(ChildDescribers, OnlyANewOrChangedLibraryStartsADescriber) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  const std::string missing = dir.file("kein_Beschreiber");
  EXPECT_EQ(start(missing), "rebuilt:" + ('\0' + ("75 " + Text(kTxtDescriberNotStarted, {missing, std::strerror(ENOENT)}))));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf");
  EXPECT_EQ(start(missing), "read: Binarisation Leerlauf");
}

// Files named like a library that are none, or no whole one: a cut copy (as an interrupted copy
// leaves it), an empty file, a text, a library for another machine. The start goes on and names
// each with what it is; a real library without processors is no fault and is not named.
TEST_F(ChildDescribers, FilesThatAreNoWholeLibraryAreNamedAndTheStartGoesOn) {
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
