// The files of the processor database on a disk that fills while they are written: the ini
// export, the binary database of every version (an export, and the rebuild's ProcMain.npi) and
// the library list ProcMain.npd. Each write fails with the file and the cause, and the file that
// was there stays byte for byte.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "norvalis/testing/users.h"
#include "norvalis/testing/volumes.h"
#include "platform/settings.h"
#include "procdb/catalogue.h"
#include "procdb/database.h"
#include "procdb/errors.h"
#include "procdb/proc_dlls.h"
#include "procdb/testing/fake_catalogue.h"
#include "procdb/testing/fake_kernel_port.h"
#include "test_support.h"

namespace procdb {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A catalogue far larger than the small disk: every processor with a long caption.
std::shared_ptr<zkProcessors> largeCatalogue() {
  auto catalogue = std::make_shared<zkProcessors>();
  for (int i = 0; i < 600; ++i) {
    char id[kFunIdLength + 1];
    std::snprintf(id, sizeof id, "22222222-0000-0000-0000-%012d", i);
    const auto p = catalogue->Add(id);
    p->SetDetailsLoaded(true);
    p->Caption = "Prozessor " + std::to_string(i) + std::string(200, 'c');
    p->Toolbox = "Test\\Gross\\";
    p->Funktion()->DLLName = "Gross.so";
    p->Funktion()->FKTname = "_P" + std::to_string(i);
    p->Funktion()->DllType = "L";
    p->Param = p->DefaultParam = {Variant(), 1.5, Variant(std::string(40, 't'))};
  }
  return catalogue;
}

// The write fails on the full disk as a FileWriteError naming the file and the lack of room.
void expectFullDiskFailure(const std::string& path, const std::function<void()>& write) {
  try {
    write();
    ADD_FAILURE() << "written on a full disk";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(e.number(), kErrFileAccess);
    EXPECT_EQ(e.path(), path);
    EXPECT_EQ(e.cause(), ENOSPC);
    EXPECT_EQ(e.description(),
              "Die Datei \"" + path + "\" kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz mehr für sie.");
  }
}

TEST(ProcDbFullDisk, AFailedWriteLeavesEachFileOfTheDatabaseAsItWas) {
  norvalis::testing::SmallDisk disk(128 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::shared_ptr<zkProcessors> catalogue = largeCatalogue();
  zkProcDLLs list;
  for (int i = 0; i < 600; ++i) list.Add("Bibliothek" + std::to_string(i) + std::string(60, 'b') + ".so");
  list.SetUpdateFie(disk.file("ProcMain.npd"));

  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
  };
  const Case cases[] = {
      {"export.ini", [&](const std::string& path) { catalogue->ExportToFile(path, kFileIni); }},
      {"export20.npi", [&](const std::string& path) { catalogue->ExportToFile(path, kFileBin20); }},
      {"export21.npi", [&](const std::string& path) { catalogue->ExportToFile(path, kFileBin21); }},
      {"ProcMain.npi", [&](const std::string& path) { catalogue->ExportToFile(path, kFileBin22); }},
      {"ProcMain.npd", [&](const std::string&) { list.WriteFile(); }},
  };
  const std::string old = std::string(16 * 1024, 'x') + "Ende";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = disk.file(c.name);
    test::writeFile(path, old);
    disk.fill();
    ASSERT_TRUE(disk.filledAsAsked());
    expectFullDiskFailure(path, [&] { c.write(path); });
    EXPECT_TRUE(test::readFile(path) == old) << test::readFile(path).size() << " bytes";
    EXPECT_EQ(namesIn(disk.path()), (std::vector<std::string>{".filler", c.name}));
    disk.unfill();
    fs::remove(path);
  }
}

// A database file refused for another cause than room says that cause: a folder that is gone, a
// file standing in a folder's place, a folder the user may not write into.
TEST(ProcDbWriteFailure, NamesItsCause) {
  test::TempDir dir;
  test::writeFile(dir.file("datei"), "x");
  fs::create_directory(dir.file("gesperrt"));
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(dir.file("gesperrt").c_str(), 0555);
  const std::shared_ptr<zkProcessors> catalogue = std::make_shared<zkProcessors>();
  const struct {
    std::string file;
    std::string cause;
  } cases[] = {
      {dir.file("fehlt/export.ini"), "Den Ordner \"" + dir.file("fehlt") + "\" gibt es nicht mehr."},
      {dir.file("datei/export.ini"), "\"" + dir.file("datei") + "\" ist kein Ordner."},
      {dir.file("gesperrt/export.ini"), "In den Ordner \"" + dir.file("gesperrt") + "\" darf nicht geschrieben werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string said = norvalis::testing::asUser([&] {
      try {
        catalogue->ExportToFile(c.file, kFileIni);
        return std::string("written");
      } catch (const FileWriteError& e) {
        return e.description();
      }
    });
    EXPECT_EQ(said, "Die Datei \"" + c.file + "\" kann nicht geschrieben werden: " + c.cause);
  }
  ::chmod(dir.file("gesperrt").c_str(), 0755);
}

