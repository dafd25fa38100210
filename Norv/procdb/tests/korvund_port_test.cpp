#include "procdb/korvund_port.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "KorvundEntry.h"
#include "procdb/database.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace procdb {
namespace {

// Counts what the database asks of the real kernel library.
struct CountingPort : KernelPort {
  bool checkLibFn(const std::string& path, const std::string& name) override {
    calls.push_back("check " + std::filesystem::path(path).filename().string());
    return real.checkLibFn(path, name);
  }
  std::optional<LibraryRecordHost> getInfosDll(const std::string& path) override {
    calls.push_back("dll " + std::filesystem::path(path).filename().string());
    return real.getInfosDll(path);
  }
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(const std::string& path) override {
    calls.push_back("procs " + std::filesystem::path(path).filename().string());
    return real.getInfosProcs(path);
  }
  KorvundPort real;
  std::vector<std::string> calls;
};

struct Progress : ProcDataBaseListener {
  void ProgressProcLoad(int32_t percent, const std::string& name, int32_t) override {
    events.push_back(std::to_string(percent) + " " + name);
  }
  std::vector<std::string> events;
};

TEST(KorvundPort, DescribesARealLibraryThroughTheKernel) {
  KorvundPort port;
  EXPECT_TRUE(port.checkLibFn(PROCDB_TEST_BIN_LIB, kLibraryInfoExport));
  EXPECT_FALSE(port.checkLibFn(PROCDB_TEST_BARE_LIB, kLibraryInfoExport));
  EXPECT_FALSE(port.getInfosDll("/no/such/library.so"));
  // The failed probes leave their reasons in the kernel's error text until it is fetched.
  BSTR error = nullptr;
  vbGetError(&error);
  EXPECT_NE(error, nullptr);
  if (error != nullptr) {
    EXPECT_GT(SysStringByteLen(error), 0u);
  }
  SysFreeString(error);

  const auto library = port.getInfosDll(PROCDB_TEST_BIN_LIB);
  ASSERT_TRUE(library);
  EXPECT_EQ(library->InterfaceLevel, 4);
  EXPECT_EQ(library->LibraryName, "zkTestBinLib.so");

  const auto procs = port.getInfosProcs(PROCDB_TEST_BIN_LIB);
  ASSERT_TRUE(procs);
  ASSERT_EQ(procs->size(), 2u);
  const ProcessorRecordHost& bin = (*procs)[0];
  EXPECT_EQ(bin.ComputeExport, "_BinImage");
  EXPECT_EQ(bin.Caption, "Binarisation");
  EXPECT_EQ(bin.CategoryPath, "Bildverarbeitung\\Segmentierung\\");
  ASSERT_EQ(bin.Params.size(), 3u);
  EXPECT_EQ(bin.Params[2].Name, "threshold");
  EXPECT_EQ(bin.Params[2].DefaultValue, "128");
  ASSERT_EQ(bin.PinsIn.size(), 1u);
  EXPECT_EQ(bin.PinsIn[0].Required, -1);
  EXPECT_EQ(bin.PinsIn[0].DataType, 0x1d);
  EXPECT_EQ((*procs)[1].PinsOut.size(), 0u);
}

TEST(KorvundPort, LoadProcessorsOverRealLibrariesRebuildsOnceThenReadsTheDatabaseFile) {
  test::TempDir dir;
  const std::string procs = dir.file("procs");
  std::filesystem::create_directory(procs);
  std::filesystem::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  std::filesystem::copy_file(PROCDB_TEST_BARE_LIB, procs + "/Leer.so");
  const norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));

  auto start = [&](CountingPort& port, Progress& progress) {
    auto db = std::make_unique<zkProcDataBase>(port);
    db->UpdateFie = dir.file("ProcMain.npd");
    db->DataBaseFile = dir.file("ProcMain.npi");
    db->DLLPath = procs;
    db->SetListener(&progress);
    db->LoadProcessors();
    return db;
  };

  CountingPort firstPort;
  Progress firstProgress;
  const auto first = start(firstPort, firstProgress);
  EXPECT_TRUE(first->Rebuilt());
  EXPECT_EQ(first->Processors->Count(), 2);
  // Every library of the list counts, also one that is no processor library.
  EXPECT_EQ(firstProgress.events,
            (std::vector<std::string>{"0 ", "33 Binar.so", "67 Leer.so", "100 "}));
  EXPECT_TRUE(std::filesystem::exists(dir.file("ProcMain.npi")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("ProcMain.npd")));

  CountingPort secondPort;
  Progress secondProgress;
  const auto second = start(secondPort, secondProgress);
  EXPECT_FALSE(second->Rebuilt());
  EXPECT_TRUE(secondProgress.events.empty());
  EXPECT_EQ(second->Processors->Count(), 2);
  EXPECT_TRUE(std::none_of(secondPort.calls.begin(), secondPort.calls.end(),
                           [](const std::string& c) { return c.rfind("procs", 0) == 0; }));
}

