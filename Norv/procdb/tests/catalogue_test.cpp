#include "procdb/catalogue.h"

#include "procdb/errors.h"
#include "procdb/testing/fake_catalogue.h"
#include "test_support.h"

namespace procdb {
namespace {

std::string id(int n) { return "00000000-0000-0000-0000-" + std::string(11, '0') + std::to_string(n); }

TEST(Descriptions, PinsAndParametersKeepOrderAndFindNamesWithoutCase) {
  zkPins pins;
  for (const char* tip : {"a", "b", "c"}) pins.Add()->TipText = tip;
  pins.Remove(2);
  ASSERT_EQ(pins.Count(), 2);
  EXPECT_EQ(pins.Item(2)->TipText, "c");
  EXPECT_EQ(test::errorOf([&] { pins.Item(3); }).number(), kErrSubscript);

  zkParameters params;
  params.Add("Schwelle", 4, 128.0);
  params.Add("", 1, int16_t{1});
  params.Add("", 1, int16_t{2});  // unnamed entries have no key, so they never collide
  EXPECT_TRUE(params.Exist("schwelle"));
  EXPECT_EQ(params.Item("SCHWELLE")->DefaultValue, Variant(128.0));
  EXPECT_EQ(params.Item(3)->Value, Variant(int16_t{2}));
  EXPECT_EQ(test::errorOf([&] { params.Item(""); }).number(), kErrSubscript);
  EXPECT_EQ(test::errorOf([&] { params.Add("SCHWELLE", 4, 1.0); }).number(), kErrDuplicateKey);
}

TEST(Descriptions, CopySharesNamedParametersButNothingElse) {
  auto source = testing::smallTestingCatalogue()->Item(testing::kThresholdId);
  source->Funktion()->lpFktPtr = source.get();
  source->Funktion()->hModule = source.get();
  const auto copy = source->Copy();
  EXPECT_EQ(test::describe(*copy), test::describe(*source));
  EXPECT_EQ(copy->Funktion()->lpFktPtr, nullptr);
  EXPECT_EQ(copy->Funktion()->hModule, nullptr);

  copy->Parameter()->Item("Schwelle")->Value = 7.0;
  EXPECT_EQ(source->Parameter()->Item("Schwelle")->Value, Variant(7.0));
  copy->PinIn()->Item(1)->TipText = "changed";
  copy->Config()->Caption = "changed";
  copy->Param[1] = 1.0;
  EXPECT_EQ(source->PinIn()->Item(1)->TipText, "Bilddaten");
  EXPECT_EQ(source->Config()->Caption, "");
  EXPECT_EQ(source->Param[1], Variant(128.0));
}

TEST(Catalogue, AddReplacesInPlaceAndKeepsTheGivenCase) {
  zkProcessors c;
  c.Add(id(1));
  c.Add("AAAAAAAA-0000-0000-0000-000000000002")->Caption = "old";
  c.Add(id(3));
  const auto replaced = c.Add("aaaaaaaa-0000-0000-0000-000000000002");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(2), replaced);
  EXPECT_EQ(replaced->Index, 2);
  EXPECT_EQ(replaced->FunID, "aaaaaaaa-0000-0000-0000-000000000002");
  EXPECT_EQ(c.Item("AAAAAAAA-0000-0000-0000-000000000002")->Caption, "");
}

TEST(Catalogue, LooksUpByPositionOrIdentifier) {
  zkProcessors c;
  for (int n = 1; n <= 3; ++n) c.Add(id(n));
  EXPECT_EQ(c.Item(0), nullptr);
  EXPECT_EQ(c.Item("11111111-2222-3333-4444-555555555555"), nullptr);
  EXPECT_EQ(test::errorOf([&] { c.Item(4); }).number(), kErrSubscript);
  EXPECT_EQ(test::errorOf([&] { c.Item(-1); }).number(), kErrSubscript);

  auto stranger = std::make_shared<zkProcessor>();
  stranger->FunID = id(2);
  EXPECT_FALSE(c.AddAsObj(stranger));
  EXPECT_EQ(c.Count(), 3);

  const auto third = c.Item(3);
  c.Remove(2);
  c.Remove("11111111-2222-3333-4444-555555555555");
  c.Remove(9);
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(2), third);
  EXPECT_EQ(third->Index, 2);
}

TEST(Catalogue, RefusesAnIdentifierThatIsNot36CharactersLong) {
  zkProcessors c;
  const plat::AutomationError e = test::errorOf([&] { c.Add("1234"); });
  EXPECT_EQ(e.number(), 111111);
  EXPECT_EQ(e.description(), "Eine Funktions-ID muß angegeben werden!");
  EXPECT_EQ(c.Count(), 0);
}


