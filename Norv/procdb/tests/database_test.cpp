#include "procdb/database.h"

#include <pwd.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdlib>

#include "norvalis/testing/users.h"
#include "platform/settings.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "procdb/testing/fake_catalogue.h"
#include "procdb/testing/fake_kernel_port.h"
#include "test_support.h"

namespace procdb {
namespace {

using norvalis::testing::ScopedEnv;

struct Recorder : ProcDataBaseListener {
  void ProgressProcLoad(int32_t percent, const std::string& name, int32_t type) override {
    events.push_back(std::to_string(percent) + " " + name + " " + std::to_string(type));
  }
  void DataBaseDamaged(const std::string& message) override { damages.push_back(message); }
  std::vector<std::string> events;
  std::vector<std::string> damages;
};

class DataBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("NORVALIS_CONFIG_HOME")) oldConfig = old;
    ::setenv("NORVALIS_CONFIG_HOME", dir.file("config").c_str(), 1);
    std::filesystem::create_directory(procs);
    const auto records = testing::smallTestingRecords();
    addLibrary("First.so", {records[0], records[1]});
    addLibrary("Second.so", {records[2], records[3]});
  }
  void TearDown() override {
    if (oldConfig.empty())
      ::unsetenv("NORVALIS_CONFIG_HOME");
    else
      ::setenv("NORVALIS_CONFIG_HOME", oldConfig.c_str(), 1);
  }
  void addLibrary(const std::string& name, std::vector<ProcessorRecordHost> records,
                  int second = 0) {
    const std::string path = procs + "/" + name;
    test::writeFile(path, name);
    test::setModified(path, 2001, 7, 23, 14, 5, second);
    port.AddLibrary(path, {std::move(records), true, {}});
  }
  // One start of the program: a new database over the same folder and files.
  std::unique_ptr<zkProcDataBase> start(const std::string& folder = {}, const std::string& userFolder = {}) {
    const std::string program = folder.empty() ? dir.path() : folder;
    auto db = std::make_unique<zkProcDataBase>(port);
    db->UpdateFie = program + "/ProcMain.npd";
    db->DataBaseFile = program + "/ProcMain.npi";
    db->DLLPath = procs;
    db->UserFolder = userFolder;
    db->SetListener(&recorder);
    db->LoadProcessors();
    return db;
  }
  std::string catalogueText(const zkProcDataBase& db) {
    std::string s;
    for (const auto& p : *db.Processors) s += test::describe(*p);
    return s;
  }

  test::TempDir dir;
  std::string procs = dir.file("procs");
  std::string oldConfig;
  testing::FakeKernelPort port;
  Recorder recorder;
};

TEST_F(DataBaseTest, FirstStartRebuildsAndTheNextReadsTheDatabaseFile) {
  const auto first = start();
  EXPECT_TRUE(first->Rebuilt());
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"0  0", "33 First.so 0", "67 Second.so 0", "100  0"}));
  ASSERT_EQ(first->Processors->Count(), 4);
  EXPECT_EQ(first->ToolBoxes->ItemByPath("Test\\Filter\\")->Processors->Count(), 2);
  const std::string npi = test::readFile(dir.file("ProcMain.npi"));
  const std::string npd = test::readFile(dir.file("ProcMain.npd"));
  EXPECT_EQ(npd, "First.so, 2001|7|23|14|5|0, 1, 3\r\nSecond.so, 2001|7|23|14|5|0, 1, 3\r\n");

  recorder.events.clear();
  port.Calls.clear();
  const auto second = start();
  EXPECT_FALSE(second->Rebuilt());
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(port.Calls.empty()) << "no library is probed or described";
  EXPECT_EQ(catalogueText(*second), catalogueText(*first));
  EXPECT_EQ(second->ToolBoxes->ItemByPath("Test\\Ausgabe")->Processors->Item(1)->Caption,
            "Anzeige");
  EXPECT_EQ(test::readFile(dir.file("ProcMain.npi")), npi);
  EXPECT_EQ(test::readFile(dir.file("ProcMain.npd")), npd);
}