// Libraries whose records cannot be described whole among one that can: each faulty one adds none
// of its processors (not even those before the faulty record) and is named once with its cause;
// the good one is described, both files are written, and the next start reads them, naming
// nothing, until a faulty library changes.
TEST(KorvundPort, AFaultyLibraryContributesNoneAndTheOthersAreDescribedAndSaved) {
  test::TempDir dir;
  const std::string procs = dir.file("procs");
  std::filesystem::create_directory(procs);
  std::filesystem::copy_file(PROCDB_TEST_TEXT_DEFAULT_LIB, procs + "/AText.so");
  std::filesystem::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  std::filesystem::copy_file(PROCDB_TEST_BYTE_DEFAULT_LIB, procs + "/Byte.so");
  const norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));
  KorvundPort port;
  const auto start = [&] { return test::loadDatabase(port, dir.path(), procs); };
  const std::string cannot = "Die Prozessorbibliothek \"" + procs + "/|1\" kann nicht beschrieben werden und "
                             "trägt keine Prozessoren bei:\r\n\r\n";
  const std::vector<std::string> named{
      std::to_string(kErrParamNotNumeric) + " " + Insert(cannot, {"AText.so"}) +
          "Der Prozessor \"Fehlerhaft\" verwendet zur Initialisierung eines\r\nnumerischen Parameters eine "
          "nicht numerische Zeichenfolge.\r\n\r\n\tProzessor: Fehlerhaft\r\n\tDLL: AText.so\r\n"
          "\tParameter: Anzahl\r\n\tDatentyp: long\r\n\tDefaultwert: zwei",
      std::to_string(kErrOverflow) + " " + Insert(cannot, {"Byte.so"}) +
          "Überlauf: Der Wert 300 passt nicht in den Datentyp BYTE."};

  const auto first = start();
  EXPECT_TRUE(first->Rebuilt());
  EXPECT_EQ(test::passedOverTexts(*first), named);
  std::vector<std::string> captions;
  for (const auto& p : *first->Processors) captions.push_back(p->Caption + " " + p->Funktion()->DLLName);
  EXPECT_EQ(captions, (std::vector<std::string>{"Binarisation Binar.so", "Leerlauf Binar.so"}));
  const std::string npi = test::readFile(dir.file("ProcMain.npi"));
  const std::string npd = test::readFile(dir.file("ProcMain.npd"));
  EXPECT_FALSE(npi.empty());
  for (const char* library : {"AText.so", "Binar.so", "Byte.so"})
    EXPECT_NE(npd.find(library), std::string::npos) << library;

  const auto second = start();
  EXPECT_FALSE(second->Rebuilt());
  EXPECT_TRUE(second->PassedOver().empty());
  EXPECT_EQ(second->Processors->Count(), 2);
  EXPECT_EQ(test::readFile(dir.file("ProcMain.npi")), npi);
  EXPECT_EQ(test::readFile(dir.file("ProcMain.npd")), npd);
}

// Whether the library at `path` is loaded in this process (asked without loading it).
bool isLoaded(const std::string& path) {
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module != nullptr) ::dlclose(module);
  return module != nullptr;
}

// Notes, before each call to the real port, whether the library was already loaded.
struct LoadWatchingPort : KernelPort {
  bool checkLibFn(const std::string& path, const std::string& name) override {
    note(path);
    return real.checkLibFn(path, name);
  }
  std::optional<LibraryRecordHost> getInfosDll(const std::string& path) override {
    note(path);
    return real.getInfosDll(path);
  }
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(const std::string& path) override {
    note(path);
    return real.getInfosProcs(path);
  }
  void keepLoaded(bool on) override { real.keepLoaded(on); }
  void note(const std::string& path) { loadedBefore[std::filesystem::path(path).filename()].push_back(isLoaded(path)); }

  KorvundPort real;
  std::map<std::string, std::vector<bool>> loadedBefore;
};

TEST(KorvundPort, ARebuildLoadsEachLibraryOnceAndFreesItAtTheEnd) {
  test::TempDir dir;
  const std::string procs = dir.file("procs");
  std::filesystem::create_directory(procs);
  std::filesystem::copy_file(PROCDB_TEST_BIN_LIB, procs + "/Binar.so");
  std::filesystem::copy_file(PROCDB_TEST_BARE_LIB, procs + "/Leer.so");
  const norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));

  LoadWatchingPort port;
  {
    zkProcDataBase db(port);
    db.UpdateFie = dir.file("ProcMain.npd");
    db.DataBaseFile = dir.file("ProcMain.npi");
    db.DLLPath = procs;
    db.LoadProcessors();
    ASSERT_TRUE(db.Rebuilt());
  }
  // Binar.so is probed, described twice and probed for both compute exports: loaded by the
  // first of these calls only. Leer.so answers no description and is asked twice.
  EXPECT_EQ(port.loadedBefore["Binar.so"], (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(port.loadedBefore["Leer.so"], (std::vector<bool>{false, true}));
  EXPECT_FALSE(isLoaded(procs + "/Binar.so"));
  EXPECT_FALSE(isLoaded(procs + "/Leer.so"));

  // Outside a database load every call loads and frees its library.
  port.loadedBefore.clear();
  EXPECT_TRUE(port.getInfosDll(procs + "/Binar.so"));
  EXPECT_TRUE(port.getInfosProcs(procs + "/Binar.so"));
  EXPECT_EQ(port.loadedBefore["Binar.so"], (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace procdb
