#include "procdb/catalogue.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/testing/fake_catalogue.h"
#include "procdb/testing/fake_kernel_port.h"
#include "test_support.h"

namespace procdb {
namespace {

using testing::FakeKernelPort;

class LibraryImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFile(path, "library bytes");
    test::setModified(path, 2001, 7, 23, 14, 5, 0);
    catalogue.SetKernelPort(&port);
  }
  // One processor with the given parameter records; everything else as the threshold has it.
  void addLibrary(std::vector<ParamRecordHost> params) {
    ProcessorRecordHost r = testing::smallTestingRecords()[1];
    r.Params = std::move(params);
    port.AddLibrary(path, {{r}, true, {}});
  }

  test::TempDir dir;
  std::string path = dir.file("Pixel.so");
  FakeKernelPort port;
  zkProcessors catalogue;
};

TEST_F(LibraryImportTest, MapsEveryFieldOfTheRecords) {
  ProcessorRecordHost r;
  r.ComputeExport = "_BinImage";
  r.Caption = " Binarisierung ";
  r.FunctionId = "abcdef01-0000-0000-0000-00000000000a";
  r.CategoryPath = " Bildverarbeitung\\Segmentierung\\ ";
  r.OutPutType = -1;
  r.DialogDllType = "L";
  r.DialogLibrary = " ";
  r.DialogFunction = "DlgBin";
  r.DialogCaption = " ";
  r.Params = {{"above", 4, "255"}, {"below", 4, "0"}, {"threshold", 4, "128"}};
  r.PinsIn = {{"Bilddaten", -1, 0x1d, 0, -1}};
  r.PinsOut = {{"Bilddaten", 0, 0x1d, 0, -1}};
  ProcessorRecordHost missing = r;
  missing.FunctionId = "abcdef01-0000-0000-0000-00000000000b";
  missing.ComputeExport = "_Gone";
  port.AddLibrary(path, {{r, missing}, true, {"_Gone"}});

  EXPECT_EQ(catalogue.AddFromDLL(path), 2);
  const auto p = catalogue.Item(1);
  EXPECT_EQ(p->FunID, "ABCDEF01-0000-0000-0000-00000000000A");
  EXPECT_EQ(test::describe(*p),
            "ABCDEF01-0000-0000-0000-00000000000A|Binarisierung|Bildverarbeitung\\Segmentierung\\|"
            "7:2001|7|23|14|5|0|fn:L,Pixel.so,_BinImage|dlg:L,Pixel.so,DlgBin,|locked:0|inDll:1|"
            "out:0\n"
            "field: 0: 5:255 5:0 5:128\n"
            "field: 0: 5:255 5:0 5:128\n"
            "par:above,4,5:255,5:255\npar:below,4,5:0,5:0\npar:threshold,4,5:128,5:128\n"
            "pins: Bilddaten,29,0,-1\n"
            "pins: Bilddaten,29,0,0\n");
  EXPECT_EQ(catalogue.Item(2)->FunctionInDLL, 0);
  // Every probe names the library by its full path.
  for (const std::string& call : port.Calls) EXPECT_NE(call.find(path), std::string::npos) << call;
}

TEST_F(LibraryImportTest, ConvertsDefaultsByType) {
  struct Case {
    int32_t type;
    const char* text;
    Variant value;
  };
  const Case cases[] = {
      {0, "12.5", uint8_t{12}},    {0, " 13,5 ", uint8_t{14}}, {1, "-3", int16_t{-3}},
      {2, "70000", int32_t{70000}}, {3, "0,5", 0.5f},           {4, "1.25e2", 125.0},
      {5, " a b ", " a b "},       {9, "x", Variant()},
  };
  for (const Case& c : cases) {
    addLibrary({{"p", c.type, c.text}});
    catalogue.AddFromDLL(path);
    const auto p = catalogue.Item(1);
    EXPECT_EQ(p->Param.at(1), c.value) << c.type << " " << c.text;
    EXPECT_EQ(p->Parameter()->Item("p")->DefaultValue, c.value) << c.type << " " << c.text;
  }
  addLibrary({});
  catalogue.AddFromDLL(path);
  EXPECT_EQ(catalogue.Item(1)->Param, VariantArray(1));
  EXPECT_EQ(catalogue.Item(1)->Parameter()->Count(), 0);
}

TEST_F(LibraryImportTest, ParameterChecksRaiseTheirNumberedTexts) {
  const std::string head = "Der Prozessor \"Schwelle\" verwendet ";
  const std::string who = "\r\n\r\n\tProzessor: Schwelle\r\n\tDLL: Pixel.so";
  struct Case {
    int32_t access;
    std::vector<ParamRecordHost> params;
    int32_t number;
    std::string text;
  };
  const Case cases[] = {
      {1, {{" ", 4, "1"}}, static_cast<int32_t>(0x80040201),
       head + "Parameter ohne Bezeichnung." + who},
      {1, {{"a", 4, "1"}, {"A", 4, "2"}}, static_cast<int32_t>(0x80040202),
       head + "mehrere Parameter mit der selben Bezeichnung." + who + "\r\n\tParameter: A"},
      {0, {{"a", 2, "zwei"}}, static_cast<int32_t>(0x80040203),
       head + "zur Initialisierung eines\r\nnumerischen Parameters eine nicht numerische "
              "Zeichenfolge." + who + "\r\n\tParameter: a\r\n\tDatentyp: long\r\n\tDefaultwert: zwei"},
      {0, {{"a", 4, "1"}, {"A", 4, "2"}}, kErrDuplicateKey, ""},
      {0, {{"a", 0, "300"}}, kErrOverflow, ""},
  };
  for (const Case& c : cases) {
    catalogue.ParameterAccess = c.access;
    addLibrary(c.params);
    const plat::AutomationError e = test::errorOf([&] { catalogue.AddFromDLL(path); });
    EXPECT_EQ(e.number(), c.number);
    if (!c.text.empty()) {
      EXPECT_EQ(e.description(), c.text);
    }
  }
  catalogue.ParameterAccess = 0;
  addLibrary({{"", 1, "1"}, {"", 1, "2"}});
  EXPECT_EQ(catalogue.AddFromDLL(path), 1);
  EXPECT_EQ(catalogue.Item(1)->Parameter()->Item(2)->Value, Variant(int16_t{2}));
}

