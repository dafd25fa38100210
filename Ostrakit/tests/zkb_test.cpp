// The .zkb matrix file.
#include <gtest/gtest.h>

#include <cstring>

#include "Ostrakit/zkFile_zkb.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

// 3 objects of 4 elements: object o has the values o*10 + e (e = 0..3).
zkArray threeByFour() {
  zkArray a = zkArray::of<double>({{0, 3}, {0, 4}});
  for (int o = 0; o < 3; ++o)
    for (int e = 0; e < 4; ++e) a.set({o, e}, o * 10.0 + e);
  return a;
}

template <class T>
void put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putText(std::string& out, const std::string& s) {
  put<int32_t>(out, static_cast<int32_t>(s.size()));
  out += s;
}

// A file built byte by byte: one pair, the 3 x 4 doubles in the given block order, and names.
std::string fixture(bool objectMajor, int32_t dataType = 4) {
  std::string f;
  put<int32_t>(f, 1);
  putText(f, " 6CDF9090-DB73-11d2-9970-E08431000000 ");
  put<int32_t>(f, 1);
  putText(f, "Authors");
  putText(f, " someone ");
  for (int32_t v : {3, 2, 2, 1, dataType}) put<int32_t>(f, v);
  put<int16_t>(f, objectMajor ? -1 : 0);
  put<int16_t>(f, -1);
  put<int16_t>(f, 0);
  put<int32_t>(f, 0);
  for (int i = 0; i < 12; ++i) {
    int o = objectMajor ? i / 4 : i % 3;
    int e = objectMajor ? i % 4 : i / 3;
    put<double>(f, o * 10.0 + e);
  }
  put<int32_t>(f, 3);
  for (const char* n : {"a ", " b", "\xE4"}) putText(f, n);
  return f;
}

TEST(Zkb, WritesTheElementMajorLayout) {
  TempDir dir;
  zkFile_zkb z;
  z.File = dir / "m.zkb";
  z.WriteFile(zkValue(threeByFour()));
  std::string bytes = readBytes(z.File);
  std::string info;
  put<int32_t>(info, 1);
  putText(info, CFileInfoHeader::ID_ZKB);
  put<int32_t>(info, 3);
  ASSERT_EQ(bytes.compare(0, info.size(), info), 0);
  // The matrix header and the data close the file: 30 + 96 bytes.
  ASSERT_GE(bytes.size(), 126u);
  std::string tail = bytes.substr(bytes.size() - 126);
  std::string header;
  for (int32_t v : {3, 4, 1, 1, 4}) put<int32_t>(header, v);
  header.append(10, '\0');
  EXPECT_EQ(tail.substr(0, 30), header);
  std::vector<double> data(12);
  std::memcpy(data.data(), tail.data() + 30, 96);
  EXPECT_EQ(data, (std::vector<double>{0, 10, 20, 1, 11, 21, 2, 12, 22, 3, 13, 23}));
  EXPECT_NE(bytes.find("Created"), std::string::npos);
}

TEST(Zkb, ReadsBothBlockOrdersIntoTheSameArray) {
  TempDir dir;
  for (bool objectMajor : {false, true}) {
    writeBytes(dir / "f.zkb", fixture(objectMajor));
    zkFile_zkb z;
    z.File = dir / "F.ZKB";  // names are found without regard to case
    z.LBoundAll(1);
    zkValue v;
    z.ReadFile(v);
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v.array()->dims(), (std::vector<zkBound>{{1, 3}, {1, 4}}));
    EXPECT_EQ(v.array()->get({3, 2}).toDouble(), 21) << objectMajor;
    EXPECT_EQ(z.ObjNames(), (std::vector<std::string>{"a", "b", "ä"}));
    EXPECT_EQ(z.FileInfoHeader().FileType, CFileInfoHeader::ID_ZKB);
    EXPECT_EQ(z.FileInfoHeader().Pairs, (std::vector<std::pair<std::string, std::string>>{{"Authors", "someone"}}));
    EXPECT_EQ(z.FileZKBHeader().y, 2);
    // Written back by the same object: element-major, and read the same again.
    z.File = dir / "back.zkb";
    z.WriteFile(v);
    EXPECT_FALSE(z.FileZKBHeader().Transpose);
    zkValue again;
    z.ReadFile(again);
    EXPECT_EQ(again.array()->data<double>(), v.array()->data<double>());
    EXPECT_EQ(z.ObjNames().size(), 3u);
  }
}

TEST(Zkb, AFileWithoutNamesLeavesNoNamesOfTheFileReadBefore) {
  TempDir dir;
  writeBytes(dir / "named.zkb", fixture(false));
  zkFile_zkb writer;
  writer.File = dir / "plain.zkb";
  writer.WriteFile(zkValue(threeByFour()));
  writeBytes(dir / "short.zkb", fixture(false).substr(0, 120));

  zkFile_zkb z;
  zkValue v;
  z.File = dir / "named.zkb";
  z.ReadFile(v);
  ASSERT_EQ(z.ObjNames().size(), 3u);
  z.File = dir / "short.zkb";
  EXPECT_EQ(errorOf([&] { z.ReadFile(v); }).number(), 62);
  EXPECT_EQ(z.ObjNames().size(), 3u) << "a failed read keeps the names";
  z.File = dir / "plain.zkb";
  z.ReadFile(v);
  EXPECT_TRUE(z.ObjNames().empty()) << "the names of the file read before are not this file's";
  z.File = dir / "named.zkb";
  zkArray d;
  z.ReadFile_Dbl(d);
  EXPECT_EQ(z.ObjNames().size(), 3u);
  z.File = dir / "plain.zkb";
  z.ReadFile_Dbl(d);
  EXPECT_TRUE(z.ObjNames().empty());
}