// A program installed where its files cannot be written: the database goes into the user's
// folder, and the next start reads it there. The place that cannot be written is a folder whose
// path runs through a regular file, which stops the superuser too.
TEST_F(DataBaseTest, WhereTheFilesCannotBeWrittenTheUsersCopyIsMadeAndReadAgain) {
  test::writeFile(dir.file("program"), "a file where the program folder would be");
  const std::string blocked = dir.file("program");
  const std::string user = dir.file("state/Norvalis2");
  const auto first = start(blocked, user);
  EXPECT_TRUE(first->Rebuilt());
  EXPECT_EQ(first->Processors->Count(), 4);
  EXPECT_EQ(first->UpdateFie, user + "/ProcMain.npd");
  EXPECT_EQ(first->DataBaseFile, user + "/ProcMain.npi");
  EXPECT_EQ(test::readFile(user + "/ProcMain.npd"),
            "First.so, 2001|7|23|14|5|0, 1, 3\r\nSecond.so, 2001|7|23|14|5|0, 1, 3\r\n");
  const std::string npi = test::readFile(user + "/ProcMain.npi");
  EXPECT_FALSE(npi.empty());

  port.Calls.clear();
  const auto second = start(blocked, user);
  EXPECT_FALSE(second->Rebuilt());
  EXPECT_TRUE(port.Calls.empty()) << "no library is probed or described";
  EXPECT_EQ(catalogueText(*second), catalogueText(*first));

  // A changed library rebuilds the user's copy.
  addLibrary("Second.so", {testing::smallTestingRecords()[2]}, 9);
  const auto third = start(blocked, user);
  EXPECT_TRUE(third->Rebuilt());
  EXPECT_EQ(third->Processors->Count(), 3);
  EXPECT_NE(test::readFile(user + "/ProcMain.npi"), npi);

  // Where the program's own files can be written they are used, and the user's copy is left.
  const std::string copy = test::readFile(user + "/ProcMain.npi");
  const auto inPlace = start({}, user);
  EXPECT_TRUE(inPlace->Rebuilt());
  EXPECT_EQ(inPlace->DataBaseFile, dir.file("ProcMain.npi"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("ProcMain.npi")));
  EXPECT_EQ(test::readFile(user + "/ProcMain.npi"), copy);

  // A read-only program folder whose database is up to date is read where it is: nothing is
  // written anywhere.
  ::chmod(dir.path().c_str(), 0555);
  port.Calls.clear();
  const auto readOnly = start({}, dir.file("state/other"));
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_FALSE(readOnly->Rebuilt());
  EXPECT_TRUE(port.Calls.empty());
  EXPECT_EQ(readOnly->DataBaseFile, dir.file("ProcMain.npi"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("state/other")));
}

// A program installed read-only whose user has a copy of the database from an earlier start, and
// then an administrator who adds a library and writes the database beside the program anew: the
// newer of the two databases is read, with UpdateDB off as well as on.
TEST_F(DataBaseTest, TheNewerOfTheProgramsDatabaseAndTheUsersCopyIsRead) {
  const std::string program = dir.file("program");
  const std::string user = dir.file("state/Norvalis2");
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(dir.file("state"));
  // The user reaches the folders and makes the state folder; the program folder refuses them.
  for (const std::string& folder : {dir.path(), procs, dir.file("config")}) ::chmod(folder.c_str(), 0755);
  ::chmod(dir.file("state").c_str(), 0777);
  ::chmod(program.c_str(), 0555);
  // One start as the user: the number of processors, the database file read and whether it was
  // rebuilt.
  const auto userStart = [&] {
    return norvalis::testing::asUser([&] {
      const auto db = start(program, user);
      return std::to_string(db->Processors->Count()) + " " + db->DataBaseFile + (db->Rebuilt() ? " rebuilt" : "");
    });
  };
  plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", "False");
  EXPECT_EQ(userStart(), "4 " + user + "/ProcMain.npi rebuilt");
  EXPECT_EQ(userStart(), "4 " + user + "/ProcMain.npi");

  // The administrator adds a library and writes the database beside the program.
  ProcessorRecordHost fifth = testing::smallTestingRecords()[0];
  fifth.FunctionId = "11111111-0000-0000-0000-000000000005";
  fifth.Caption = "Fünfte";
  addLibrary("Third.so", {fifth});
  ::chmod(program.c_str(), 0755);
  EXPECT_EQ(start(program)->Processors->Count(), 5);
  ::chmod(program.c_str(), 0555);
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(program + "/ProcMain.npi", now - std::chrono::minutes(1));
  std::filesystem::last_write_time(user + "/ProcMain.npi", now - std::chrono::minutes(2));
  for (const char* updateDB : {"False", "True"}) {
    plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", updateDB);
    EXPECT_EQ(userStart(), "5 " + program + "/ProcMain.npi") << "UpdateDB " << updateDB;
  }

  // A copy newer than the program's database is the user's own rebuild: it is read.
  std::filesystem::last_write_time(user + "/ProcMain.npi", now);
  plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", "False");
  EXPECT_EQ(userStart(), "4 " + user + "/ProcMain.npi");
  ::chmod(program.c_str(), 0755);
}

