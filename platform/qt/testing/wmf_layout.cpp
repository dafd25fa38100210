#include "platform/qt/testing/wmf_layout.h"

namespace plat::qt::testing {

uint16_t wordAt(const QByteArray& b, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t dwordAt(const QByteArray& b, qsizetype at) { return wordAt(b, at) | (uint32_t{wordAt(b, at + 2)} << 16); }

std::vector<const WmfRecord*> WmfFile::all(uint16_t function) const {
  std::vector<const WmfRecord*> out;
  for (const WmfRecord& r : records)
    if (r.function == function) out.push_back(&r);
  return out;
}

WmfFile walkMetafile(const QByteArray& b) {
  WmfFile f;
  if (b.size() < 40) {
    f.fault = "shorter than the two headers";
    return f;
  }
  f.key = dwordAt(b, 0);
  f.left = static_cast<int16_t>(wordAt(b, 6));
  f.top = static_cast<int16_t>(wordAt(b, 8));
  f.right = static_cast<int16_t>(wordAt(b, 10));
  f.bottom = static_cast<int16_t>(wordAt(b, 12));
  f.inch = wordAt(b, 14);
  for (int i = 0; i < 10; ++i) f.checksumOfFields ^= wordAt(b, 2 * i);
  f.checksum = wordAt(b, 20);
  f.type = wordAt(b, 22);
  f.headerWords = wordAt(b, 24);
  f.version = wordAt(b, 26);
  f.sizeWords = dwordAt(b, 28);
  f.objects = wordAt(b, 32);
  f.maxRecord = dwordAt(b, 34);
  qsizetype at = 40;
  while (at < b.size()) {
    if (at + 6 > b.size()) {
      f.fault = "a record cut off at byte " + std::to_string(at);
      return f;
    }
    WmfRecord r;
    r.words = dwordAt(b, at);
    r.function = wordAt(b, at + 4);
    if (r.words < 3 || at + 2 * qsizetype{r.words} > b.size()) {
      f.fault = "a record of a wrong size at byte " + std::to_string(at);
      return f;
    }
    r.params = b.mid(at + 6, 2 * qsizetype{r.words} - 6);
    at += 2 * qsizetype{r.words};
    f.records.push_back(r);
    if (r.function == 0 && at != b.size()) f.fault = "bytes after the end record";
  }
  return f;
}

}  // namespace plat::qt::testing