TEST_F(LibraryImportTest, ALibraryThatCannotBeDescribedAddsNothing) {
  EXPECT_EQ(catalogue.AddFromDLL(""), 0);
  EXPECT_EQ(catalogue.AddFromDLL(dir.file("none.so")), 0);
  port.AddLibrary(path, {testing::smallTestingRecords(), false, {}});
  EXPECT_EQ(catalogue.AddFromDLL(path), 0);
  EXPECT_EQ(catalogue.Count(), 0);
}

// A library described again replaces its descriptions in place; another library's processor
// of the same identifier (in any letter case) is kept beside it: the one described earlier moves
// aside to the identifier derived from its own and its library and export names, the later one
// holds the library's identifier, and either library described again replaces its own.
TEST_F(LibraryImportTest, ProcessorsOfTwoLibrariesWithOneIdentifierAreBothKept) {
  port.AddLibrary(path, {testing::smallTestingRecords(), true, {}});
  ProcessorRecordHost other = testing::smallTestingRecords()[1];
  other.Caption = "Schwelle 2";
  other.ComputeExport = "_Threshold2";
  other.Params = {{"a", 2, "1"}, {"b", 2, "2"}, {"c", 2, "3"}};
  for (char& c : other.FunctionId) c = static_cast<char>(std::tolower(c));
  const std::string otherPath = dir.file("Other.so");
  port.AddLibrary(otherPath, {{other}, true, {}});
  const std::string id = testing::kThresholdId;
  const std::string aside = SharedFunIdAlias(id, "Pixel.so", "_Threshold");
  ASSERT_EQ(aside.size(), kFunIdLength);
  EXPECT_NE(aside, id);
  EXPECT_EQ(aside, SharedFunIdAlias(id, "pixel.DLL", "_THRESHOLD"));  // the Windows name, any case
  EXPECT_NE(aside, SharedFunIdAlias(id, "Other.so", "_Threshold"));

  const auto describedAs = [&] {
    std::string s;
    for (const auto& p : catalogue) s += p->FunID + " " + p->Caption + " " + p->Funktion()->DLLName + "\n";
    return s;
  };
  catalogue.AddFromDLL(path);
  catalogue.AddFromDLL(otherPath);
  const std::string both = describedAs();
  EXPECT_EQ(catalogue.Count(), 5) << both;
  EXPECT_EQ(catalogue.Item(2)->FunID, aside);
  EXPECT_EQ(catalogue.Item(2)->Caption, "Schwelle");
  EXPECT_EQ(catalogue.Item(std::string_view(id))->Caption, "Schwelle 2");
  EXPECT_EQ(catalogue.Item(std::string_view(id))->Param.size(), 4U);
  for (const std::string& again : {path, otherPath, path}) {
    catalogue.AddFromDLL(again);
    EXPECT_EQ(describedAs(), both) << again;
  }

  // What a workspace box names finds the processor it was placed as.
  const struct {
    std::string id, dll, fkt;
    const char* caption;
  } stored[] = {
      {id, "Other.so", "_Threshold2", "Schwelle 2"},    {id, "Other.dll", "_threshold2", "Schwelle 2"},
      {id, "", "", "Schwelle 2"},                       // the identifier alone, as before
      {id, "Pixel.so", "_Threshold", "Schwelle"},       // placed while Other.so was not there
      {aside, "Pixel.dll", "_Threshold", "Schwelle"},   {aside, "", "", "Schwelle"},
      {id, "Gone.so", "_Gone", "Schwelle 2"},           // names of no processor: the identifier
  };
  for (const auto& s : stored) {
    const auto p = catalogue.ItemStored(s.id, s.dll, s.fkt);
    ASSERT_NE(p, nullptr) << s.id << " " << s.dll;
    EXPECT_EQ(p->Caption, s.caption) << s.id << " " << s.dll;
  }
  // Without the other library the one that moved aside holds the identifier again, and a box
  // stored under its alias finds it there.
  zkProcessors alone;
  alone.SetKernelPort(&port);
  alone.AddFromDLL(path);
  EXPECT_EQ(alone.Item(2)->FunID, id);
  EXPECT_EQ(alone.ItemStored(aside, "Pixel.so", "_Threshold"), alone.Item(2));
  EXPECT_EQ(alone.ItemStored(aside, "Other.so", "_Threshold2"), nullptr);

  // Both go into the database file and come back from it.
  const std::string npi = dir.file("ProcMain.npi");
  catalogue.ExportToFile(npi, kFileBin22);
  zkProcessors read;
  read.SetDataBaseFile(npi);
  std::string readBack;
  for (const auto& p : read) readBack += p->FunID + " " + p->Caption + " " + p->Funktion()->DLLName + "\n";
  EXPECT_EQ(readBack, both);
}

}  // namespace
}  // namespace procdb
