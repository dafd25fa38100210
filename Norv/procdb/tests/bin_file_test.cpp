#include "procdb/bin_file.h"

#include "platform/text_lines.h"
#include "procdb/errors.h"
#include "test_support.h"

namespace procdb {
namespace {

using test::Bytes;
using test::hex;
using test::TempDir;

class BinFileTest : public ::testing::Test {
 protected:
  std::string written(const std::function<void(zkBinFile&)>& put) {
    const std::string path = dir.file("values.bin");
    std::filesystem::remove(path);
    {
      zkBinFile f;
      f.SetFileName(path);
      put(f);
    }
    return test::readFile(path);
  }
  TempDir dir;
};

TEST_F(BinFileTest, EncodesEachKindAsTheFilesStoreIt) {
  struct Case {
    const char* what;
    std::function<void(zkBinFile&)> put;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty Str", [](zkBinFile& f) { f.PutStr(""); }, "00 00 00 00"},
      {"Str in Windows-1252", [](zkBinFile& f) { f.PutStr("ä€"); }, "02 00 00 00 E4 80"},
      {"Bool true", [](zkBinFile& f) { f.PutBool(true); }, "FF FF"},
      {"Bool held as 1", [](zkBinFile& f) { f.PutBool(int16_t{1}); }, "01 00"},
      {"VarField of 7, ab, empty",
       [](zkBinFile& f) { f.PutVarField({int32_t{7}, "ab", Variant()}); },
       "02 00 00 00 03 00 00 00 07 00 00 00 08 00 00 00 02 00 00 00 61 62 00 00 00 00"},
      {"Var date", [](zkBinFile& f) { f.PutVar(Variant::Date(1.5)); },
       "07 00 00 00 00 00 00 00 F8 3F"},
      {"Var text has a 16-bit count", [](zkBinFile& f) { f.PutVar("ab"); }, "08 00 02 00 61 62"},
      {"Data of a short", [](zkBinFile& f) { f.PutData(int16_t{-2}); }, "FE FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(written(c.put)), c.bytes) << c.what;
}

TEST_F(BinFileTest, ReadsBackEveryValueInTheOrderWritten) {
  const VariantArray field = {Variant(), int16_t{-3}, int32_t{70000}, 0.25f, 1e300, "Größe",
                              uint8_t{200}, Variant::Date(2.5), Variant::Boolean(true)};
  const std::vector<Variant> vars = {Variant(), Variant::Null(), int16_t{5}, int32_t{-9}, 1.5f,
                                     2.25, Variant::Currency(123456), Variant::Date(37095.5),
                                     "Bild", Variant::Error(7), Variant::Boolean(false),
                                     uint8_t{255}};
  const std::string path = dir.file("round.bin");
  zkBinFile f;
  f.SetFileName(path);
  f.PutVarField(field);
  for (const Variant& v : vars) f.PutVar(v);
  f.PutStr("Schwelle");
  f.SetPosition(1);
  const VariantArray back = f.GetVarField();
  // Date and Boolean elements of a field are stored as their code alone and come back empty.
  VariantArray expected = field;
  expected[7] = Variant();
  expected[8] = Variant();
  EXPECT_EQ(back, expected);
  for (const Variant& v : vars) EXPECT_EQ(f.GetVar(), v);
  EXPECT_EQ(f.GetStr(), "Schwelle");
}

// Texts are Windows-1252 in the file: one the code page cannot hold is refused before any of it is
// written (its length included), never stored with a character changed to "?".
TEST_F(BinFileTest, ATextTheCodePageCannotHoldIsRefusedNotWrittenChanged) {
  const struct {
    const char* what;
    std::function<void(zkBinFile&)> put;
  } cases[] = {
      {"Str", [](zkBinFile& f) { f.PutStr("Łódź.bmp"); }},
      {"Var", [](zkBinFile& f) { f.PutVar("Łódź 😀 end"); }},
      {"a text in a VarField", [](zkBinFile& f) { f.PutVarField({int32_t{1}, "ä😀"}); }},
      {"a header tag", [](zkBinFile& f) { zkFileHeader{"Ł", "zkp", 101, 0, 2, 0, 0, 0}.Write(f); }},
      {"bytes that are no UTF-8", [](zkBinFile& f) { f.PutStr("a\xFC"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string said;
    const std::string bytes = written([&](zkBinFile& f) {
      f.PutLng(7);
      try {
        c.put(f);
      } catch (const ValueNotKept& e) {
        said = e.description();
      }
    });
    EXPECT_NE(said.find("Windows-1252"), std::string::npos);
    EXPECT_TRUE(plat::isUtf8(said)) << said;  // bytes that are no UTF-8 are named as "\xNN"
    EXPECT_EQ(hex(bytes).substr(0, 11), "07 00 00 00");
    EXPECT_EQ(bytes.find('?'), std::string::npos);
  }
}

TEST_F(BinFileTest, OpeningKeepsBytesAndClosingKeepsTheName) {
  const std::string path = dir.file("old.bin");
  test::writeFile(path, "ABCDEFGH");
  zkBinFile f;
  f.SetFileName(path);
  f.PutLng(0x34333231);
  f.CloseFile();
  EXPECT_EQ(test::readFile(path), "1234EFGH");
  f.SetFileName(path);
  f.SetFileName("");
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.FileName(), path);
}

TEST_F(BinFileTest, CountsBeyondTheEndRaiseInsteadOfReading) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(zkBinFile&)> get;
    int32_t number;
  };
  const Case cases[] = {
      {"Str longer than the file", Bytes().i32(1000).raw("ab").data(),
       [](zkBinFile& f) { f.GetStr(); }, kErrPastEnd},
      {"Str of negative length", Bytes().i32(-1).data(), [](zkBinFile& f) { f.GetStr(); },
       kErrInvalidCall},
      {"VarField of two billion elements", Bytes().i32(2000000000).i32(3).data(),
       [](zkBinFile& f) { f.GetVarField(); }, kErrPastEnd},
      {"Var text longer than the file", Bytes().i16(8).i16(500).data(),
       [](zkBinFile& f) { f.GetVar(); }, kErrPastEnd},
      {"Long cut short", "ab", [](zkBinFile& f) { f.GetLng(); }, kErrPastEnd},
      {"Var of an unknown type", Bytes().i16(99).data(), [](zkBinFile& f) { f.GetVar(); },
       kErrInvalidCall},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("damaged.bin");
    test::writeFile(path, c.bytes);
    zkBinFile f;
    f.SetFileName(path);
    EXPECT_EQ(test::errorOf([&] { c.get(f); }).number(), c.number) << c.what;
  }
}

TEST_F(BinFileTest, WithoutAFileEveryAccessRaises) {
  zkBinFile f;
  EXPECT_EQ(test::errorOf([&] { f.PutLng(1); }).number(), kErrBadFile);
  f.SetFileName(dir.file("missing-folder/x.bin"));  // cannot be created: no error yet
  EXPECT_EQ(test::errorOf([&] { f.GetByte(); }).number(), kErrBadFile);
}

TEST_F(BinFileTest, HeaderMatchesTrimmedAndWithoutRegardToCase) {
  const std::string path = dir.file("h.bin");
  zkBinFile f;
  f.SetFileName(path);
  zkFileHeader{"NORVALIS", "ZKF", 501, 48, 2, 2, 0, 0}.Write(f);
  f.SetPosition(1);
  const zkFileHeader h = zkFileHeader::Read(f);
  EXPECT_EQ(f.Position(), 49);
  EXPECT_TRUE(h.Matches("Norvalis", "zkf", 501));
  EXPECT_FALSE(h.Matches("Norvalis", "zkp", 501));
  EXPECT_EQ(h.Minor, 2);
}

}  // namespace
}  // namespace procdb
