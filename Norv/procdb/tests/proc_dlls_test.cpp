#include "procdb/proc_dlls.h"

#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "procdb/testing/fake_kernel_port.h"
#include "test_support.h"

namespace procdb {
namespace {

class ProcDllsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.file("sub"));
    for (const char* name : {"Alpha.so", "beta.SO", "Gamma.so", "notes.txt", ".hidden.so",
                             "sub/Inner.so"}) {
      test::writeFile(dir.file(name), name);
      test::setModified(dir.file(name), 2001, 7, 23, 14, 5, 0);
    }
    port.AddLibrary(dir.file("Alpha.so"), {});
    port.AddLibrary(dir.file("Gamma.so"), {});
  }
  // A fresh list as the database makes it at every load: read the file, scan the folder.
  zkProcDLLs load() {
    zkProcDLLs list(&port);
    list.AddExtension("so");
    list.SetUpdateFie(npd);
    list.LoadFile();
    list.FindItems(dir.path());
    return list;
  }
  std::vector<std::string> names(const zkProcDLLs& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e->DLLName);
    return out;
  }

  test::TempDir dir;
  std::string npd = dir.file("ProcMain.npd");
  testing::FakeKernelPort port;
};

TEST_F(ProcDllsTest, FirstScanFindsEveryLibraryOfTheFolderItself) {
  const zkProcDLLs list = load();
  EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha.so", "beta.SO", "Gamma.so"}));
  EXPECT_TRUE(list.Changed());
  EXPECT_TRUE(list.Item("alpha.so")->IsProcessorDLL);
  EXPECT_FALSE(list.Item("beta.so")->IsProcessorDLL);
  EXPECT_EQ(list.Item(3)->FullPath, dir.file("Gamma.so"));
  EXPECT_EQ(port.Calls.front(), "checkLibFn " + dir.file("Alpha.so") + " zkGetInfos_Dll");
}

TEST_F(ProcDllsTest, WrittenListLinesAndAnUnchangedRestart) {
  load().WriteFile();
  EXPECT_EQ(test::readFile(npd),
            "Alpha.so, 2001|7|23|14|5|0, 1, 3\r\n"
            "beta.SO, 2001|7|23|14|5|0, 0, 3\r\n"
            "Gamma.so, 2001|7|23|14|5|0, 1, 3\r\n");
  port.Calls.clear();
  const zkProcDLLs again = load();
  EXPECT_FALSE(again.Changed());
  EXPECT_TRUE(port.Calls.empty()) << "an unchanged library is not probed again";
  EXPECT_TRUE(again.Item("Gamma.so")->IsProcessorDLL);  // the flag comes from the list
}

TEST_F(ProcDllsTest, ChangesFoundByTheScan) {
  struct Case {
    const char* what;
    std::string list;
    const char* changedEntry;  // null: no entry changed
    const char* removedEntry;
  };
  const std::string rest = "beta.SO, 2001|7|23|14|5|0, 0, 3\r\nGamma.so, 2001|7|23|14|5|0, 1, 3\r\n";
  const Case cases[] = {
      {"a listed library is gone",
       "Old.so, 2000|1|1|0|0|0, 1, 3\r\nAlpha.so, 2001|7|23|14|5|0, -1, 3\r\n" + rest, nullptr, "Old.so"},
      {"a date without the time", "Alpha.so, 2001|7|23, 1, 3\r\n" + rest, "Alpha.so", nullptr},
      {"another time", "Alpha.so, 2001|7|23|14|5|1, 1, 3\r\n" + rest, "Alpha.so", nullptr},
      {"name listed in capitals, blank lines", "\r\nALPHA.SO, 2001|7|23|14|5|0, 1, 3\r\n\r\n" + rest,
       nullptr, nullptr},
      // A list of the describer before the mark: its database may lack a processor.
      {"listed by an older describer", "Alpha.so, 2001|7|23|14|5|0, 1\r\n" + rest, "Alpha.so", nullptr},
      {"listed by describer 1", "Alpha.so, 2001|7|23|14|5|0, 1, 1\r\n" + rest, "Alpha.so", nullptr},
      // A list of the describer that asked libraries in the program's own process: a library that
      // ended a start there may stand in it as no processor library.
      {"listed by describer 2", "Alpha.so, 2001|7|23|14|5|0, 1, 2\r\n" + rest, "Alpha.so", nullptr},
  };
  for (const Case& c : cases) {
    test::writeFile(npd, c.list);
    const zkProcDLLs list = load();
    EXPECT_EQ(list.Count(), c.removedEntry ? 4 : 3) << c.what;
    EXPECT_EQ(list.Changed(), c.changedEntry || c.removedEntry) << c.what;
    for (const auto& e : list) {
      EXPECT_EQ(e->Changed, c.changedEntry && e->DLLName == c.changedEntry) << c.what;
      EXPECT_EQ(e->Removed, c.removedEntry && e->DLLName == c.removedEntry) << c.what;
    }
    list.WriteFile();
    EXPECT_EQ(test::readFile(npd).find("Old.so"), std::string::npos) << c.what;
  }
}

