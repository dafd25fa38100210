// Starts over libraries described in children of the start: only the library that fails is
// named, a describer that does not work is named alone and costs no processor, a name the list
// cannot keep is passed over, a failure is remembered until the library's file changes, and
// nothing a killed or second start did is kept.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

#include "describer_child.h"
#include "describing_support.h"
#include "norvalis/testing/libraries.h"
#include "platform/codepage.h"
#include "procdb/describer.h"
#include "procdb/failure_record.h"

extern char** environ;

namespace procdb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Kind = DescribeFailure::Kind;

// The describer leaves a crash to the system, also under the address sanitizer.
const DescribeFailure kCrashed{Kind::Signal, SIGSEGV};

// A start that runs in a forked child of the test while the test goes on, answering as
// ChildDescribers::start does.
struct Background {
  pid_t pid = -1;
  int answer = -1;
};

class ChildDescribers : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(procs); }

  std::string start(const std::string& describer = PROCDB_DESCRIBER) {
    test::StartOver over{dir.path(), procs, describer};
    over.limit = limit;
    over.children = children;
    return test::start(over);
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
  // What the start answered, or how it ended; one that has not answered within `within` is
  // killed.
  static std::string finish(Background& b, std::chrono::seconds within = 60s) {
    std::string said;
    char buffer[512];
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
      pollfd answer{b.answer, POLLIN, 0};
      if (::poll(&answer, 1, 100) == 0) {
        if (std::chrono::steady_clock::now() < until) continue;
        ::kill(b.pid, SIGKILL);
        said = "did not end within " + std::to_string(within.count()) + " s";
        break;
      }
      const ssize_t n = ::read(b.answer, buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, static_cast<size_t>(n));
    }
    ::close(b.answer);
    int status = 0;
    while (::waitpid(b.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (said.starts_with("did not end")) return said;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended with status " + std::to_string(status);
    return said;
  }

  std::string lib(const std::string& name) const { return procs + "/" + name; }
  std::string named(const std::string& library, const DescribeFailure& failure, bool earlier = false) const {
    return test::named(lib(library), failure, earlier);
  }

  test::TempDir dir;
  const std::string procs = dir.file("procs");
  std::chrono::milliseconds limit = 2000ms;
  int children = 0;
  const norvalis::testing::ScopedEnv config{"NORVALIS_CONFIG_HOME", dir.file("config")};
  const norvalis::testing::ScopedEnv slow{"ZK_TEST_SLOW_MS", std::nullopt};
  const norvalis::testing::ScopedEnv mark{"ZK_TEST_SLOW_MARK", std::nullopt};
  const norvalis::testing::ScopedEnv once{"ZK_TEST_SLOW_ONCE", std::nullopt};
  const norvalis::testing::ScopedEnv witness{"ZK_TEST_WITNESS", std::nullopt};
  const norvalis::testing::ScopedEnv meet{"ZK_TEST_MEET", std::nullopt};
  const norvalis::testing::ScopedEnv greedy{"ZK_TEST_GREEDY", std::nullopt};
  const norvalis::testing::ScopedEnv late{"ZK_TEST_LATE_MS", std::nullopt};
};

// A library that fails is remembered with its file's identity: the next start names it at once
// and starts no child (its describer is not there to start); a touched or replaced file is
// described again; one that describes cleanly then is forgotten.
TEST_F(ChildDescribers, AFailureIsRememberedUntilTheLibrarysFileChanges) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("A_Binar.so"));
  fs::copy_file(test::plugin("Crashing"), lib("B_Absturz.so"));
  const std::string missing = dir.file("kein_Beschreiber");
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named("B_Absturz.so", kCrashed));
  EXPECT_EQ(test::readFile(dir.file("ProcMain.npd")).find("B_Absturz.so"), std::string::npos);
  EXPECT_EQ(start(missing), "read: Binarisation Leerlauf" + named("B_Absturz.so", kCrashed, true));
  // Touched: another modification time, the same bytes.
  const auto time = fs::last_write_time(lib("B_Absturz.so"));
  fs::last_write_time(lib("B_Absturz.so"), time + 1ns);
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named("B_Absturz.so", kCrashed));
  EXPECT_EQ(start(missing), "read: Binarisation Leerlauf" + named("B_Absturz.so", kCrashed, true));
  // Replaced by a good one.
  fs::copy_file(test::plugin("Witness"), lib("B_Absturz.so"), fs::copy_options::overwrite_existing);
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf Zeuge");
  EXPECT_EQ(start(missing), "read: Binarisation Leerlauf Zeuge");
  EXPECT_EQ(test::readFile(dir.file(kFailureRecordName)), "Norvalis failing libraries 1\n");
}