// The database's rebuild on a full disk: the catalogue just rebuilt is there for this start and
// the failure is kept with its file and cause; the database and library list of the start before
// stay as they were, and the next start with room rebuilds and saves.
TEST(ProcDbFullDisk, ARebuildThatCannotBeSavedServesTheStartAndLeavesTheDatabaseOfTheStartBefore) {
  norvalis::testing::SmallDisk disk(1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  test::TempDir dir;
  norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));
  const std::string procs = dir.file("procs");
  fs::create_directory(procs);
  testing::FakeKernelPort port;
  const auto addLibrary = [&](int second) {
    test::writeFile(procs + "/Gross.so", "library");
    test::setModified(procs + "/Gross.so", 2001, 7, 23, 14, 5, second);
    std::vector<ProcessorRecordHost> records;
    const std::shared_ptr<zkProcessors> large = largeCatalogue();
    for (const auto& p : *large) {
      ProcessorRecordHost r = testing::smallTestingRecords()[1];
      r.FunctionId = p->FunID;
      r.Caption = p->Caption;
      r.ComputeExport = p->Funktion()->FKTname;
      records.push_back(std::move(r));
      if (records.size() == (second == 0 ? 2u : 600u)) break;
    }
    port.AddLibrary(procs + "/Gross.so", {std::move(records), true, {}});
  };
  const auto start = [&] { return test::loadDatabase(port, disk.path(), procs); };
  addLibrary(0);
  ASSERT_EQ(start()->Processors->Count(), 2);
  const std::string npi = test::readFile(disk.file("ProcMain.npi"));
  const std::string npd = test::readFile(disk.file("ProcMain.npd"));

  addLibrary(1);  // a changed library of far more processors
  disk.fill();
  const auto full = start();
  EXPECT_TRUE(full->Rebuilt());
  EXPECT_EQ(full->Processors->Count(), 600);
  ASSERT_EQ(full->PassedOver().size(), 1u);
  expectFullDiskFailure(disk.file("ProcMain.npi"), [&] { std::rethrow_exception(full->PassedOver()[0]); });
  EXPECT_TRUE(test::readFile(disk.file("ProcMain.npi")) == npi);
  EXPECT_EQ(test::readFile(disk.file("ProcMain.npd")), npd);
  EXPECT_EQ(namesIn(disk.path()), (std::vector<std::string>{".filler", "ProcMain.npd", "ProcMain.npi"}));
  disk.unfill();
  const auto later = start();
  EXPECT_TRUE(later->Rebuilt());
  EXPECT_TRUE(later->PassedOver().empty());
  EXPECT_EQ(start()->Processors->Count(), 600);
  EXPECT_FALSE(start()->Rebuilt());
}

// A library that describes a processor with a caption the database file's Windows-1252 cannot hold:
// the rebuilt catalogue serves this start with the caption whole, the refusal naming the caption is
// said, and no database file is written with the caption changed.
TEST(DatabaseFiles, ACaptionTheDatabaseFileCannotHoldServesThisStartAndIsSaid) {
  test::TempDir dir;
  norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));
  const std::string procs = dir.file("procs");
  const std::string folder = dir.file("db");
  fs::create_directory(procs);
  fs::create_directory(folder);
  testing::FakeKernelPort port;
  test::writeFile(procs + "/Lodz.so", "library");
  ProcessorRecordHost record = testing::smallTestingRecords()[1];
  record.Caption = "Łódź 😀";
  port.AddLibrary(procs + "/Lodz.so", {{record}, true, {}});
  const auto db = test::loadDatabase(port, folder, procs);
  EXPECT_TRUE(db->Rebuilt());
  ASSERT_EQ(db->Processors->Count(), 1);
  EXPECT_EQ(db->Processors->Item(1)->Caption, "Łódź 😀");
  ASSERT_EQ(db->PassedOver().size(), 1u);
  try {
    std::rethrow_exception(db->PassedOver()[0]);
  } catch (const ValueNotKept& e) {
    EXPECT_NE(e.description().find("Łódź 😀"), std::string::npos) << e.description();
  }
  EXPECT_FALSE(fs::exists(folder + "/ProcMain.npi"));
}

}  // namespace
}  // namespace procdb