// Where the program's files cannot be written and the user's state folder cannot be made either
// (a home folder that cannot be written), the load goes on: the catalogue rebuilt from the
// libraries serves the start from memory, as on a full disk, and the one error passed over names
// the folder, why it cannot be made (the write into the missing folder would only name a file
// that cannot be opened) and that the catalogue serves this start. Nothing is written.
TEST_F(DataBaseTest, AStateFolderThatCannotBeMadeIsNamedWithItsCauseAndTheStartGoesOn) {
  const std::string blocked = dir.file("program");  // a file: its "folder" refuses the superuser too
  test::writeFile(blocked, "a file where the program folder would be");
  test::writeFile(dir.file("state/Norvalis2"), "a file where the state folder would be");
  test::writeFile(dir.file("home"), "a file where the home folder would be");
  const std::string cannot = "Der Ordner \"|1\" für die Prozessordatenbank kann nicht angelegt werden: |2";
  const std::string served = "\r\n" + Text(kTxtServedFromMemory);
  const struct {
    std::string folder;
    std::string cause;
  } cases[] = {
      {dir.file("state/Norvalis2"), "\"" + dir.file("state/Norvalis2") + "\" ist kein Ordner."},
      {dir.file("home/.local/state/Norvalis2"), "\"" + dir.file("home") + "\" ist kein Ordner."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const auto db = start(blocked, c.folder);
    EXPECT_TRUE(db->Rebuilt());
    EXPECT_EQ(db->Processors->Count(), 4);
    ASSERT_EQ(db->PassedOver().size(), 1u);
    const plat::AutomationError e = test::errorOf([&] { std::rethrow_exception(db->PassedOver()[0]); });
    EXPECT_EQ(e.number(), kErrFileAccess);
    EXPECT_EQ(e.description(), Insert(cannot, {c.folder, c.cause}) + served);
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("ProcMain", 0), std::string::npos) << entry.path();
  // Without HOME the state folder lies in the home folder of the user data base, which for the
  // user "nobody" does not exist and cannot be made.
  const passwd* nobody = ::getpwuid(norvalis::testing::kNobody);
  if (::geteuid() != 0 || nobody == nullptr || std::filesystem::exists(nobody->pw_dir))
    GTEST_SKIP() << "needs the superuser and a user \"nobody\" without a home folder";
  std::filesystem::path standing = nobody->pw_dir;
  while (!std::filesystem::exists(standing)) standing = standing.parent_path();
  const std::string folder = std::string(nobody->pw_dir) + "/.local/state/Norvalis2";
  ::chmod(dir.path().c_str(), 0755);
  const ScopedEnv noHome("HOME", std::nullopt);
  const ScopedEnv noState("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(norvalis::testing::asUser([&] {
              try {
                const auto db = start(blocked, plat::stateFolder());
                std::string said = std::to_string(db->Processors->Count());
                for (const std::string& text : test::passedOverTexts(*db)) said += " " + text;
                return said;
              } catch (const plat::AutomationError& e) {
                return "ended: " + e.description();
              }
            }),
            "4 75 " + Insert(cannot, {folder, "In den Ordner \"" + standing.string() + "\" darf nicht geschrieben werden."}) +
                served);
}

TEST_F(DataBaseTest, AChangedLibraryRebuildsEverythingOnlyWithUpdateDB) {
  start();
  const auto records = testing::smallTestingRecords();
  ProcessorRecordHost renamed = records[3];
  renamed.Caption = "Anzeige neu";
  int second = 0;
  struct Case {
    const char* setting;  // null: not set
    bool rebuilt;
  };
  for (const Case c : {Case{"Falsch", false}, Case{"0", false}, Case{"weiß nicht", true},
                       Case{nullptr, true}}) {
    if (c.setting)
      plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", c.setting);
    else
      plat::DeleteSetting("Norvalis2", "Settings", "UpdateDB");
    addLibrary("Second.so", {records[2], renamed}, ++second);  // a newer file each time
    port.Calls.clear();
    const auto db = start();
    EXPECT_EQ(db->Rebuilt(), c.rebuilt) << (c.setting ? c.setting : "missing");
    EXPECT_EQ(db->Processors->Item(testing::kViewId)->Caption,
              c.rebuilt ? "Anzeige neu" : "Anzeige");
    if (c.rebuilt) {  // every library is described again, the unchanged one too
      EXPECT_NE(std::find(port.Calls.begin(), port.Calls.end(),
                          "getInfosProcs " + procs + "/First.so"),
                port.Calls.end());
    }
  }
}

