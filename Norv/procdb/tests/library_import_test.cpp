#include <algorithm>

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

// A library whose last record is faulty adds none of its processors: the catalogue is as it was,
// also where its first processor had taken an identifier from another library's and moved that
// one aside, or replaced a description of its own from before.
TEST_F(LibraryImportTest, ALibraryWithAFaultyRecordLeavesTheCatalogueAsItWas) {
  const auto records = testing::smallTestingRecords();
  ProcessorRecordHost shared = records[1];  // the threshold's identifier, in a library named before Pixel.so
  shared.Caption = "Schwelle anders";
  shared.ComputeExport = "_Other";
  const std::string otherPath = dir.file("Other.so");
  port.AddLibrary(otherPath, {{records[0], shared}, true, {}});
  port.AddLibrary(path, {{records[3]}, true, {}});
  catalogue.AddFromDLL(otherPath);
  catalogue.AddFromDLL(path);
  const auto state = [&] {
    std::string s;
    for (const auto& p : catalogue)
      s += p->FunID + " " + std::to_string(p->Index) + " " + p->Caption + " " + p->Funktion()->DLLName + "\n";
    return s;
  };
  const std::string before = state();
  const auto heldBefore = catalogue.Item(std::string_view(testing::kThresholdId));

  ProcessorRecordHost faulty = records[2];
  faulty.Params = {{"Grauwert", 0, "300"}};
  ProcessorRecordHost view = records[3];
  view.Caption = "Anzeige neu";
  port.AddLibrary(path, {{view, records[1], faulty}, true, {}});
  EXPECT_EQ(test::errorOf([&] { catalogue.AddFromDLL(path); }).number(), kErrOverflow);
  EXPECT_EQ(state(), before);
  EXPECT_EQ(catalogue.Item(std::string_view(testing::kThresholdId)), heldBefore);

  // Mended, the library is described whole.
  faulty.Params = {{"Grauwert", 0, "200"}};
  port.AddLibrary(path, {{view, records[1], faulty}, true, {}});
  EXPECT_EQ(catalogue.AddFromDLL(path), 3);
  EXPECT_EQ(catalogue.Count(), 5);
  EXPECT_EQ(catalogue.Item(std::string_view(testing::kThresholdId))->Funktion()->DLLName, "Pixel.so");
}

TEST_F(LibraryImportTest, ALibraryThatCannotBeDescribedAddsNothing) {
  EXPECT_EQ(catalogue.AddFromDLL(""), 0);
  EXPECT_EQ(catalogue.AddFromDLL(dir.file("none.so")), 0);
  port.AddLibrary(path, {testing::smallTestingRecords(), false, {}});
  EXPECT_EQ(catalogue.AddFromDLL(path), 0);
  EXPECT_EQ(catalogue.Count(), 0);
}

