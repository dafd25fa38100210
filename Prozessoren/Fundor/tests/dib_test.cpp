// The device-independent bitmap's header read, its packed form in memory, its size and its
// archive: what each takes, what it refuses and the box it shows then.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dib.hpp"
#include "fundor_testing.h"
#include "platform/testing/messagebox_recorder.h"

namespace fundor::testing {
namespace {

// An 8-bit picture of 5 x 3 pixels (rows of 8 bytes) with a 17-entry colour table.
CDib sample() {
  CDib dib(5, 3, 8);
  dib.Header().clrUsed = 17;
  dib.Header().clrImportant = 0;
  dib.ColorTable().assign(17, RgbQuad{});
  for (size_t i = 0; i < 17; ++i) dib.ColorTable()[i] = RgbQuad{BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
  std::vector<BYTE> bits(24);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = BYTE(i * 7);
  dib.SetBits(bits);
  return dib;
}

std::string fileOf(const CDib& dib) {
  std::stringstream s;
  EXPECT_TRUE(dib.WriteFile(s));
  return s.str();
}

// The info header, colour table and bits as they lie in memory.
std::vector<unsigned char> packedOf(const CDib& dib) {
  const std::string file = fileOf(dib);
  return std::vector<unsigned char>(file.begin() + CDib::kFileHeaderSize, file.end());
}

template <class T>
void put(std::string& bytes, size_t at, T v) {
  std::memcpy(bytes.data() + at, &v, sizeof v);
}

void expectSamePicture(const CDib& a, const CDib& b) {
  EXPECT_EQ(std::memcmp(&a.Header(), &b.Header(), sizeof(BITMAPINFOHEADER)), 0);
  ASSERT_EQ(a.ColorTable().size(), b.ColorTable().size());
  EXPECT_EQ(std::memcmp(a.ColorTable().data(), b.ColorTable().data(), a.ColorTable().size() * 4), 0);
  EXPECT_EQ(a.Bits(), b.Bits());
}

TEST(DibTest, ReadHeaderTakesHeaderAndTableButNoBits) {
  const CDib source = sample();
  std::stringstream file(fileOf(source) + "rest");
  CDib dib;
  ASSERT_TRUE(dib.ReadHeader(file));
  EXPECT_EQ(dib.GetPictureSize(), (CSize{5, 3}));
  EXPECT_EQ(dib.Header().bitCount, 8);
  EXPECT_EQ(dib.ColorTable().size(), 17u);
  EXPECT_EQ(dib.ColorTable()[16].red, 48);
  EXPECT_TRUE(dib.Bits().empty());
  EXPECT_EQ(file.tellg(), std::streampos(14 + 40 + 17 * 4)) << "the stream stands at the bits";
  EXPECT_EQ(CDib().GetPictureSize(), (CSize{0, 0}));
}

// A damaged header shows "Lesefehler"; a header form the class does not read (shorter than 40
// bytes, as the OS/2 one) is refused as unsupported without a box.
TEST(DibTest, ReadHeaderRefusesWhatReadDibRefusesInTheHeader) {
  const std::string good = fileOf(sample());
  struct Case {
    const char* what;
    std::string file;
    DibRefusal refusal;
  };
  std::vector<Case> cases = {{"no BM", "XY" + good.substr(2), DibRefusal::Damaged},
                             {"an OS/2 header", good, DibRefusal::Unsupported},
                             {"more than 256 colours", good, DibRefusal::Damaged},
                             {"a table the block cannot hold", good, DibRefusal::Damaged},
                             {"a file ending inside the table", good.substr(0, 14 + 40 + 20), DibRefusal::Damaged},
                             {"a file ending inside the file header", good.substr(0, 9), DibRefusal::Damaged}};
  put<uint32_t>(cases[1].file, 14, 12);
  put<uint32_t>(cases[2].file, 14 + 32, 300);
  put<uint32_t>(cases[3].file, 10, 14 + 40 + 16 * 4);
  for (const Case& c : cases) {
    plat::testing::MessageBoxRecorder boxes;
    std::stringstream file(c.file);
    CDib dib = sample();
    EXPECT_FALSE(dib.ReadHeader(file)) << c.what;
    EXPECT_TRUE(dib.empty()) << c.what;
    EXPECT_EQ(dib.Refusal(), c.refusal) << c.what;
    const bool damaged = c.refusal == DibRefusal::Damaged;
    EXPECT_EQ(boxes.texts(), damaged ? std::vector<std::string>{"Lesefehler"} : std::vector<std::string>{}) << c.what;
  }
  // The bits then follow from where the header block ends.
  std::stringstream file(good);
  CDib dib;
  ASSERT_TRUE(dib.ReadHeader(file));
  ASSERT_TRUE(dib.ReadBits(file));
  EXPECT_EQ(dib.Refusal(), DibRefusal::None);
  EXPECT_EQ(dib.Bits(), sample().Bits());
}

TEST(DibTest, AttachMemoryCopiesAPackedPicture) {
  const CDib source = sample();
  std::vector<unsigned char> packed = packedOf(source);
  CDib dib;
  ASSERT_TRUE(dib.AttachMemory(packed.data(), packed.size()));
  expectSamePicture(dib, source);
  packed[40] = 99;  // the block stays the caller's
  EXPECT_EQ(dib.ColorTable()[0].blue, 0);

  // Image size 0: row bytes times height; a 24-bit picture of width 3 has rows of 12 bytes.
  CDib colour(3, 2, 24);
  colour.SetBits(std::vector<BYTE>(24, 5));
  packed = packedOf(colour);
  ASSERT_TRUE(dib.AttachMemory(packed.data(), packed.size()));
  EXPECT_EQ(dib.Bits().size(), 24u);
  EXPECT_TRUE(dib.ColorTable().empty());
  EXPECT_EQ(dib.GetPictureSize(), (CSize{3, 2}));
}

TEST(DibTest, AttachMemoryRefusesABadHeaderOrAShortBlock) {
  const std::vector<unsigned char> good = packedOf(sample());
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
    size_t bytes;
  } cases[] = {
      {"a 12-byte header", 0, 12, good.size()},
      {"more than 256 colours", 32, 257, good.size()},
      {"top-down without image size", 8, -3, good.size()},
      {"a block without its last byte", 0, 40, good.size() - 1},
      {"a block shorter than the header", 0, 40, 39},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> block = good;
    std::memcpy(block.data() + c.at, &c.value, 4);
    plat::testing::MessageBoxRecorder boxes;
    CDib dib = sample();
    EXPECT_FALSE(dib.AttachMemory(block.data(), c.bytes)) << c.what;
    EXPECT_TRUE(dib.empty()) << c.what;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Fehler in AttachMemory"}) << c.what;
  }
}

TEST(DibTest, SerializeStoresAndLoadsThroughTheArchive) {
  const CDib source = sample();
  std::stringstream file;
  file << "prefix";
  CArchive store(file, CArchive::store);
  CDib copy = source;
  ASSERT_TRUE(copy.Serialize(store));
  EXPECT_EQ(file.str(), "prefix" + fileOf(source));

  file.seekg(6);
  CArchive load(file, CArchive::load);
  CDib back;
  ASSERT_TRUE(back.Serialize(load));
  expectSamePicture(back, source);

  plat::testing::MessageBoxRecorder boxes;
  std::stringstream junk("not a bitmap");
  CArchive bad(junk, CArchive::load);
  EXPECT_FALSE(back.Serialize(bad));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Lesefehler"});
}

}  // namespace
}  // namespace fundor::testing
