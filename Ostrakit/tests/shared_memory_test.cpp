// zkSharedMemory on POSIX shared memory.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "Ostrakit/zkSharedMemory.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

// A name of this test run; "/" inside it must not matter.
std::string blockName(const char* what) {
  return std::string("Ostrakit Test/") + what + " " + std::to_string(::getpid());
}

std::string posix(const std::string& name) {
  std::string p = "/" + name;
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i] == '/') p[i] = '_';
  return p;
}

// The bytes of the named block as another process would see them; empty when it is gone.
std::string blockBytes(const std::string& name) {
  int fd = ::shm_open(posix(name).c_str(), O_RDONLY, 0);
  if (fd < 0) return {};
  struct stat st;
  ::fstat(fd, &st);
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  void* view = ::mmap(nullptr, bytes.size(), PROT_READ, MAP_SHARED, fd, 0);
  std::memcpy(bytes.data(), view, bytes.size());
  ::munmap(view, bytes.size());
  ::close(fd);
  return bytes;
}

TEST(SharedMemory, StoresATextForOtherHolders) {
  const std::string name = blockName("abc");
  {
    zkSharedMemory writer;
    writer.CreateForString(name, "abc");
    EXPECT_EQ(writer.Size, 10);
    EXPECT_EQ(blockBytes(name), std::string("\x03\0\0\0abc\0\0\0", 10));
    zkSharedMemory reader;
    reader.Create(name, 1);
    EXPECT_EQ(reader.Str(), "abc");
    reader.Str("");
    EXPECT_EQ(writer.Str(), "");
    writer.Str("€");
    EXPECT_EQ(reader.Str(), "€");
    // A character the code page lacks would reach the other holder as another: refused naming
    // it, the block keeps its text.
    const plat::AutomationError refused = errorOf([&] { writer.Str("ab\xE2\x88\x9E"); });
    EXPECT_EQ(refused.number(), 5);
    EXPECT_EQ(refused.description(), "Das Zeichen \"\xE2\x88\x9E\" in \"ab\xE2\x88\x9E\" kann in Windows-1252 nicht geschrieben werden.");
    EXPECT_EQ(reader.Str(), "€");
    EXPECT_EQ(errorOf([&] { zkSharedMemory().CreateForString(blockName("unheld"), "\xC5\x81"); }).number(), 5);
    EXPECT_EQ(blockBytes(blockName("unheld")), "") << "a refused text makes no block";
  }
  EXPECT_EQ(blockBytes(name), "");  // the last holder removed the block
}

TEST(SharedMemory, NewBlocksStartEmptyAndGrowForLongerTexts) {
  const std::string name = blockName("grow");
  zkSharedMemory first;
  first.Create(name, 6);
  EXPECT_EQ(first.Str(), "");
  zkSharedMemory second;
  second.CreateForString(name, "longer text");
  EXPECT_EQ(first.Str(), "longer text");  // the first holder follows the enlarged block
  EXPECT_EQ(blockBytes(name).size(), 26u);
}

TEST(SharedMemory, SizesAreCheckedAgainstTheBlock) {
  const std::string name = blockName("size");
  zkSharedMemory m;
  m.Create(name, 8);
  auto tooLong = errorOf([&] { m.Str("12345"); });
  EXPECT_EQ(tooLong.number(), plat::vbObjectError + 29122);
  EXPECT_EQ(tooLong.source(), "Ostrakit.Windows");
  m.Str("1234");
  EXPECT_EQ(m.Str(), "1234");
  // A count that claims more than the block holds (written by a faulty holder) is refused.
  int fd = ::shm_open(posix(name).c_str(), O_RDWR, 0);
  void* view = ::mmap(nullptr, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  int32_t count = 100;
  std::memcpy(view, &count, 4);
  ::munmap(view, 8);
  ::close(fd);
  EXPECT_EQ(errorOf([&] { m.Str(); }).number(), plat::vbObjectError + 29013);
}

TEST(SharedMemory, Errors) {
  zkSharedMemory m;
  auto unmapped = errorOf([&] { m.Str(); });
  EXPECT_EQ(unmapped.number(), 13);
  EXPECT_EQ(unmapped.source(), "Ostrakit.Laufzeit");
  EXPECT_EQ(errorOf([&] { m.Str("x"); }).number(), 13);
  auto empty = errorOf([&] { m.Create("", 10); });
  EXPECT_EQ(empty.number(), plat::vbObjectError + 29160);
  EXPECT_EQ(empty.source(), "Ostrakit.Windows");
  EXPECT_EQ(errorOf([&] { m.Create(blockName("zero"), 0); }).number(), plat::vbObjectError + 29087);
  EXPECT_EQ(errorOf([&] { m.Create(std::string(300, 'n'), 10); }).number(), plat::vbObjectError + 29206);
  EXPECT_EQ(blockBytes(blockName("zero")), "");
}

}  // namespace