TEST_F(ProcDllsTest, ABrokenListRaisesItsOwnError) {
  for (const char* list : {"Alpha.so, 2001|7|23|14|5|0\r\n",
                           "Alpha.so, 2001|7|23|14|5|0, 1\r\nalpha.so, 2001|7|23|14|5|0, 1\r\n",
                           "Alpha.so, 2001|x|23|14|5|0, 1\r\n", "Alpha.so, 2001|7|23|14|5|0, ja\r\n",
                           "Alpha.so, 2001|7|23|14|5|0, 1, zwei\r\n"}) {
    test::writeFile(npd, list);
    zkProcDLLs dlls(&port);
    dlls.SetUpdateFie(npd);
    const plat::AutomationError e = test::errorOf([&] { dlls.LoadFile(); });
    EXPECT_EQ(e.number(), kErrDamagedLibraryList) << list;
    EXPECT_NE(e.description().find("ist beschädigt (Zeile "), std::string::npos) << list;
  }
}

// A library whose name the code page lacks was listed with a "?" in its place, a name that is
// never found again: the list is refused as a write that failed (the database passes it over),
// and the old list stays.
// A file whose name the list cannot keep is no entry and is not probed: the list is written with
// the others.
TEST_F(ProcDllsTest, AFileWhoseNameTheListCannotKeepIsPassedOverAndTheListWrittenWithTheOthers) {
  test::writeFile(dir.file("Łódź.so"), "x");
  test::writeFile(dir.file("Gut.so"), "x");
  zkProcDLLs list(&port);
  list.AddExtension("so");
  list.SetUpdateFie(npd);
  list.FindItems(dir.path());
  ASSERT_EQ(list.Refused().size(), 1u);
  EXPECT_EQ(list.Refused()[0].FullPath, dir.file("Łódź.so"));
  EXPECT_EQ(list.Refused()[0].Why, Text(kTxtNameNotInCodePage, {"Ł"}));
  EXPECT_FALSE(list.Exsits("Łódź.so"));
  list.WriteFile();
  const std::string written = test::readFile(npd);
  EXPECT_NE(written.find("\r\nGut.so, " + formatDate(list.Item("Gut.so")->LastChanged) + ", 0, 3\r\n"), std::string::npos);
  EXPECT_EQ(written.find("dź"), std::string::npos);
}

// Names that differ only in case share one entry of the list: the first in byte order is listed,
// the others are named and passed over, so that no file is left undescribed while taken for
// another, nor another's time taken for its own.
TEST_F(ProcDllsTest, FilesWhoseNamesDifferOnlyInCaseAreListedOnceAndTheOthersNamed) {
  test::writeFile(dir.file("ALPHA.so"), "x");
  test::writeFile(dir.file("alpha.SO"), "x");
  for (int start = 0; start < 2; ++start) {
    const zkProcDLLs list = load();
    EXPECT_EQ(names(list), (std::vector<std::string>{"ALPHA.so", "beta.SO", "Gamma.so"})) << start;
    EXPECT_EQ(list.Item("alpha.so")->FullPath, dir.file("ALPHA.so"));
    ASSERT_EQ(list.Refused().size(), 2u);
    for (const zkRefusedName& r : list.Refused()) EXPECT_EQ(r.Why, Text(kTxtNameSharesEntry, {"ALPHA.so"})) << r.FullPath;
    EXPECT_EQ(list.Refused()[0].FullPath == dir.file("Alpha.so") ? list.Refused()[1].FullPath : list.Refused()[0].FullPath,
              dir.file("alpha.SO"));
    list.WriteFile();
  }
}

}  // namespace
}  // namespace procdb
