#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "norvalis/testing/child.h"
#include "norvalis/testing/libraries.h"
#include "platform_testing.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

const std::string kModule = PLAT_TEST_MODULE;  // .../PlatTestModule.so
const std::string kModuleFolder = fs::path(kModule).parent_path().string();

using AnswerFn = int (*)(int);

// Loads the name, calls the module's export and frees it; the export's result or -1.
int callThrough(const std::string& name) {
  HMODULE m = LoadLibrary(name);
  if (m == nullptr) return -1;
  auto fn = reinterpret_cast<AnswerFn>(GetProcAddress(m, "platTestAnswer"));
  int r = fn != nullptr ? fn(3) : -2;
  EXPECT_TRUE(FreeLibrary(m));
  return r;
}

class DynLib : public ::testing::Test {
 protected:
  void TearDown() override { setProcessorFolder(""); }
};

TEST_F(DynLib, LoadsByPathFindsExportsAndFrees) {
  HMODULE m = LoadLibrary(kModule);
  ASSERT_NE(m, nullptr) << lastLoadError();
  EXPECT_EQ(lastLoadError(), "");
  auto fn = reinterpret_cast<AnswerFn>(GetProcAddress(m, "platTestAnswer"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(20), 41);
  EXPECT_EQ(GetProcAddress(m, "missingExport"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "platTestAnswer"), nullptr);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(DynLib, WindowsNamesResolveToTheSharedObjectInAnyLetterCase) {
  std::string backslashed = kModuleFolder + "/plattestmodule.DLL";
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  struct {
    std::string name;
  } cases[] = {
      {kModuleFolder + "/PlatTestModule.dll"},
      {kModuleFolder + "/PLATTESTMODULE.SO"},
      {backslashed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveLibraryPath(c.name), kModule) << c.name;
    EXPECT_EQ(callThrough(c.name), 7) << c.name;
  }
}

TEST_F(DynLib, BareNamesAreLookedForInTheProcessorFolderThenTheProgramFolder) {
  EXPECT_EQ(processorFolder(), programFolder());
  EXPECT_EQ(resolveLibraryPath("PlatTestModule.dll"), "");

  setProcessorFolder(kModuleFolder + "/");
  EXPECT_EQ(processorFolder(), kModuleFolder);
  EXPECT_EQ(resolveLibraryPath("plattestmodule.dll"), kModule);
  EXPECT_EQ(callThrough("plattestmodule.dll"), 7);

  plat_testing::TempDir empty;
  setProcessorFolder(empty.path());
  std::string inProgramFolder = programFolder() + "/PlatFallbackModule.so";
  fs::copy_file(kModule, inProgramFolder, fs::copy_options::overwrite_existing);
  EXPECT_EQ(resolveLibraryPath("platfallbackmodule.dll"), inProgramFolder);
  EXPECT_EQ(callThrough("platfallbackmodule.dll"), 7);
  fs::remove(inProgramFolder);
}

TEST_F(DynLib, FailuresTellWhy) {
  EXPECT_EQ(LoadLibrary("/no/such/folder/Lib.dll"), nullptr);
  EXPECT_EQ(lastLoadError(), "file not found");
  EXPECT_EQ(LoadLibrary(""), nullptr);

  plat_testing::TempDir dir;
  plat_testing::writeFile(dir / "Broken.so", "not a library");
  EXPECT_EQ(LoadLibrary(dir / "broken.dll"), nullptr);
  EXPECT_NE(lastLoadError().find("Broken.so"), std::string::npos) << lastLoadError();

  fs::create_directory(dir / "Folder.so");
  EXPECT_EQ(resolveLibraryPath(dir / "Folder.dll"), "");
}

// Files named like a library that the loader must not be given: each is refused with what it
// is, in a child, since a cut library that reaches the loader kills its process; the whole copy
// loads.
TEST_F(DynLib, AFileThatIsNoWholeLibraryOfThisMachineIsRefusedBeforeItIsLoaded) {
  plat_testing::TempDir dir;
  const std::string module = plat_testing::readFile(kModule);
  ASSERT_GT(module.size(), 4096u);
  const struct {
    const char* name;
    std::string bytes;
    const char* said;  // empty for a library that loads
  } cases[] = {
      {"Ganz.so", module, ""},
      {"Leer.so", "", "the file is empty"},
      {"Text.so", "[Bibliothek]\nkeine=1\n", "no ELF header"},
      {"Fremd.so", norvalis::testing::libraryOfAnotherMachine(module), "another machine"},
      {"Halb.so", module.substr(0, norvalis::testing::endOfLoadedSegments(module) / 2), "a cut library"},
      {"Knapp.so", norvalis::testing::cutLibrary(module, 1), "a cut library"},
      {"Kopf.so", module.substr(0, 64), "a cut library"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat_testing::writeFile(dir / c.name, c.bytes);
    const norvalis::testing::ChildEnd end = norvalis::testing::inChild([&] {
      HMODULE m = LoadLibrary(dir / c.name);
      if (m == nullptr) return "refused: " + lastLoadError();
      return std::string(GetProcAddress(m, "platTestAnswer") != nullptr ? "loaded" : "loaded without its export");
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
    if (*c.said == '\0') {
      EXPECT_EQ(end.answer, "loaded");
    } else {
      EXPECT_EQ(end.answer.rfind("refused: " + (dir / c.name) + ": ", 0), 0u) << end.answer;
      EXPECT_NE(end.answer.find(c.said), std::string::npos) << end.answer;
    }
  }
}

TEST_F(DynLib, ProgramFolderIsTheFolderOfTheRunningProgram) {
  std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + "/platform_tests"));
}

}  // namespace