// Descriptions read in part from a database file, as a reader asked for the header only leaves
// them, and their completion on demand.
class PartialReadTest : public ::testing::Test {
 protected:
  // The small catalogue written to the database file in the form `code`, then read whole.
  std::shared_ptr<zkProcessors> written(int32_t code) {
    const auto source = testing::smallTestingCatalogue();
    for (const auto& p : *source) p->LastUpdated = Variant::Date(37095.5859);
    source->ExportToFile(path, code);
    auto whole = std::make_shared<zkProcessors>();
    whole->SetDataBaseFile(path);
    return whole;
  }
  // A catalogue bound to the same file whose descriptions are fresh ones with their header
  // read only.
  std::shared_ptr<zkProcessors> headerOnly(const zkProcessors& whole) {
    auto c = std::make_shared<zkProcessors>();
    c->SetDataBaseFile(path);
    for (const auto& p : whole) {
      const auto pending = c->Add(p->FunID);
      pending->FileOffset = p->FileOffset;
      c->LoadProcessor(*pending, true, false);
    }
    return c;
  }

  struct Form {
    const char* what;
    int32_t code;
  };
  static constexpr Form kForms[] = {
      {"ini", kFileIni}, {"2.0", kFileBin20}, {"2.1", kFileBin21}, {"2.2", kFileBin22}};

  test::TempDir dir;
  std::string path = dir.file("ProcMain.npi");
};

TEST_F(PartialReadTest, FirstGetterCompletesAHeaderOnlyReadAsAWholeReadDoes) {
  for (const Form& form : kForms) {
    const auto whole = written(form.code);
    const auto lazy = headerOnly(*whole);
    ASSERT_EQ(lazy->Count(), 4) << form.what;
    for (int32_t i = 1; i <= 4; ++i) {
      const auto p = lazy->Item(i);
      const auto expected = whole->Item(i);
      EXPECT_FALSE(p->FunctionLoaded() || p->DetailsLoaded()) << form.what;
      EXPECT_EQ(p->Caption, expected->Caption) << form.what;
      EXPECT_EQ(p->Toolbox, expected->Toolbox) << form.what;
      EXPECT_TRUE(p->Param.empty()) << form.what;
      EXPECT_EQ(p->PinIn()->Count(), expected->PinIn()->Count()) << form.what;
      EXPECT_TRUE(p->FunctionLoaded() && p->DetailsLoaded()) << form.what;
      EXPECT_EQ(test::describe(*p), test::describe(*expected)) << form.what;
    }
    // Completed descriptions never read again: the file is gone for good.
    std::filesystem::resize_file(path, 0);
    for (int32_t i = 1; i <= 4; ++i)
      EXPECT_EQ(test::describe(*lazy->Item(i)), test::describe(*whole->Item(i))) << form.what;
  }
}

TEST_F(PartialReadTest, FunktionReadsTheFunctionPartOnly) {
  for (const Form& form : kForms) {
    const auto whole = written(form.code);
    const auto lazy = headerOnly(*whole);
    const auto p = lazy->Item(testing::kThresholdId);
    const auto expected = whole->Item(testing::kThresholdId);
    EXPECT_EQ(p->Funktion()->FKTname, "_Threshold") << form.what;
    EXPECT_EQ(p->Funktion()->DLLName, expected->Funktion()->DLLName) << form.what;
    EXPECT_TRUE(p->FunctionLoaded()) << form.what;
    EXPECT_FALSE(p->DetailsLoaded()) << form.what;
    EXPECT_TRUE(p->Param.empty() && p->DefaultParam.empty()) << form.what;
    EXPECT_EQ(p->OutPutType, 0) << form.what;
    EXPECT_EQ(p->Config()->FKTname, "DlgSchwelle") << form.what;
    EXPECT_TRUE(p->DetailsLoaded()) << form.what;
    EXPECT_EQ(test::describe(*p), test::describe(*expected)) << form.what;
  }
}

TEST_F(PartialReadTest, ExportCompletesEveryPendingDescriptionBeforeTheFileIsRewritten) {
  for (const Form& form : {kForms[0], kForms[3]}) {
    const auto whole = written(kFileBin22);
    const auto lazy = headerOnly(*whole);
    const std::string expected = dir.file("expected");
    whole->ExportToFile(expected, form.code);
    lazy->ExportToFile(path, form.code);  // over the very file the pending parts are in
    EXPECT_EQ(test::readFile(path), test::readFile(expected)) << form.what;
    for (const auto& p : *lazy) EXPECT_TRUE(p->DetailsLoaded()) << form.what;
  }
}