// The record is the program's own file: a link at its name is named and left as it is, and the
// start goes on.
TEST_F(ChildDescribers, ALinkAtTheRecordsNameIsNamedAndLeftAsItIs) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("A_Binar.so"));
  fs::copy_file(test::plugin("Crashing"), lib("B_Absturz.so"));
  test::writeFile(dir.file("elsewhere"), "the user's own");
  fs::create_symlink(dir.file("elsewhere"), dir.file(kFailureRecordName));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named("B_Absturz.so", kCrashed) + '\0' + "75 " +
                         Text(kTxtCannotWriteBecause, {dir.file(kFailureRecordName), Text(kTxtLinkInItsPlace)}));
  EXPECT_TRUE(fs::is_symlink(dir.file(kFailureRecordName)));
  EXPECT_EQ(test::readFile(dir.file("elsewhere")), "the user's own");
}

// Only the library that fails is named: one read when an earlier library's crash, after that
// one's answers and later than the describer watches for it, ends their child is described again
// alone and is not named; one that passes the limit once (a machine busy elsewhere) and answers
// when asked again alone is not named either.
TEST_F(ChildDescribers, ALibraryThatDescribesCleanlyWhenAskedAgainAloneIsNeverNamed) {
  children = 1;
  // What a library leaves running is watched for a second, less than the crash takes; a library
  // is asked alone beside its child after a quarter of the limit, well after the crash comes, so
  // that only the child's end has B asked alone.
  limit = 8000ms;
  fs::copy_file(test::plugin("LateCrash"), lib("A_Spaet.so"));
  fs::copy_file(test::plugin("Slow"), lib("B_Langsam.so"));
  {
    // The crash comes 1.5 s after A is asked, while B takes its time the first time it is asked.
    const norvalis::testing::ScopedEnv late("ZK_TEST_LATE_MS", "1500");
    const norvalis::testing::ScopedEnv slowly("ZK_TEST_SLOW_MS", "5000");
    const norvalis::testing::ScopedEnv onlyOnce("ZK_TEST_SLOW_ONCE", dir.file("asked"));
    EXPECT_EQ(start(), "rebuilt: Gestört Langsam");
  }
  fs::remove(lib("A_Spaet.so"));
  fs::remove(dir.file("ProcMain.npd"));
  fs::remove(dir.file("asked"));
  {
    limit = 1000ms;
    const norvalis::testing::ScopedEnv slowly("ZK_TEST_SLOW_MS", "1500");
    const norvalis::testing::ScopedEnv onlyOnce("ZK_TEST_SLOW_ONCE", dir.file("asked"));
    EXPECT_EQ(start(), "rebuilt: Langsam");
  }
}

// The libraries are described by several children at once (each child takes 16 at least, so 32
// for two): two libraries, the first and the last, that each answer only once the other is being
// asked are both described, long before the quarter of the limit after which the one would hand
// the other to a new child.
TEST_F(ChildDescribers, SeveralChildrenDescribeAtOnce) {
  children = 2;
  limit = 600s;
  fs::copy_file(test::plugin("Meeting"), lib("A00_Treffen.so"));
  for (int i = 1; i < 31; ++i)
    fs::copy_file(PROCDB_TEST_BARE_LIB, lib(std::string("A") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10) + ".so"));
  fs::copy_file(test::plugin("Meeting"), lib("B_Treffen.so"));
  fs::create_directory(dir.file("meet"));
  const norvalis::testing::ScopedEnv meeting("ZK_TEST_MEET", dir.file("meet"));
  Background describing = startInBackground();
  EXPECT_EQ(finish(describing, 20s), "rebuilt: Gestört Gestört");
}

