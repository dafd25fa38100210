#include "procdb/catalogue.h"
#include "procdb/errors.h"
#include "procdb/testing/fake_catalogue.h"
#include "test_support.h"

namespace procdb {
namespace {

using test::Bytes;
using test::TempDir;

constexpr const char* kNpiId = "11111111-0000-0000-0000-000000000002";

Bytes header(int32_t length, int32_t minor) {
  return Bytes().padded("Norvalis", 16).padded("zkf", 8).i32(501).i32(length).i32(2).i32(minor)
      .i32(0).i32(0);
}

// A database of one record around `record`, with the end marker.
std::string oneRecordFile(const Bytes& record, int32_t minor) {
  const int32_t length = 48 + 4 + 40 + static_cast<int32_t>(record.size()) + 4;
  return header(length, minor).i32(1).padded(kNpiId, 36).i32(93).data() + record.data() +
         Bytes().i32(2147483647).data();
}

std::shared_ptr<zkProcessors> oneThreshold() {
  auto c = std::make_shared<zkProcessors>();
  const auto p = c->Add(kNpiId);
  p->Toolbox = "Test\\Filter\\";
  p->Caption = "Schwelle";
  p->Funktion()->FKTname = "_Threshold";
  p->Funktion()->DLLName = "TestProcs.so";
  p->Funktion()->DllType = "L";
  p->Config()->FKTname = "DlgSchwelle";
  p->Config()->DLLName = "TestProcs.so";
  p->Config()->DllType = "L";
  p->FunctionInDLL = 1;
  p->Param = p->DefaultParam = {Variant(), 128.0};
  p->Parameter()->Add("Schwelle", 4, 128.0);
  const auto pin = p->PinIn()->Add();
  pin->DataType = 17;
  pin->Required = -1;
  pin->TipText = "Bilddaten";
  return c;
}

class NpiFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("ProcMain.npi");
};

TEST_F(NpiFileTest, EmptyCatalogueIsHeaderCountAndEndMarker) {
  zkProcessors c;
  c.ExportToFile(path, kFileBin22);
  EXPECT_EQ(test::readFile(path), header(56, 2).i32(0).i32(2147483647).data());
  c.Add(kNpiId);
  c.SetDataBaseFile(path);
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.FileVersion(), kFileBin22);
}

TEST_F(NpiFileTest, OneRecordVersion22ByteForByte) {
  const Bytes record = Bytes()
                           .str("Test\\Filter\\").str("Schwelle").i16(0)  // empty date
                           .str("_Threshold").str("TestProcs.so").str("L")
                           .str("").str("DlgSchwelle").str("TestProcs.so").str("L")
                           .i16(0)          // Locked
                           .i32(0)          // OutPutType
                           .i16(1)          // FunctionInDLL as the library answered
                           .i32(1).i32(0).i32(5).f64(128)   // Param
                           .i32(1).i32(0).i32(5).f64(128)   // DefaultParam
                           .i32(1).str("Schwelle").i32(4)   // one named parameter
                           .i16(5).f64(128).i16(5).f64(128)
                           .i32(1).i32(17).i32(0).i16(-1).str("Bilddaten")  // input pin
                           .i32(0);                                         // no output pin
  oneThreshold()->ExportToFile(path, kFileBin22);
  const std::string bytes = test::readFile(path);
  EXPECT_EQ(test::hex(bytes), test::hex(oneRecordFile(record, 2)));
  EXPECT_EQ(test::hex(bytes.substr(88, 4)), "5D 00 00 00");  // the record starts at position 93

  zkProcessors back;
  back.SetDataBaseFile(path);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(test::describe(*back.Item(1)), test::describe(*oneThreshold()->Item(1)));
}

TEST_F(NpiFileTest, EachVersionReadsWhatItCarries) {
  const auto source = testing::smallTestingCatalogue();
  for (const auto& p : *source) p->LastUpdated = Variant::Date(37095.5859);
  for (int32_t code : {kFileBin20, kFileBin21, kFileBin22}) {
    source->ExportToFile(path, code);
    zkProcessors back;
    back.SetDataBaseFile(path);
    ASSERT_EQ(back.Count(), source->Count()) << code;
    for (int32_t i = 1; i <= source->Count(); ++i) {
      auto expected = source->Item(i)->Copy();
      if (code < kFileBin22) expected->SetParameter(nullptr);  // named parameters are 2.2 only
      if (code < kFileBin21) expected->FunctionInDLL = 0;     // the flag came with 2.1
      EXPECT_EQ(test::describe(*back.Item(i)), test::describe(*expected)) << code;
      EXPECT_EQ(back.Item(i)->Index, i);
    }
  }
}

TEST_F(NpiFileTest, Version21KeepsTheFlagAfterTheOutputType) {
  const Bytes record = Bytes()
                           .str("Filter\\").str("Negation").i16(0)
                           .str("_Negate").str("Pix.so").str("L")
                           .str("").str("").str("Pix.so").str("")
                           .i16(-1)                       // Locked
                           .i32(0).i32(0).i32(0).i32(0)   // Param, DefaultParam: element 0 empty
                           .i32(4)                        // OutPutType
                           .i16(1)                        // FunctionInDLL
                           .i32(1).i32(1).i32(0).i16(0).str("in")
                           .i32(1).i32(16).i32(4).i16(0).str("out");
  test::writeFile(path, oneRecordFile(record, 1));
  zkProcessors c;
  c.SetDataBaseFile(path);
  ASSERT_EQ(c.Count(), 1);
  const auto p = c.Item(1);
  EXPECT_EQ(c.FileVersion(), kFileBin21);
  EXPECT_EQ(p->Locked, -1);
  EXPECT_EQ(p->OutPutType, 4);
  EXPECT_EQ(p->FunctionInDLL, 1);
  EXPECT_EQ(p->PinOut()->Item(1)->TipText, "out");
  EXPECT_EQ(p->PinOut()->Item(1)->DefaultType, 4);
  EXPECT_EQ(p->Parameter()->Count(), 0);
}