TEST_F(DataBaseTest, UnusableFilesAreReportedAndRebuilt) {
  plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", "False");
  start();  // no files yet: the missing database yields nothing
  ASSERT_TRUE(std::filesystem::exists(dir.file("ProcMain.npi")));
  std::string npi = test::readFile(dir.file("ProcMain.npi"));

  struct Case {
    const char* what;
    std::string npi;
    std::string npd;
    const char* report;  // part of the expected damage report, or null for none
    const char* updateDB;
  };
  std::string damaged = npi;
  damaged[28] ^= 1;  // the length field no longer matches
  const std::string npd = test::readFile(dir.file("ProcMain.npd"));
  const Case cases[] = {
      {"damaged database", damaged, npd, "Die Prozessordatenbank", "False"},
      {"empty database", test::Bytes().padded("Norvalis", 16).padded("zkf", 8).i32(501).i32(56)
                             .i32(2).i32(2).i32(0).i32(0).i32(0).i32(2147483647).data(),
       npd, nullptr, "False"},
      // A broken list counts every library as new; with UpdateDB on that is a rebuild.
      {"broken library list", npi, "First.so\r\n", "Die Liste der Prozessorbibliotheken", "True"},
  };
  for (const Case& c : cases) {
    plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", c.updateDB);
    test::writeFile(dir.file("ProcMain.npi"), c.npi);
    test::writeFile(dir.file("ProcMain.npd"), c.npd);
    recorder.damages.clear();
    const auto db = start();
    EXPECT_TRUE(db->Rebuilt()) << c.what;
    EXPECT_EQ(db->Processors->Count(), 4) << c.what;
    ASSERT_EQ(recorder.damages.size(), c.report ? 1u : 0u) << c.what;
    if (c.report) {
      EXPECT_NE(recorder.damages[0].find(c.report), std::string::npos) << recorder.damages[0];
    }
    EXPECT_EQ(test::readFile(dir.file("ProcMain.npi")), npi) << c.what;
    EXPECT_EQ(test::readFile(dir.file("ProcMain.npd")), npd) << c.what;
  }
}