// A library described again replaces its descriptions in place; another library's processor
// of the same identifier (in any letter case) is kept beside it. The identifier stays with the
// processor whose library comes last by name, in whichever order the two are described (as a
// library list that had the other appended later would have it); the other moves aside to the
// identifier derived from its own and its library and export names, and either library described
// again replaces its own.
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
  const std::string aside = SharedFunIdAlias(id, "Other.so", "_Threshold2");
  const std::string pixelAside = SharedFunIdAlias(id, "Pixel.so", "_Threshold");
  ASSERT_EQ(aside.size(), kFunIdLength);
  EXPECT_NE(aside, id);
  EXPECT_EQ(aside, SharedFunIdAlias(id, "other.DLL", "_THRESHOLD2"));  // the Windows name, any case
  EXPECT_NE(aside, SharedFunIdAlias(id, "Other.so", "_Threshold"));

  const auto describedAs = [](const zkProcessors& c) {
    std::vector<std::string> lines;
    for (const auto& p : c) lines.push_back(p->FunID + " " + p->Caption + " " + p->Funktion()->DLLName);
    std::sort(lines.begin(), lines.end());
    std::string s;
    for (const std::string& line : lines) s += line + "\n";
    return s;
  };
  std::string both;
  for (const auto& order : {std::vector<std::string>{path, otherPath}, std::vector<std::string>{otherPath, path}}) {
    zkProcessors built;
    built.SetKernelPort(&port);
    for (const std::string& library : order) built.AddFromDLL(library);
    SCOPED_TRACE(order.front());
    EXPECT_EQ(built.Count(), 5) << describedAs(built);
    const auto holder = built.Item(std::string_view(id));
    const auto movedAside = built.Item(std::string_view(aside));
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(movedAside, nullptr) << describedAs(built);
    EXPECT_EQ(holder->Caption, "Schwelle");
    EXPECT_EQ(movedAside->Caption, "Schwelle 2");
    EXPECT_EQ(movedAside->Param.size(), 4U);
    if (both.empty()) both = describedAs(built);
    EXPECT_EQ(describedAs(built), both);
    for (const std::string& again : {path, otherPath, path}) {
      built.AddFromDLL(again);
      EXPECT_EQ(describedAs(built), both) << again;
    }
  }
  catalogue.AddFromDLL(otherPath);
  catalogue.AddFromDLL(path);

  // What a workspace box names finds the processor it was placed as, and only that.
  const struct {
    std::string id, dll, fkt;
    const char* caption;  // null: none
  } stored[] = {
      {id, "Pixel.so", "_Threshold", "Schwelle"},       {id, "pixel.dll", "_threshold", "Schwelle"},
      {id, "", "", "Schwelle"},                         // the identifier alone, as before
      {id, "Other.so", "_Threshold2", "Schwelle 2"},    // placed while Pixel.so was not there
      {aside, "Other.dll", "_Threshold2", "Schwelle 2"}, {aside, "", "", "Schwelle 2"},
      {pixelAside, "Pixel.so", "_Threshold", "Schwelle"},  // where it had moved aside
      {id, "Gone.so", "_Gone", nullptr},                // names of no processor: none
      {id, "Other.so", "_Threshold", nullptr},
  };
  for (const auto& s : stored) {
    const auto p = catalogue.ItemStored(s.id, s.dll, s.fkt);
    if (s.caption) {
      ASSERT_NE(p, nullptr) << s.id << " " << s.dll;
      EXPECT_EQ(p->Caption, s.caption) << s.id << " " << s.dll;
    } else {
      EXPECT_EQ(p, nullptr) << s.id << " " << s.dll;
    }
  }
  // With one library gone, the other's processor holds the identifier; a box of the one gone is
  // none of it, and a box stored under the alias of the one there finds it.
  for (const bool pixelThere : {true, false}) {
    SCOPED_TRACE(pixelThere ? "Other.so gone" : "Pixel.so gone");
    zkProcessors alone;
    alone.SetKernelPort(&port);
    alone.AddFromDLL(pixelThere ? path : otherPath);
    const auto holder = alone.Item(std::string_view(id));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Caption, pixelThere ? "Schwelle" : "Schwelle 2");
    EXPECT_EQ(alone.ItemStored(id, "", ""), holder);
    EXPECT_EQ(alone.ItemStored(pixelThere ? pixelAside : aside, pixelThere ? "Pixel.so" : "Other.so",
                               pixelThere ? "_Threshold" : "_Threshold2"),
              holder);
    EXPECT_EQ(alone.ItemStored(id, pixelThere ? "Other.so" : "Pixel.so", pixelThere ? "_Threshold2" : "_Threshold"),
              nullptr);
    EXPECT_EQ(alone.ItemStored(pixelThere ? aside : pixelAside, pixelThere ? "Other.so" : "Pixel.so",
                               pixelThere ? "_Threshold2" : "_Threshold"),
              nullptr);
  }

  // Both go into the database file and come back from it.
  const std::string npi = dir.file("ProcMain.npi");
  catalogue.ExportToFile(npi, kFileBin22);
  zkProcessors read;
  read.SetDataBaseFile(npi);
  EXPECT_EQ(describedAs(read), both);
}

}  // namespace
}  // namespace procdb
