#pragma once
// A placeable Windows metafile read field by field from the format's published layout (the
// placeable header, the metafile's own header, then its records), written apart from the writer
// so that a test sees what the file holds:
//
//   const plat::qt::testing::WmfFile f = plat::qt::testing::walkMetafile(bytes);
//   ASSERT_EQ(f.fault, "");
//   EXPECT_TRUE(f.all(0x0F43).empty());  // no STRETCHDIB record
#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace plat::qt::testing {

// The little-endian word and double word at byte `at`.
uint16_t wordAt(const QByteArray& b, qsizetype at);
uint32_t dwordAt(const QByteArray& b, qsizetype at);

struct WmfRecord {
  uint32_t words = 0;  // the record's size in words, its own three included
  uint16_t function = 0;
  QByteArray params;
  // Parameter word i, signed.
  int16_t s(int i) const { return static_cast<int16_t>(wordAt(params, 2 * i)); }
};

struct WmfFile {
  uint32_t key = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t inch = 0, checksum = 0, checksumOfFields = 0;
  uint16_t type = 0, headerWords = 0, version = 0, objects = 0;
  uint32_t sizeWords = 0, maxRecord = 0;
  std::vector<WmfRecord> records;
  // Where the file breaks the layout: "" when it does not.
  std::string fault;

  // The records of one function, in their order.
  std::vector<const WmfRecord*> all(uint16_t function) const;
};

WmfFile walkMetafile(const QByteArray& bytes);

}  // namespace plat::qt::testing