TEST(Zkb, TypedReadersAndUnknownTypes) {
  TempDir dir;
  writeBytes(dir / "f.zkb", fixture(false, 7));
  zkFile_zkb z;
  z.File = dir / "f.zkb";
  zkValue v("unchanged");
  EXPECT_EQ(errorOf([&] { z.ReadFile(v); }).number(), 321) << "an unknown element type is said";
  EXPECT_EQ(v.toText(), "unchanged");
  zkArray d;
  z.ReadFile_Dbl(d);  // the reader's own type, whatever the header says
  EXPECT_EQ(d.get({2, 3}).toDouble(), 23);
  writeBytes(dir / "short.zkb", fixture(false).substr(0, 120));
  z.File = dir / "short.zkb";
  EXPECT_EQ(errorOf([&] { z.ReadFile(v); }).number(), 62);
  z.File = dir / "missing.zkb";
  EXPECT_EQ(errorOf([&] { z.ReadHeader(); }).number(), 53);
}

TEST(Zkb, HeaderSizesSurviveWhenTheyFit) {
  TempDir dir;
  zkFile_zkb z;
  z.File = dir / "s.zkb";
  z.FileZKBHeader().y = 2;
  z.WriteFile_Sng(zkArray::of<float>({{0, 1}, {0, 4}}));
  EXPECT_EQ(z.FileZKBHeader().x, 2);
  EXPECT_EQ(z.FileZKBHeader().y, 2);
  EXPECT_EQ(z.FileZKBHeader().DataType, zkSng);
  z.WriteFile_Sng(zkArray::of<float>({{0, 1}, {0, 5}}));
  EXPECT_EQ(z.FileZKBHeader().x, 5);
  EXPECT_EQ(z.FileZKBHeader().y, 1);
  EXPECT_EQ(errorOf([&] { z.WriteFile_Byte(zkArray::of<float>({{0, 1}, {0, 1}})); }).number(), 13);
}

TEST(Zkb, ValueArraysRoundToTheOutputTypeAndNamesRoundTrip) {
  TempDir dir;
  zkFile_zkb z;
  z.File = dir / "v.zkb";
  z.ObjNames({"eins", "zwei", "drei"});
  z.WriteFile(zkArray::matrixOf<zkValue>({{2.5}, {3.5}, {"-7"}}), VT_I2);
  zkFile_zkb back;
  back.File = z.File;
  zkValue v;
  back.ReadFile(v);
  EXPECT_EQ(v.vt(), VT_ARRAY | VT_I2);
  EXPECT_EQ(v.array()->data<int16_t>(), (std::vector<int16_t>{2, 4, -7}));
  EXPECT_EQ(back.ObjNames(), (std::vector<std::string>{"eins", "zwei", "drei"}));
}

TEST(Zkb, AFailedWriteLeavesTheOldFileIntact) {
  TempDir dir;
  zkFile_zkb z;
  z.File = dir / "keep.zkb";
  z.WriteFile(zkValue(threeByFour()));
  const std::string before = readBytes(z.File);

  auto overflow = errorOf([&] { z.WriteFile(zkArray::matrixOf<zkValue>({{1}, {40000}}), VT_I2); });
  EXPECT_EQ(overflow.number(), 6);
  auto noArray = errorOf([&] { z.WriteFile(zkValue(1.0)); });
  EXPECT_EQ(noArray.number(), plat::vbObjectError + 105);
  EXPECT_EQ(noArray.source(), "Ostrakit");
  EXPECT_EQ(noArray.description(), "\"V\" ist kein Array!");
  auto texts = errorOf([&] { z.WriteFile(zkArray::matrixOf<std::string>({{"a"}})); });
  EXPECT_EQ(texts.number(), plat::vbObjectError + 106);
  EXPECT_EQ(texts.description(),
            "Der Datentyp der Variable \"V\" wird nicht unterstützt.\r\n\r\nHinweis: Ändern Sie den "
            "Datentyp in \"Variant/x\" wobei für \"x\" die Datentypen \"Byte\", \"Integer\", \"Long\", "
            "\"Single\" und \"Double\" verwendet werden können!");
  auto outType = errorOf([&] { z.WriteFile(zkArray::matrixOf<zkValue>({{1}}), VT_BSTR); });
  EXPECT_EQ(outType.number(), plat::vbObjectError + 107);
  EXPECT_EQ(outType.description(), "Der Datentyp der Variable \"V\" wird nicht unterstützt.");
  EXPECT_EQ(errorOf([&] { z.WriteFile(zkArray::vectorOf<double>({1})); }).number(), 9);
  // Arrays without objects or without elements: their files would not read back.
  for (const zkArray& empty : {zkArray::of<double>({{0, 0}, {0, 4}}), zkArray::of<double>({{0, 3}, {0, 0}})}) {
    EXPECT_EQ(errorOf([&] { z.WriteFile_Dbl(empty); }).number(), 9);
    EXPECT_EQ(errorOf([&] { z.WriteFile(zkValue(empty)); }).number(), 9);
  }

  EXPECT_EQ(readBytes(z.File), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  LanguageScope english(1);
  EXPECT_EQ(errorOf([&] { z.WriteFile(zkValue(1.0)); }).description(), "\"V\" isn't an array!");
}

}  // namespace
