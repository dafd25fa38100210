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

}  // namespace
}  // namespace procdb