// The database and the library list are the program's own files: a start that rebuilt them wrote
// through a link at their names over the file it named (a user's note), or through a dangling one
// into another folder. A link, dangling or not, a folder or a pipe at either name is now named in
// the start's one list with what stands there, and left as it is; the rebuilt catalogue serves the
// start. A pipe is never opened for reading, so the start does not wait for a writer.
TEST_F(DataBaseTest, ALinkAFolderOrAPipeInPlaceOfTheDatabaseFilesIsNamedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  test::writeFile(dir.file("Notiz.txt"), "meine Notiz");
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    int32_t cause;
  } standing[] = {
      {"link", [](const std::string& at) { fs::create_symlink("Notiz.txt", at); }, kTxtLinkInItsPlace},
      {"dangling link", [](const std::string& at) { fs::create_symlink("anderswo/neu", at); }, kTxtLinkInItsPlace},
      {"folder", [](const std::string& at) { fs::create_directory(at); }, kTxtFolderInItsPlace},
      {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, kTxtNoFileInItsPlace},
  };
  for (const char* name : {"ProcMain.npi", "ProcMain.npd"}) {
    for (const auto& s : standing) {
      SCOPED_TRACE(std::string(name) + ": " + s.what);
      fs::remove_all(dir.file("ProcMain.npi"));
      fs::remove_all(dir.file("ProcMain.npd"));
      const std::string at = dir.file(name);
      s.make(at);
      const struct stat before = [&] {
        struct stat st {};
        EXPECT_EQ(::lstat(at.c_str(), &st), 0);
        return st;
      }();
      const auto db = start();
      EXPECT_TRUE(db->Rebuilt());
      EXPECT_EQ(db->Processors->Count(), 4);
      EXPECT_EQ(test::passedOverTexts(*db),
                std::vector<std::string>{"75 " + Text(kTxtCannotWriteBecause, {at, Text(s.cause)})});
      struct stat after {};
      ASSERT_EQ(::lstat(at.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(test::readFile(dir.file("Notiz.txt")), "meine Notiz");
      EXPECT_FALSE(fs::exists(dir.file("anderswo")));
      for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
    }
  }
}

// Two libraries whose processors share one identifier, as the projection library's evaluation
// and the distance-topology library's do.
class SharedIdentifierDataBaseTest : public DataBaseTest {
 protected:
  static constexpr const char* kSharedId = "E3E53514-98EB-11D3-A70E-00104B50ABF5";
  void SetUp() override {
    DataBaseTest::SetUp();
    ProcessorRecordHost evaluation = testing::smallTestingRecords()[1];
    evaluation.FunctionId = kSharedId;
    evaluation.Caption = "Bewertung";
    evaluation.ComputeExport = "_BewertungsFkt";
    evaluation.CategoryPath = "Test\\Projektion\\";
    ProcessorRecordHost distance = evaluation;
    distance.Caption = "Distanz Topologie";
    distance.ComputeExport = "_RankoltsrcFkt";
    distance.CategoryPath = "Test\\Guete\\";
    addLibrary("Projizierer.so", {testing::smallTestingRecords()[2], evaluation});
    addLibrary("Rankolt.so", {distance});
  }
  // "<caption> <identifier>" of the descriptions with the shared identifier or one derived from it.
  static std::string evaluations(const zkProcDataBase& db) {
    std::string s;
    for (const auto& p : *db.Processors)
      if (p->Caption == "Bewertung" || p->Caption == "Distanz Topologie") s += p->Caption + " " + p->FunID + "\n";
    return s;
  }
  const std::string aside = SharedFunIdAlias(kSharedId, "Projizierer.so", "_BewertungsFkt");
};

// The distance topology keeps the identifier on every installation, whichever of the two
// libraries its list had first and which was appended later.
TEST_F(SharedIdentifierDataBaseTest, TheSameProcessorKeepsTheIdentifierWhateverTheListsOrder) {
  for (const char* listedFirst : {"Rankolt.so", "Projizierer.so"}) {
    SCOPED_TRACE(listedFirst);
    test::writeFile(dir.file("ProcMain.npd"), std::string(listedFirst) + ", 2001|7|23|14|5|0, 1, 3\r\n");
    const auto db = start();
    ASSERT_TRUE(db->Rebuilt());
    EXPECT_EQ(db->Libraries().Item(1)->DLLName, listedFirst);
    EXPECT_EQ(db->Processors->Item(std::string_view(kSharedId))->Caption, "Distanz Topologie");
    ASSERT_NE(db->Processors->Item(std::string_view(aside)), nullptr) << evaluations(*db);
    EXPECT_EQ(db->Processors->Item(std::string_view(aside))->Caption, "Bewertung");
  }
}

// A database that the describer before wrote with these libraries (one processor per identifier,
// its list without the describer's mark) is built anew at the next start, once, with the
// rebuild's progress as ever; the database it writes is read from then on.
TEST_F(SharedIdentifierDataBaseTest, ADatabaseOfTheDescriberBeforeIsBuiltAnewOnce) {
  std::string npd, both;
  {
    const auto db = start();
    both = evaluations(*db);
    ASSERT_EQ(both, "Bewertung " + aside + "\nDistanz Topologie " + kSharedId + "\n");
    // What the describer before wrote: the later library's processor in the identifier's place.
    db->Processors->Remove(aside);
    db->Processors->ExportToFile(db->DataBaseFile, kFileBin22);
    npd = test::readFile(db->UpdateFie);
    for (size_t at; (at = npd.find(", 3\r\n")) != std::string::npos;) npd.replace(at, 5, "\r\n");
    test::writeFile(db->UpdateFie, npd);
  }
  recorder.events.clear();
  const auto rebuilt = start();
  EXPECT_TRUE(rebuilt->Rebuilt());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"0  0", "20 First.so 0", "40 Projizierer.so 0",
                                                       "60 Rankolt.so 0", "80 Second.so 0", "100  0"}));
  EXPECT_TRUE(recorder.damages.empty());
  EXPECT_EQ(evaluations(*rebuilt), both);
  const auto group = rebuilt->ToolBoxes->ItemByPath("Test\\Projektion");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Processors->Item(1)->Caption, "Bewertung");

  recorder.events.clear();
  port.Calls.clear();
  const auto next = start();
  EXPECT_FALSE(next->Rebuilt());
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(port.Calls.empty());
  EXPECT_EQ(evaluations(*next), both);
}

TEST(DataBase, ProgressValuesRoundHalvesToEven) {
  std::vector<int32_t> seven;
  for (int32_t i = 1; i <= 7; ++i) seven.push_back(ProgressPercent(i, 7));
  EXPECT_EQ(seven, (std::vector<int32_t>{12, 25, 38, 50, 62, 75, 88}));
  EXPECT_EQ(ProgressPercent(1, 3), 25);
  EXPECT_EQ(ProgressPercent(3, 3), 75);
}

}  // namespace
}  // namespace procdb