// A library that takes memory without end fails its own allocations once it has the describer's
// share (256 MiB), and is named with its end: the machine's memory is not its to take.
TEST_F(ChildDescribers, ALibraryThatTakesMemoryWithoutEndGetsNoMoreThanTheDescribersShare) {
  fs::copy_file(test::plugin("Greedy"), lib("A_Gierig.so"));
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("B_Binar.so"));
  const norvalis::testing::ScopedEnv counting("ZK_TEST_GREEDY", dir.file("taken"));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf" + named("A_Gierig.so", {Kind::Signal, SIGABRT}));
  const std::string taken = test::readFile(dir.file("taken"));
  EXPECT_LE(std::atol(taken.c_str()), 256l << 20) << taken;
}

// A library that keeps its child waiting a quarter of the limit holds up none of the libraries
// after it, which another child asks meanwhile, and it is asked alone beside it then already, so
// that the limit it may pass twice is paid about once: two libraries that each answer only once
// the other is being asked, in one child, are both described within the limit; one that hangs
// is named long before twice its limit. (A start that does not end so is given up.)
TEST_F(ChildDescribers, ALibraryThatTakesLongHoldsUpNothingAndPaysTheLimitAboutOnce) {
  children = 1;
  limit = 8000ms;
  fs::copy_file(test::plugin("Meeting"), lib("A_Treffen.so"));
  fs::copy_file(test::plugin("Meeting"), lib("B_Treffen.so"));
  fs::create_directory(dir.file("meet"));
  {
    const norvalis::testing::ScopedEnv meeting("ZK_TEST_MEET", dir.file("meet"));
    Background meetings = startInBackground();
    EXPECT_EQ(finish(meetings, 7s), "rebuilt: Gestört Gestört");
  }
  fs::remove_all(procs);
  fs::create_directory(procs);
  fs::remove(dir.file("ProcMain.npd"));
  fs::copy_file(test::plugin("Hanging"), lib("Haengt.so"));
  limit = 4000ms;
  Background hang = startInBackground();
  EXPECT_EQ(finish(hang, 7s), "rebuilt:" + named("Haengt.so", {Kind::TimedOut, 4000}));
}

// A child takes at most 64 libraries; the next child goes on after one that answered all of
// its 64.
TEST_F(ChildDescribers, AChildTakesAtMost64LibrariesAndTheNextGoesOn) {
  children = 1;
  fs::copy_file(test::plugin("Witness"), lib("A00_Zeuge.so"));
  for (int i = 1; i < 64; ++i) {
    const std::string name = std::string("A") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10) + ".so";
    fs::copy_file(PROCDB_TEST_BARE_LIB, lib(name));
  }
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("B_Binar.so"));
  const norvalis::testing::ScopedEnv witnessing("ZK_TEST_WITNESS", dir.file("witness"));
  EXPECT_EQ(start(), "rebuilt: Zeuge Binarisation Leerlauf");
  // The describer, its parent, the settle time and 64 libraries.
  const std::string seen = test::readFile(dir.file("witness"));
  EXPECT_EQ(seen.substr(seen.find(';')), "; 67");
}

