// The helper module: messages and their switch, the fatal end and the allocators, path parts,
// the access test, the binary search, the XOR helpers, the clock-seeded random number and the
// rectangle.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base.hpp"
#include "gitterel_testing.h"
#include "norvalis/testing/files.h"

namespace {

using namespace gitterel;

using gitterel::testing::captured;

TEST(Base, MessagesWarningsAndErrorsWithTheVerboseSwitch) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(set_verbose(false));
  verbose_message(out, "hidden %d", 1);
  message(out, "%s %.1f", "Schritt", 2.5);
  EXPECT_TRUE(set_verbose(true));
  EXPECT_TRUE(get_verbose());
  verbose_message(out, "shown %d", 2);
  EXPECT_EQ(captured(out), "Schritt 2.5\nshown 2\n");
  std::fclose(out);

  ::testing::internal::CaptureStderr();
  warning("w %d", 1);
  verbose_warning("v %d", 2);
  error("e %s", "x");
  set_verbose(false);
  verbose_warning("not %d", 3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: w 1\nWarning: v 2\nError: e x\n");
}

TEST(BaseDeathTest, AFatalErrorAndMemoryThatCannotBeHadEndTheProcess) {
  EXPECT_EXIT(fatal_error("Knoten %d fehlt", 7), ::testing::ExitedWithCode(1), "^Fatal error: Knoten 7 fehlt\n$");
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reports impossible requests itself";
#endif
  const size_t huge = SIZE_MAX / 2;
  EXPECT_EXIT(mem_alloc(huge), ::testing::ExitedWithCode(1), "^Fatal error: Not enough memory\n$");
  EXPECT_EXIT(mem_calloc(huge, 4), ::testing::ExitedWithCode(1), "^Fatal error: Not enough memory\n$");
  EXPECT_EXIT(mem_realloc(nullptr, huge), ::testing::ExitedWithCode(1), "^Fatal error: Not enough memory\n$");
  void* p = mem_calloc(3, 4);
  EXPECT_EQ(std::memcmp(p, "\0\0\0\0\0\0\0\0\0\0\0\0", 12), 0);
  mem_free(p);
  mem_free(nullptr);
}

TEST(Base, PathParts) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
  } cases[] = {
      {"C:\\daten\\bild.bmp", "C:\\daten\\", "bild.bmp"},
      {"bild.bmp", "", "bild.bmp"},
      {"C:bild.bmp", "C:", "bild.bmp"},
      {"/home/a/b.txt", "/home/a/", "b.txt"},
      {"daten\\", "daten\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dir_part(c.path), c.dir) << c.path;
    EXPECT_EQ(file_part(c.path), c.file) << c.path;
    EXPECT_EQ(file_part_dup(c.path), c.file) << c.path;
  }
}

TEST(Base, AccessForReadingAndWriting) {
  const norvalis::testing::TempDir scratch;
  const std::filesystem::path dir = scratch.path();
  std::filesystem::create_directories(dir / "fest");
  std::ofstream(dir / "da.txt") << "x";
  bool exists = false;
  EXPECT_EQ(check_access((dir / "da.txt").string(), false, exists), 0);
  EXPECT_TRUE(exists);
  EXPECT_EQ(check_access((dir / "fehlt.txt").string(), false, exists), 2);
  EXPECT_FALSE(exists);
  EXPECT_EQ(check_access((dir / "da.txt").string(), true, exists), 0);
  EXPECT_TRUE(exists);
  EXPECT_EQ(check_access((dir / "neu.txt").string(), true, exists), 0) << "a new file in a writable folder";
  EXPECT_FALSE(exists);
  EXPECT_EQ(check_access((dir / "keiner/neu.txt").string(), true, exists), 2) << "a new file in a missing folder";
  EXPECT_FALSE(exists);
  EXPECT_EQ(check_access((dir / "da.txt/neu.txt").string(), true, exists), 2) << "below a file";
  if (::geteuid() != 0) {  // the superuser writes everywhere
    std::filesystem::permissions(dir / "fest", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(check_access((dir / "fest/neu.txt").string(), true, exists), 13) << "a folder that takes no file";
    std::filesystem::permissions(dir / "da.txt", std::filesystem::perms::owner_read);
    EXPECT_EQ(check_access((dir / "da.txt").string(), true, exists), 13);
    EXPECT_TRUE(exists);
    std::filesystem::permissions(dir / "fest", std::filesystem::perms::owner_all);
  }
}

int compare_ints(const void* key, const void* element) {
  const int a = *static_cast<const int*>(key), b = *static_cast<const int*>(element);
  return a < b ? -1 : (a > b ? 1 : 0);
}

TEST(Base, BinarySearchGivesTheFirstPositionNotBelowTheKey) {
  const int odd[] = {1, 3, 5};
  const int equal[] = {2, 2, 2, 2, 7};
  struct Case {
    const int* array;
    int count;
    int key;
    int position;
    bool found;
  } cases[] = {
      {odd, 3, 4, 2, false}, {odd, 3, 5, 2, true},   {odd, 3, 6, 3, false},  {odd, 3, 0, 0, false},
      {odd, 3, 1, 0, true},  {odd, 1, 1, 0, true},   {odd, 1, 2, 1, false},  {equal, 5, 2, 0, true},
      {equal, 5, 3, 4, false}, {odd, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(bin_search(&c.key, c.array, c.count, sizeof(int), compare_ints, found), c.position)
        << c.key << " in " << c.count;
    EXPECT_EQ(found, c.found) << c.key << " in " << c.count;
  }
}

TEST(Base, XorHelpersAndTheRandomNumberOfTheSecond) {
  const int before = random_below(256);
  const std::time_t second = std::time(nullptr);
  const int again = random_below(256);
  if (std::time(nullptr) == second) {
    EXPECT_EQ(again, before) << "reseeded with the same second";
  }
  EXPECT_GE(before, 0);
  EXPECT_LE(before, 256);
  EXPECT_EQ(random_below(0), 0);

  const char* text = "Geheimnis";
  unsigned char out[9], key[9], back[10];
  int length = -1;
  EXPECT_EQ(xor_encode(out, key, &length, text), 9);
  EXPECT_EQ(length, 9);
  xor_buffers(back, out, key, 9);
  EXPECT_STREQ(reinterpret_cast<const char*>(back), text);
  EXPECT_EQ(xor_encode(out, key, &length, nullptr), 0);
  EXPECT_EQ(length, 0);
}

TEST(Base, RectanglesOrderTheirCornersUniteAndWriteThemselves) {
  Rect r;
  EXPECT_EQ(r.text(), "{not set}");
  Rect other;
  other.set_rect(5, 1, 2, 4);
  EXPECT_EQ(other.text(), "{x:2, y:1, width:3, height:3}");
  r.unite(other);  // a rectangle not set becomes the other
  EXPECT_EQ(r.text(), "{x:2, y:1, width:3, height:3}");
  Rect a, b;
  a.set_rect(5, 0, 10, 1);
  b.set_rect(0, 0.5, 1, 2.5);
  a.unite(b);
  EXPECT_EQ(a.text(), "{x:0, y:0, width:10, height:2.5}");
  a.unite(Rect{});  // nothing to cover
  EXPECT_EQ(a.text(), "{x:0, y:0, width:10, height:2.5}");
}

}  // namespace