TEST_F(PartialReadTest, CopyKeepsTheFlagsAndNeverReadsTheFileItself) {
  const auto whole = written(kFileBin21);
  const auto lazy = headerOnly(*whole);
  const auto pending = lazy->Item(testing::kViewId);
  const auto copy = pending->Copy();
  EXPECT_TRUE(pending->DetailsLoaded());  // the source is completed before it is copied
  EXPECT_TRUE(copy->FunctionLoaded() && copy->DetailsLoaded());
  EXPECT_EQ(copy->FileOffset, pending->FileOffset);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(test::describe(*copy), test::describe(*whole->Item(testing::kViewId)));

  // A description pending without a catalogue stays as it is, and so does its copy.
  auto alone = std::make_shared<zkProcessor>();
  alone->FileOffset = pending->FileOffset;
  alone->SetFunctionLoaded(true);
  const auto aloneCopy = alone->Copy();
  EXPECT_TRUE(aloneCopy->FunctionLoaded());
  EXPECT_FALSE(aloneCopy->DetailsLoaded());
  EXPECT_EQ(aloneCopy->PinIn()->Count(), 0);
  EXPECT_FALSE(aloneCopy->DetailsLoaded());
}

TEST_F(PartialReadTest, DamagedRecordRaisesTheDamageOnceAndIsNotReadAgain) {
  testing::smallTestingCatalogue()->ExportToFile(path, kFileBin22);
  std::string bytes = test::readFile(path);
  const auto offset = static_cast<int32_t>(bytes.size()) + 1;
  // A record past the end marker, which no table entry names: its parameter count runs past the
  // end of the file.
  bytes += test::Bytes()
               .str("Test\\").str("Kaputt").i16(0)
               .str("_Broken").str("TestProcs.so").str("L")
               .str("").str("").str("").str("")
               .i16(0).i32(0).i16(1).i32(-1).i32(-1)
               .i32(1000000000)
               .data();
  bytes.replace(28, 4, test::Bytes().i32(static_cast<int32_t>(bytes.size())).data());
  test::writeFile(path, bytes);
  const auto c = std::make_shared<zkProcessors>();
  c->SetDataBaseFile(path);
  ASSERT_EQ(c->Count(), 4);

  const auto pastTheEnd = static_cast<int32_t>(bytes.size()) + 100;
  struct Case {
    const char* what;
    int32_t offset;
    bool details;  // asked for through PinIn(), else through Funktion()
  };
  const Case cases[] = {{"parameter count past the end", offset, true},
                        {"record past the end, details", pastTheEnd, true},
                        {"record past the end, function", pastTheEnd, false}};
  int n = 0;
  for (const Case& k : cases) {
    const auto p = c->Add("22222222-0000-0000-0000-00000000000" + std::to_string(++n));
    p->FileOffset = k.offset;
    const auto ask = [&] { k.details ? (void)p->PinIn() : (void)p->Funktion(); };
    const plat::AutomationError e = test::errorOf(ask);
    EXPECT_EQ(e.number(), kErrDamagedDataBase) << k.what;
    EXPECT_NE(e.description().find("ist beschädigt"), std::string::npos) << e.description();
    EXPECT_TRUE(k.details ? p->DetailsLoaded() : p->FunctionLoaded()) << k.what;
    EXPECT_NO_THROW(ask()) << k.what;
  }
  // The function-only failure left the details pending: the export completes them and fails.
  EXPECT_EQ(test::errorOf([&] { c->ExportToFile(path, kFileBin22); }).number(),
            kErrDamagedDataBase);
  EXPECT_EQ(test::readFile(path), bytes);
  EXPECT_NO_THROW(c->LoadAll());
}

TEST_F(PartialReadTest, CompletingKeepsTheToolBoxPathBuiltFromAGroupNumber) {
  const std::string id = "ABCDEF01-0000-0000-0000-000000000001";
  test::writeFile(path, "[" + id + "]\r\nGroup=20\r\nDLL_FktName=_Add\r\n"
                        "[Groups]\r\n10=Erste\r\n20=Zweite\r\n21=10\r\n");
  const auto c = std::make_shared<zkProcessors>();
  c->SetDataBaseFile(path);
  const auto p = c->Add(id);
  c->LoadProcessor(*p, true, false);
  ASSERT_EQ(p->Toolbox, "20");
  p->Toolbox = "Zweite\\";  // what an import with a "Groups" section makes of the number
  EXPECT_EQ(p->Funktion()->FKTname, "_Add");
  EXPECT_EQ(p->PinIn()->Count(), 0);
  EXPECT_EQ(p->Toolbox, "Zweite\\");
}

TEST(Catalogue, DescriptionOutlivingItsCatalogueHasNoParent) {
  std::shared_ptr<zkProcessor> kept;
  {
    zkProcessors c;
    kept = c.Add(id(1));
    EXPECT_EQ(kept->Parent(), &c);
  }
  EXPECT_EQ(kept->Parent(), nullptr);
  EXPECT_EQ(kept->PinIn()->Count(), 0);
  EXPECT_FALSE(kept->DetailsLoaded());
}

}  // namespace
}  // namespace procdb