// A describer that does not work is named once, alone; no library is blamed for it, the
// libraries the database holds keep their processors (the one touched and the new one are passed
// over), the database files stay as they were, and the next start with a describer that works
// describes what changed.
TEST_F(ChildDescribers, ABrokenDescriberIsNamedOnceAndCostsNoProcessor) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("B_Binar.so"));
  fs::copy_file(test::plugin("Witness"), lib("W_Zeuge.so"));
  const std::string notExecutable = dir.file("nicht_ausfuehrbar");
  fs::copy_file(PROCDB_DESCRIBER, notExecutable);
  fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto script = [&](const std::string& name, const std::string& body) {
    test::writeFile(dir.file(name), "#!/bin/sh\n" + body + "\n");
    fs::permissions(dir.file(name), fs::perms::owner_all);
    return dir.file(name);
  };
  const std::string ours = std::string(kDescriberProgram) + " " + std::to_string(kDescriberProtocol);
  const struct {
    const char* what;
    std::string describer;
    std::string fault;
  } cases[] = {
      {"missing", dir.file("kein_Beschreiber"), Text(kTxtDescriberCannotStart, {std::strerror(ENOENT)})},
      {"not executable", notExecutable, Text(kTxtDescriberCannotStart, {std::strerror(EACCES)})},
      {"exiting 0", script("exit0", "exit 0"), Text(kTxtDescriberEndedEarly, {Text(kTxtEndedWithExit, {"0"})})},
      {"silent", script("silent", "echo >>'" + dir.file("silent-starts") + "'\nexec sleep 600"),
       Text(kTxtDescriberSilent, {detail::SecondsText(limit)})},
      {"of another version", script("other", "printf '23\\n18:norvalis_describer1;' >&3\nexec sleep 600"),
       Text(kTxtDescriberOtherVersion, {"norvalis_describer 1", ours})},
  };
  ASSERT_EQ(start(), "rebuilt: Binarisation Leerlauf Zeuge");
  const std::string npd = test::readFile(dir.file("ProcMain.npd")), npi = test::readFile(dir.file("ProcMain.npi"));
  fs::copy_file(test::plugin("Slow"), lib("C_Neu.so"));
  fs::last_write_time(lib("W_Zeuge.so"), fs::last_write_time(lib("W_Zeuge.so")) + 2s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(start(c.describer),
              "read: Binarisation Leerlauf" + ('\0' + ("75 " + Text(kTxtDescriberFailed, {c.describer, c.fault}))));
    EXPECT_TRUE(test::readFile(dir.file("ProcMain.npd")) == npd);
    EXPECT_TRUE(test::readFile(dir.file("ProcMain.npi")) == npi);
    EXPECT_FALSE(fs::exists(dir.file(kFailureRecordName)));
  }
  // The silent one was started once for the two libraries, not once for each: the start took one
  // limit.
  EXPECT_EQ(test::readFile(dir.file("silent-starts")), "\n");
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf Zeuge Langsam");  // the list's order, then the new
}

// A file whose name the list cannot keep (no text, a character Windows-1252 lacks, the list's
// separator) is named once and passed over; the database is written with every other library,
// and the next start of the unchanged folder says nothing and starts no child.
TEST_F(ChildDescribers, ANameTheListCannotKeepIsNamedOnceAndTheDatabaseIsWritten) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("A_Binar.so"));
  const struct {
    std::string name;
    std::string why;
  } names[] = {
      {"Bytes_\xFF\xFE.so", Text(kTxtNameNotUtf8)},
      {"Omega_\xCE\xA9.so", Text(kTxtNameNotInCodePage, {"\xCE\xA9"})},
      {"Zwei, Teile.so", Text(kTxtNameHoldsSeparator, {", "})},
  };
  std::string said = "rebuilt: Binarisation Leerlauf";
  for (const auto& n : names) fs::copy_file(test::plugin("Crashing"), lib(n.name));
  // Named in the folder's order.
  for (const std::string& name : {names[0].name, names[1].name, names[2].name})
    for (const auto& n : names)
      if (n.name == name) said += '\0' + ("75 " + Text(kTxtNameNotHeld, {plat::messageText(lib(n.name)), n.why}));
  EXPECT_EQ(start(), said);
  EXPECT_NE(test::readFile(dir.file("ProcMain.npd")).find("A_Binar.so"), std::string::npos);
  EXPECT_EQ(start(dir.file("kein_Beschreiber")), "read: Binarisation Leerlauf");
}

