#include "board/compat.h"

#include "test_support.h"

namespace board::test {
namespace {

using brdSave::MapOldFunID;
using brdSave::MergeParams;
using brdSave::MigrateOldParams;
using procdb::Variant;
using procdb::VariantArray;
using Events = std::vector<std::pair<int32_t, std::string>>;

TEST(CompatTest, OldIdentifiersMapToTheirSuccessors) {
  const std::pair<const char*, const char*> cases[] = {
      {"094B4120-797F-11d2-B878-0020182C2F2F", "8FBAF440-797E-11d2-B878-0020182C2F2F"},
      {"d04bb902-74d3-11d1-bafb-fc516b75b118", "A891DDA0-DAF7-11d2-996F-56D8A1000000"},
      {"7D5F9D00-EB27-11d1-A9E1-0020182C2F2F", "A891DDA0-DAF7-11d2-996F-56D8A1000000"},
      {"4EEBF460-B817-11D1-B2D1-BFB9E6B85F56", "C4B22920-DAF7-11d2-996F-56D8A1000000"},
      {"5689ce30-b37c-11d1-8c19-0040335460ac", "1BFA6C80-AA83-11d2-A4CB-0000B45DA5F2"},
      {"11111111-0000-0000-0000-000000000002", "11111111-0000-0000-0000-000000000002"},
  };
  for (const auto& [old, successor] : cases) EXPECT_EQ(MapOldFunID(old), successor) << old;
}

TEST_F(BoardTest, StoredParametersAreMergedWithTheCatalogueDefaults) {
  const pbProcessor& box = board.box(place(kThresholdId, 0, 0));  // 128.0 and short 1
  const VariantArray defaults{Variant(), 128.0, int16_t{1}};
  const std::string t = "Schwelle, 1 ->";
  const std::string t1 = "Schwelle, 1 -> Parameter 1:";
  const std::string t2 = "Schwelle, 1 -> Parameter 2:";
  struct Case {
    const char* what;
    VariantArray stored;
    VariantArray expected;
    Events events;
  };
  const Case cases[] = {
      {"fewer, same types", {int16_t{0}, 5.0}, {int16_t{0}, 5.0, int16_t{1}}, {}},
      {"none at all", {}, {int16_t{0}, 128.0, int16_t{1}}, {}},
      {"negative marker", {int16_t{-1}, 5.0, int16_t{2}}, {int16_t{0}, 5.0, int16_t{2}}, {}},
      {"fewer, other type",
       {int16_t{0}, "x"},
       defaults,
       {{LE_WARNING, t1}, {LE_PARAM_TYPE_DIFFRENT, t}, {LE_PARAM_DEFAULT_USED, t}}},
      {"more",
       {int16_t{0}, 5.0, int16_t{2}, int16_t{3}},
       defaults,
       {{LE_WARNING, t}, {LE_PARAM_COUNT_DIFFRENT, t}, {LE_PARAM_DEFAULT_USED, t}}},
      {"converted",
       {int16_t{0}, 5.0, int32_t{2}},
       {int16_t{0}, 5.0, int16_t{2}},
       {{LE_WARNING, t2}, {LE_PARAM_TYPE_DIFFRENT, t2}, {LE_PARAM_TYPE_CONVERTED, t2}}},
      {"text converted to a number",
       {int16_t{0}, "7,5", int16_t{2}},
       {int16_t{0}, 7.5, int16_t{2}},
       {{LE_WARNING, t1}, {LE_PARAM_TYPE_DIFFRENT, t1}, {LE_PARAM_TYPE_CONVERTED, t1}}},
      {"not convertible",
       {int16_t{0}, "abc", int16_t{2}},
       defaults,
       {{LE_WARNING, t1}, {LE_PARAM_TYPE_DIFFRENT, t}, {LE_PARAM_DEFAULT_USED, t}}},
      {"overflow",
       {int16_t{0}, 5.0, int32_t{70000}},
       defaults,
       {{LE_WARNING, t2}, {LE_PARAM_TYPE_DIFFRENT, t}, {LE_PARAM_DEFAULT_USED, t}}},
  };
  for (const Case& c : cases) {
    events.errors.clear();
    EXPECT_EQ(MergeParams(board, box, c.stored), c.expected) << c.what;
    EXPECT_EQ(events.errors, c.events) << c.what;
  }

  pbProcessor unknown = box;
  unknown.Known = false;
  events.errors.clear();
  const VariantArray odd{int16_t{-2}, "x", "y", "z"};
  EXPECT_EQ(MergeParams(board, unknown, odd), odd);
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(BoardTest, OldParameterValuesOfThreeProcessorsAreMigrated) {
  const char* chart = "8FBAF440-797E-11d2-B878-0020182C2F2F";
  const char* input = "A891DDA0-DAF7-11d2-996F-56D8A1000000";
  addProcessor(*catalogue, chart, "Diagramm", {{0x1f, 4}}, {},
               {Variant(), std::string(), int32_t{1}});
  addProcessor(*catalogue, input, "Input (Datei)", {}, {{0x1f, 4}},
               {Variant(), std::string(), int32_t{5}});
  const std::pair<const char*, int32_t> templates[] = {
      {"Rfile://\\Chart 2d.vtc", 3},     {"rfile://\\chart 3d_b.vtc", 2},
      {"Rfile://\\Chart 3D_F.vtc", 0},   {"Rfile://\\Chart 3D_SF.vtc", 0},
      {"Rfile://\\Eigene.vtc", 1},       {"", 9},
  };
  for (const auto& [file, kind] : templates) {
    pbProcessor& box = board.box(place(chart, 0, 0));
    box.Param = {Variant(), std::string(file), int32_t{9}};
    MigrateOldParams(board, box);
    EXPECT_EQ(box.Param[2], Variant(kind)) << file;
    EXPECT_EQ(box.Param[1], Variant(std::string())) << file;
  }
  pbProcessor& in = board.box(place(input, 0, 0));
  in.Param = {Variant(), std::string("a.bmp"), int32_t{2}};
  MigrateOldParams(board, in);
  EXPECT_EQ(in.Param, (VariantArray{Variant(), std::string("a.bmp"), int32_t{5}}));
  in.Param.resize(2);  // too short to migrate: left alone
  MigrateOldParams(board, in);
  EXPECT_EQ(in.Param.size(), 2U);

  pbProcessor& other = board.box(place(kThresholdId, 0, 0));
  const VariantArray before = other.Param;
  MigrateOldParams(board, other);
  EXPECT_EQ(other.Param, before);
}

}  // namespace
}  // namespace board::test
