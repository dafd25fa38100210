#include <clocale>
#include <limits>

#include "procdb/catalogue.h"
#include "procdb/errors.h"
#include "procdb/testing/fake_catalogue.h"
#include "test_support.h"

namespace procdb {
namespace {

class IniFormTest : public ::testing::Test {
 protected:
  // Imports a file into a fresh catalogue.
  std::shared_ptr<zkProcessors> import(const std::string& text) {
    test::writeFile(path, text);
    auto c = std::make_shared<zkProcessors>();
    c->SetDataBaseFile(path);
    EXPECT_EQ(c->FileVersion(), kFileIni);
    return c;
  }
  test::TempDir dir;
  std::string path = dir.file("export.ini");
};

constexpr const char* kId = "ABCDEF01-0000-0000-0000-000000000001";

TEST_F(IniFormTest, ExportLinesOfOneDescription) {
  zkProcessors c;
  const auto p = c.Add(kId);
  p->Caption = "Addition";
  p->Toolbox = "Bild\\Arithmetik\\";
  p->Funktion()->FKTname = "_Add";
  p->Funktion()->DLLName = "Pix.so";
  p->Funktion()->DllType = "L";
  p->OutPutType = -1;
  p->Param = {Variant()};
  for (const char* tip : {"Bild 1", "Bild 2"}) {
    const auto pin = p->PinIn()->Add();
    pin->TipText = tip;
    pin->DataType = 31;
    pin->Required = -1;
  }
  c.ExportToFile(path, kFileIni);
  EXPECT_EQ(test::readFile(path),
            "[Prozessors]\r\n0=ABCDEF01-0000-0000-0000-000000000001\r\n"
            "[ABCDEF01-0000-0000-0000-000000000001]\r\nCaption=Addition\r\n"
            "Group=Bild\\Arithmetik\\\r\nLocked=0\r\nDLL_FktName=_Add\r\nLib=Pix.so\r\nType=L\r\n"
            "PinIn=PI1\r\nPinOut=PO1\r\n"
            "[PI1]\r\n0=2\r\n1=Bild 1\r\n2=31\r\n3=-1\r\n4=Bild 2\r\n5=31\r\n6=-1\r\n"
            "[PO1]\r\n0=0\r\n[Par1]\r\n[TPar1]\r\n");
  const auto back = import(test::readFile(path));
  EXPECT_EQ(back->Item(1)->OutPutType, -1);
  EXPECT_EQ(back->Item(1)->PinIn()->Count(), 2);
}

TEST_F(IniFormTest, RoundTripKeepsWhatTheFormCarries) {
  const auto source = testing::smallTestingCatalogue();
  const auto threshold = source->Item(testing::kThresholdId);
  threshold->Param.push_back("");           // an empty text is a value too
  threshold->Param.push_back(uint8_t{7});  // and nothing stops the list before it
  threshold->Funktion()->DllType = "X";    // export and import use the same key
  threshold->Locked = -1;
  source->ExportToFile(path, kFileIni);
  const auto back = import(test::readFile(path));
  ASSERT_EQ(back->Count(), 4);
  for (const auto& original : *source) {
    // The form keeps no default pin types, no parameter names and no library answer.
    auto expected = original->Copy();
    auto named = std::make_shared<zkParameters>();
    for (size_t k = 1; k < expected->Param.size(); ++k)
      named->Add(std::to_string(k), ParameterTypeCode(expected->Param[k]), expected->Param[k]);
    expected->SetParameter(named);
    if (expected->Param.size() == 1) expected->Param[0] = int16_t{-1};
    expected->DefaultParam = expected->Param;
    expected->FunctionInDLL = 0;
    for (const auto* pins : {expected->PinIn().get(), expected->PinOut().get()})
      for (const auto& pin : *pins) pin->DefaultType = 4;
    EXPECT_EQ(test::describe(*back->Item(original->FunID)), test::describe(*expected));
  }
}

TEST_F(IniFormTest, NumbersUseOneFormWhateverTheLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  zkProcessors c;
  const auto p = c.Add(kId);
  p->Param = {Variant(), 0.5, 0.25f};
  c.ExportToFile(path, kFileIni);
  const std::string text = test::readFile(path);
  EXPECT_NE(text.find("[Par1]\r\n1=0.5\r\n2=0.25\r\n"), std::string::npos) << text;
  const auto back = import(text);
  EXPECT_EQ(back->Item(1)->Param, p->Param);
  std::setlocale(LC_ALL, "C");
  if (!german) GTEST_LOG_(INFO) << "no German locale here; exported under the C locale";

  // A file written under a locale with a decimal comma reads the same.
  const auto old = import(std::string("[") + kId + "]\r\nParameter=P\r\nTypPar=T\r\n"
                          "[P]\r\n1=0,5\r\n[T]\r\n1=4\r\n");
  EXPECT_EQ(old->Item(1)->Param.at(1), Variant(0.5));
}

// A single's text is in range when it rounds to a finite single: the largest single's shortest
// text, which lies beyond it as a double, reads back as that single.
TEST_F(IniFormTest, SinglesAtTheEndsOfTheirRangeReadBack) {
  using limits = std::numeric_limits<float>;
  zkProcessors c;
  const auto p = c.Add(kId);
  p->Param = {Variant(), limits::max(), -limits::max(), limits::min(), limits::denorm_min()};
  c.ExportToFile(path, kFileIni);
  const std::string text = test::readFile(path);
  EXPECT_NE(text.find("1=3.4028235e+38\r\n2=-3.4028235e+38\r\n"), std::string::npos) << text;
  EXPECT_EQ(import(text)->Item(1)->Param, p->Param);
}

TEST_F(IniFormTest, MissingKeysTakeTheirDefaults) {
  const auto c = import(std::string("[") + kId + "]\r\nPinIn=P\r\n[P]\r\n0=1\r\n1=Eingang\r\n");
  const auto p = c->Item(1);
  EXPECT_EQ(p->Caption, "#### !Fehler!");
  EXPECT_EQ(p->Toolbox, "0");
  EXPECT_EQ(p->Funktion()->DllType, "L");
  EXPECT_EQ(p->OutPutType, -1);
  EXPECT_EQ(p->PinOut()->Count(), 0);
  const auto pin = p->PinIn()->Item(1);
  EXPECT_EQ(pin->TipText, "Eingang");
  EXPECT_EQ(pin->DataType, 31);
  EXPECT_EQ(pin->Required, -1);
  EXPECT_EQ(pin->DefaultType, 4);
  EXPECT_EQ(p->Param, VariantArray{int16_t{-1}});
  EXPECT_EQ(p->LastUpdated, Variant());
}

TEST_F(IniFormTest, GroupNumbersBecomePaths) {
  const std::string processors = std::string("[") + kId + "]\r\nGroup=20\r\n[" +
                                 "ABCDEF01-0000-0000-0000-000000000002]\r\nGroup=Fest\\\r\n";
  const auto c = import(processors + "[Groups]\r\n10=Erste\r\n20=Zweite\r\n21=10\r\n30=Dritte\r\n"
                                     "31=20\r\n");
  EXPECT_EQ(c->Item(1)->Toolbox, "Zweite\\");
  EXPECT_EQ(c->Item(2)->Toolbox, "Fest\\");
  const auto nested = import(std::string("[") + kId + "]\r\nGroup=30\r\n[Groups]\r\n10=Erste\r\n"
                             "20=Zweite\r\n30=Dritte\r\n31=20\r\n");
  EXPECT_EQ(nested->Item(1)->Toolbox, "Zweite\\Dritte\\");

  struct Case {
    const char* what;
    std::string groups;
    const char* text;
  };
  const Case refused[] = {
      {"a group that is its own parent", "10=A\r\n20=B\r\n21=20\r\n", "bilden einen Kreis (Gruppe 20)"},
      {"two groups parenting each other", "10=A\r\n20=B\r\n21=30\r\n30=C\r\n31=20\r\n",
       "bilden einen Kreis"},
      {"a group above the last", "10=A\r\n", "Die Gruppe 2 fehlt"},
  };
  for (const Case& r : refused) {
    test::writeFile(path, std::string("[") + kId + "]\r\nGroup=20\r\n[Groups]\r\n" + r.groups);
    zkProcessors c2;
    const auto kept = c2.Add("ABCDEF01-0000-0000-0000-0000000000FF");
    kept->Toolbox = "10";  // would become "A\\" if the refused file were applied
    const plat::AutomationError e = test::errorOf([&] { c2.AddFromFile(path); });
    EXPECT_EQ(e.number(), kErrDamagedDataBase) << r.what;
    EXPECT_NE(e.description().find(r.text), std::string::npos) << e.description();
    EXPECT_EQ(c2.Count(), 1) << r.what;
    EXPECT_EQ(kept->Toolbox, "10") << r.what;
  }
}

TEST_F(IniFormTest, ValuesThatDoNotConvertAreRefused) {
  for (const char* body : {"Locked=vielleicht\r\n", "Output=viele\r\n",
                           "Parameter=P\r\nTypPar=T\r\n[P]\r\n1=1\r\n[T]\r\n1=8\r\n",
                           "Parameter=P\r\nTypPar=T\r\n[P]\r\n1=300\r\n[T]\r\n1=0\r\n",
                           "Parameter=P\r\nTypPar=T\r\n[P]\r\n1=3.4028236e38\r\n[T]\r\n1=3\r\n",
                           "PinIn=P\r\n[P]\r\n0=999999\r\n"}) {
    test::writeFile(path, std::string("[") + kId + "]\r\n" + body);
    zkProcessors c;
    EXPECT_EQ(test::errorOf([&] { c.SetDataBaseFile(path); }).number(), kErrDamagedDataBase)
        << body;
    EXPECT_EQ(c.Count(), 0);
  }
}

// A caption or library name with a character the code page lacks was exported with a "?" in
// its place, in the ini form and in the binary one: the export is refused naming its line (the
// identifier in the binary form's table), and the old file stays.
TEST_F(IniFormTest, AnExportWithACharacterTheCodePageLacksIsRefusedAndTheOldFileStays) {
  const struct {
    int32_t form;
    const char* caption;
    const char* id;
    const char* named;
  } cases[] = {
      {kFileIni, "Łódź", kId, "Caption=Łódź"},
      {kFileIni, "a", "ABCDEF01-0000-0000-0000-00000000000😀", "0=ABCDEF01-0000-0000-0000-00000000000😀"},
      {kFileBin22, "a", "ABCDEF01-0000-0000-0000-00000000000😀", "ABCDEF01-0000-0000-0000-00000000000😀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    test::writeFile(path, "alt");
    zkProcessors catalogue;
    const auto p = catalogue.Add(c.id);
    p->Caption = c.caption;
    p->Param = {Variant()};
    const plat::AutomationError e = test::errorOf([&] { catalogue.ExportToFile(path, c.form); });
    EXPECT_EQ(e.number(), kErrFileAccess);
    EXPECT_EQ(e.description(), "Die Datei \"" + path + "\" kann nicht geschrieben werden: Das Zeichen \"" + (std::string(c.caption) == "a" ? "😀" : "Ł") +
                                   "\" in \"" + c.named + "\" kann in Windows-1252 nicht geschrieben werden.");
    EXPECT_EQ(test::readFile(path), "alt");
  }
}

}  // namespace
}  // namespace procdb