// A start killed while a child describes a library (the user ends it, the machine goes down)
// takes the child with it, and everything the library started, even a process that left its
// session and cleared its parent-death signal; it leaves nothing behind that passes a library
// over.
TEST_F(ChildDescribers, AStartKilledWhileItDescribesLeavesNothingBehind) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("Binar.so"));
  fs::copy_file(test::plugin("Escaping"), lib("Flucht.so"));
  const std::string marked = dir.file("escaped");
  {
    const norvalis::testing::ScopedEnv marking("ZK_TEST_SLOW_MARK", marked);
    Background killed = startInBackground();
    ASSERT_GT(killed.pid, 0);
    const auto until = std::chrono::steady_clock::now() + 20s;
    std::string escaped;
    while ((escaped = test::readFile(marked)).empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(escaped.empty()) << "the library was never asked";
    ::kill(killed.pid, SIGKILL);
    EXPECT_EQ(finish(killed), "ended with status " + std::to_string(SIGKILL));
    const pid_t process = std::stoi(escaped);
    while (::kill(process, 0) == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_NE(::kill(process, 0), 0) << "a process the library started outlived its start";
    ::kill(process, SIGKILL);  // not left for the next test
  }
  EXPECT_FALSE(fs::exists(dir.file(kFailureRecordName)));
  EXPECT_FALSE(fs::exists(dir.file("ProcMain.npd")));
}

// Two starts at once over one database folder each describe in their own children: neither takes
// the library the other is describing for one that failed. The files are written through their
// replacement, whole; a third start reads them.
TEST_F(ChildDescribers, TwoStartsAtOnceDescribeInTheirOwnChildren) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("Binar.so"));
  fs::copy_file(test::plugin("Slow"), lib("Langsam.so"));
  {
    const norvalis::testing::ScopedEnv slowly("ZK_TEST_SLOW_MS", "300");
    Background first = startInBackground();
    Background second = startInBackground();
    EXPECT_EQ(finish(first), "rebuilt: Binarisation Leerlauf Langsam");
    EXPECT_EQ(finish(second), "rebuilt: Binarisation Leerlauf Langsam");
  }
  EXPECT_EQ(start(), "read: Binarisation Leerlauf Langsam");
  EXPECT_FALSE(fs::exists(dir.file(kFailureRecordName)));
}

// The record an earlier version kept of libraries that ended a start is no longer read: one that
// names a good library, or a folder at its name, changes nothing.
TEST_F(ChildDescribers, AnOldCrashRecordOrAFolderAtItsNameIsIgnored) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("Binar.so"));
  struct stat st {};
  ASSERT_EQ(::stat(lib("Binar.so").c_str(), &st), 0);
  const std::string record = std::to_string(st.st_size) + "|" +
                             std::to_string(int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec) + "|" +
                             lib("Binar.so") + "\r\n";
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "a record");
    const std::string database = dir.file(folder ? "folder" : "record");
    fs::create_directory(database);
    if (folder)
      fs::create_directory(database + "/ProcMain.npc");
    else
      test::writeFile(database + "/ProcMain.npc", record);
    test::StartOver over{database, procs};
    EXPECT_EQ(test::start(over), "rebuilt: Binarisation Leerlauf");
    EXPECT_EQ(test::start(over), "read: Binarisation Leerlauf");
  }
}

// A start of an unchanged folder asks no library: a describer that is not there is never missed.
TEST_F(ChildDescribers, OnlyANewOrChangedLibraryStartsADescriber) {
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("Binar.so"));
  EXPECT_EQ(start(), "rebuilt: Binarisation Leerlauf");
  EXPECT_EQ(start(dir.file("kein_Beschreiber")), "read: Binarisation Leerlauf");
}

// Files named like a library that are none, or no whole one: a cut copy (as an interrupted copy
// leaves it), an empty file, a text, a library for another machine. The start goes on and names
// each with what it is; a real library without processors is no fault and is not named.
TEST_F(ChildDescribers, FilesThatAreNoWholeLibraryAreNamedAndTheStartGoesOn) {
  const std::string library = test::readFile(PROCDB_TEST_BIN_LIB);
  fs::copy_file(PROCDB_TEST_BIN_LIB, lib("Binar.so"));
  fs::copy_file(PROCDB_TEST_BARE_LIB, lib("Ohne.so"));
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
  for (const auto& f : files) test::writeFile(lib(f.name), f.bytes);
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
    const std::string path = lib(f.name);
    const std::string named = "75 " + Text(kTxtLibraryPassedOver, {path, path + ": " + f.said});
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(named, 0) == 0; }), 1)
        << said;
  }
}

// The describer checks that its parent is the process that started it right after it starts:
// one that finds another (its parent ended before it could be watched) asks nothing and ends.
TEST(Describer, EndsAtOnceWhenItsParentIsNotTheOneNamed) {
  test::TempDir dir;
  const std::string marked = dir.file("asked");
  const norvalis::testing::ScopedEnv marking("ZK_TEST_SLOW_MARK", marked);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kAnswersDescriptor);
  std::string program = PROCDB_DESCRIBER, parent = "1", settle = "0", library = test::plugin("Slow");
  char* argv[] = {program.data(), parent.data(), settle.data(), library.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(said, "");
  EXPECT_FALSE(fs::exists(marked));
}

}  // namespace
}  // namespace procdb
