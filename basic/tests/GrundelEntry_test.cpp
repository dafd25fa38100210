#include "GrundelEntry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SafeArray.h"
#include "grundel_testing.h"
#include "platform/testing/messagebox_recorder.h"

namespace fs = std::filesystem;

namespace {

std::string arrayContent(SAFEARRAY* a) {
  return std::string(static_cast<const char*>(a->pvData), SafeArrayElementCount(a));
}

SAFEARRAY* byteArray(const std::string& bytes) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), static_cast<char*>(a->pvData));
  return a;
}

TEST(GrundelEntry, SixEntryPointsAreExportedByName) {
  void* lib = dlopen("Grundel.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name :
       {"CBstrToByte", "CByteToBstr", "vbIsSaArray", "vbIsNumeric", "CheckImage", "Test"})
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  auto test = reinterpret_cast<int (*)()>(dlsym(lib, "Test"));
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test(), 0);
  dlclose(lib);
}

TEST(GrundelEntry, TruthIsOneAndZero) {
  SAFEARRAY* none = nullptr;
  SAFEARRAY* some = byteArray("a");
  EXPECT_EQ(vbIsSaArray(&none), 0);
  EXPECT_EQ(vbIsSaArray(&some), 1);
  SafeArrayDestroy(some);
  const char* number = " -1,5 ";
  const char* word = "zwei";
  EXPECT_EQ(vbIsNumeric(&number), 1);
  EXPECT_EQ(vbIsNumeric(&word), 0);
}

TEST(GrundelEntry, BstrToByteWritesATextArray) {
  BSTR b = SysAllocString("Name");
  SAFEARRAY* a = nullptr;
  ASSERT_EQ(CBstrToByte(&a, &b), 1);
  EXPECT_EQ(arrayContent(a), std::string("Name\0", 5));

  SafeArray::ReDim(&a, 9);  // an allocated array of another size is resized, not extended
  SysFreeString(b);
  b = SysAllocString("ab");
  ASSERT_EQ(CBstrToByte(&a, &b), 1);
  EXPECT_EQ(arrayContent(a), std::string("ab\0", 3));
  EXPECT_EQ(a->cLocks, 0u);

  BSTR never = nullptr;
  ASSERT_EQ(CBstrToByte(&a, &never), 1);
  EXPECT_EQ(arrayContent(a), std::string("\0", 1));
  SafeArray::Destroy(a);

  SAFEARRAY* longs = SafeArrayCreateVector(VT_I4, 0, 1);
  EXPECT_EQ(CBstrToByte(&longs, &b), 0);
  SafeArrayDestroy(longs);
  SysFreeString(b);
}

TEST(GrundelEntry, ByteToBstrGivesTheTextLength) {
  struct Case {
    std::string bytes;
    int result;
    std::string text;
  } cases[] = {
      {std::string("abc\0", 4), 3, "abc"},
      {"12345", 5, "12345"},  // no NUL: every byte, every element counted
      {std::string("ab\0cd\0", 6), 5, "ab"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SAFEARRAY* a = byteArray(c.bytes);
    BSTR b = SysAllocString("alt");
    EXPECT_EQ(CByteToBstr(&a, &b), c.result);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b, SysStringByteLen(b)), c.text);
    EXPECT_EQ(a->cLocks, 0u);
    SysFreeString(b);
    SafeArrayDestroy(a);
  }
  SAFEARRAY* none = nullptr;
  BSTR b = nullptr;
  EXPECT_EQ(CByteToBstr(&none, &b), -1);
  EXPECT_EQ(b, nullptr);
}

class CheckImageTest : public ::testing::Test {
 protected:

  // A bitmap file header with the given magic and pixel-data offset, followed by `body` bytes.
  std::string write(const std::string& name, const char magic[2], uint32_t offset, size_t body) {
    std::vector<char> bytes(14 + body, 0);
    bytes[0] = magic[0];
    bytes[1] = magic[1];
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) {
      bytes[2 + i] = static_cast<char>(size >> (8 * i));
      bytes[10 + i] = static_cast<char>(offset >> (8 * i));
    }
    if (body >= 4) bytes[14] = 40;  // information block size
    const fs::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  grundel_testing::TempFolder folder_{"grundel_bmp"};
};

TEST_F(CheckImageTest, ReadableBitmapsPassAndEverythingElseIsALesefehler) {
  struct Case {
    std::string path;
    int result;
  } cases[] = {
      {write("gut.bmp", "BM", 54, 44), 1},
      {write("nurkopf.bmp", "BM", 14, 0), 1},
      {write("offset_bis_ende.bmp", "BM", 58, 44), 1},
      {write("fremd.bmp", "PN", 54, 44), 0},
      {write("offset_im_kopf.bmp", "BM", 10, 44), 0},
      {write("offset_hinter_ende.bmp", "BM", 0x7fffffff, 44), 0},
      {write("info_zu_kurz.bmp", "BM", 54, 20), 0},
      {(folder_.path() / "GUT.BMP").string(), 1},  // names compare without regard to case
      {(folder_.path() / "fehlt.bmp").string(), 0},
  };
  // A file shorter than its 14-byte header.
  const fs::path tiny = folder_.path() / "winzig.bmp";
  std::ofstream(tiny, std::ios::binary) << "BM\x10";

  for (const Case& c : cases) {
    plat::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(CheckImage(c.path.c_str()), c.result) << c.path;
    if (c.result == 1) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.path;
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.path;
      EXPECT_EQ(boxes.boxes[0].text, "Lesefehler");
      EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK);
    }
  }
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_EQ(CheckImage(tiny.c_str()), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Lesefehler"});
}

}  // namespace