TEST_F(NpiFileTest, HeaderDecidesTheReader) {
  const std::string valid = header(56, 2).i32(0).i32(2147483647).data();
  const auto patched = [&](size_t at, const std::string& bytes) {
    std::string s = valid;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int32_t code;
  };
  const Case cases[] = {
      {"tag in capitals", patched(0, "NORVALIS"), kFileBin22},
      {"minor 0", patched(36, Bytes().i32(0).data()), kFileBin20},
      {"minor 3", patched(36, Bytes().i32(3).data()), kFileTooNew},
      {"minor -1", patched(36, Bytes().i32(-1).data()), kFileTooOld},
      {"major 1", patched(32, Bytes().i32(1).data()), kFileTooOld},
      {"major 3", patched(32, Bytes().i32(3).data()), kFileTooNew},
      {"another format number", patched(24, Bytes().i32(500).data()), kFileIni},
      {"another file type", patched(16, "zkp"), kFileIni},
      {"shorter than a header", valid.substr(0, 20), kFileIni},
  };
  for (const Case& c : cases) {
    test::writeFile(path, c.bytes);
    EXPECT_EQ(zkProcessors::CheckFileHeader(path), c.code) << c.what;
  }
  test::writeFile(path, patched(36, Bytes().i32(3).data()));
  const auto catalogue = testing::smallTestingCatalogue();
  catalogue->SetDataBaseFile(path);
  EXPECT_EQ(catalogue->Count(), 0);
  EXPECT_EQ(catalogue->FileVersion(), kFileTooNew);
}

TEST_F(NpiFileTest, MissingFileKeepsTheListAndStoresTheName) {
  const auto catalogue = testing::smallTestingCatalogue();
  catalogue->SetDataBaseFile(dir.file("none.npi"));
  EXPECT_EQ(catalogue->Count(), 4);
  EXPECT_EQ(catalogue->DataBaseFile(), dir.file("none.npi"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.npi")));
}

TEST_F(NpiFileTest, DamagedFileIsRefusedWholeNeverHalfRead) {
  testing::smallTestingCatalogue()->ExportToFile(path, kFileBin22);
  const std::string valid = test::readFile(path);
  const int32_t firstRecord = 48 + 4 + 4 * 40 + 1;
  const auto patched = [&](size_t at, int32_t v) {
    std::string s = valid;
    s.replace(at, 4, Bytes().i32(v).data());
    return s;
  };
  std::string cut = valid.substr(0, valid.size() - 30);  // last record cut, length made to fit
  cut.replace(28, 4, Bytes().i32(static_cast<int32_t>(cut.size())).data());
  const Bytes hugePins = Bytes()
                             .str("").str("x").i16(0).str("").str("").str("").str("").str("")
                             .str("").str("").i16(0).i32(-1).i32(-1).i32(0).i32(1000000000);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"length field one byte off", patched(28, static_cast<int32_t>(valid.size()) + 1)},
      {"count beyond the file", patched(48, 0x7fffffff)},
      {"negative count", patched(48, -4)},
      {"record position beyond the file", patched(52 + 36, 0x7fffff00)},
      {"text length beyond the file", patched(firstRecord - 1, 0x10000000)},
      {"last record cut short", cut},
      {"pin count beyond the file", oneRecordFile(hugePins, 0)},
  };
  for (const Case& c : cases) {
    test::writeFile(path, c.bytes);
    const auto catalogue = testing::smallTestingCatalogue();
    const plat::AutomationError e = test::errorOf([&] { catalogue->SetDataBaseFile(path); });
    EXPECT_EQ(e.number(), kErrDamagedDataBase) << c.what;
    EXPECT_NE(e.description().find("ist beschädigt"), std::string::npos) << e.description();
    EXPECT_EQ(catalogue->Count(), 0) << c.what;
  }
}

TEST_F(NpiFileTest, DuplicateEntriesFirstWinsOnLoadLastWinsOnImport) {
  const auto source = testing::smallTestingCatalogue();
  source->ExportToFile(path, kFileBin22);
  std::string bytes = test::readFile(path);
  bytes.replace(52 + 40, 36, testing::kSourceId);  // entry 2 now names processor 1
  test::writeFile(path, bytes);

  zkProcessors loaded;
  loaded.SetDataBaseFile(path);
  EXPECT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.Item(testing::kSourceId)->Caption, "Bild lesen");

  zkProcessors imported;
  const auto added = imported.AddFromFile(path);
  EXPECT_EQ(added.size(), 4u);
  EXPECT_EQ(imported.LastRead(), nullptr);  // the read list lives only while the file is read
  EXPECT_EQ(imported.Count(), 3);
  EXPECT_EQ(imported.Item(testing::kSourceId)->Caption, "Schwelle");
  EXPECT_EQ(imported.Item(testing::kSourceId)->LastUpdated.vt(), VT_DATE);
}

TEST_F(NpiFileTest, OtherCodesWriteNothing) {
  EXPECT_EQ(testing::smallTestingCatalogue()->ExportToFile(path, 5), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace procdb
