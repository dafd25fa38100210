#include "dib.hpp"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

#include "platform/file_size.h"
#include "platform/messagebox.h"

namespace fundor {

namespace {

bool readExactly(std::istream& in, void* dst, int64_t n) {
  in.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
  return in.gcount() == n;
}

template <class T>
T fieldAt(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

CDib::CDib(int32_t width, int32_t height, int bitCount) : loaded_(true) {
  info_.width = width;
  info_.height = height;
  info_.bitCount = static_cast<uint16_t>(bitCount);
  const uint32_t entries = CountColorEntries(bitCount, 0);
  info_.clrUsed = entries;
  info_.clrImportant = entries;
  colors_.assign(entries, RgbQuad{0, 0, 0, 0});
}

CDib CDib::Picture(int32_t width, int32_t height, bool colour) {
  const int bitCount = colour ? 24 : 8;
  CDib dib(width, height, bitCount);
  for (size_t i = 0; i < dib.colors_.size(); ++i) {
    const BYTE v = static_cast<BYTE>(i);
    dib.colors_[i] = RgbQuad{v, v, v, 0};
  }
  const size_t bytes = static_cast<size_t>(RowBytes(width, bitCount)) * static_cast<size_t>(height < 0 ? 0 : height);
  dib.info_.sizeImage = static_cast<uint32_t>(bytes);
  dib.info_.clrImportant = 0;
  dib.bits_.assign(bytes, 0);
  return dib;
}

void CDib::Release() { *this = CDib(); }

uint32_t CDib::CountColorEntries(int bitCount, uint32_t clrUsed) {
  if (clrUsed != 0) return clrUsed;
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

bool CDib::ReadDib(std::istream& file) {
  Release();
  DibRefusal refusal = readHeaders(file);
  if (refusal == DibRefusal::None) refusal = readBits(file);
  return outcome(refusal);
}

bool CDib::ReadHeader(std::istream& file) {
  Release();
  return outcome(readHeaders(file));
}

bool CDib::ReadBits(std::istream& file) { return outcome(loaded_ ? readBits(file) : DibRefusal::Damaged); }

bool CDib::outcome(DibRefusal refusal) {
  if (refusal == DibRefusal::None) {
    refusal_ = refusal;
    return true;
  }
  Release();
  refusal_ = refusal;
  if (refusal == DibRefusal::Damaged) plat::messageBox("Lesefehler");
  return false;
}

DibRefusal CDib::readHeaders(std::istream& file) {
  constexpr DibRefusal damaged = DibRefusal::Damaged;
  unsigned char fileHeader[kFileHeaderSize];
  if (!readExactly(file, fileHeader, kFileHeaderSize)) return damaged;
  if (fieldAt<uint16_t>(fileHeader) != kFileType) return damaged;
  const int64_t headerBlock = int64_t{fieldAt<uint32_t>(fileHeader + 10)} - kFileHeaderSize;
  if (headerBlock < 4 || plat::bytesLeft(file) < headerBlock) return damaged;
  uint32_t headerSize = 0;
  if (!readExactly(file, &headerSize, 4)) return damaged;
  if (headerSize < sizeof info_) return DibRefusal::Unsupported;
  if (int64_t{headerSize} > headerBlock) return damaged;
  // The later, longer headers hold the fields of the 40-byte one at the same places; what they
  // add (colour masks, colour space) is passed over and the header kept as a 40-byte one.
  if (!readExactly(file, reinterpret_cast<unsigned char*>(&info_) + 4, sizeof info_ - 4)) return damaged;
  info_.size = sizeof info_;
  file.ignore(static_cast<std::streamsize>(headerSize - sizeof info_));

  // "Colours used" 0 stands for the full table of the bit count; a file that leaves less room
  // before its bits holds as many entries as fit.
  const int64_t room = headerBlock - int64_t{headerSize};
  uint32_t entries = CountColorEntries(info_.bitCount, info_.clrUsed);
  if (info_.clrUsed == 0) entries = static_cast<uint32_t>(std::min<int64_t>(entries, room / 4));
  if (entries > 256 || int64_t{entries} * 4 > room) return damaged;
  colors_.resize(entries);
  if (!readExactly(file, colors_.data(), int64_t{entries} * 4)) return damaged;
  const int64_t rest = room - int64_t{entries} * 4;
  if (rest > 0) {
    file.ignore(static_cast<std::streamsize>(rest));
    if (file.gcount() != rest) return damaged;
  }
  loaded_ = true;
  return DibRefusal::None;
}

DibRefusal CDib::readBits(std::istream& file) {
  plat::FileSize imageBytes;
  if (!DeriveMetrics(imageBytes)) return DibRefusal::Unsupported;
  // A file that ends before its bits do is refused rather than read with undefined pixels.
  if (!imageBytes.fitsIn(plat::bytesLeft(file))) return DibRefusal::Damaged;
  bits_.resize(static_cast<size_t>(imageBytes.value()));
  if (!readExactly(file, bits_.data(), imageBytes.value())) return DibRefusal::Damaged;
  return DibRefusal::None;
}

bool CDib::DeriveMetrics(plat::FileSize& imageBytes) const {
  if (info_.size != sizeof info_) return false;
  if (info_.sizeImage != 0) {
    imageBytes = info_.sizeImage;
    return true;
  }
  if (info_.height < 0) return false;
  imageBytes = plat::FileSize(RowBytes(info_.width < 0 ? 0 : info_.width, info_.bitCount)).times(info_.height);
  return true;
}

bool CDib::WriteFile(std::ostream& file, bool fileSizeField) const {
  const uint32_t offset = kFileHeaderSize + sizeof info_ + static_cast<uint32_t>(colors_.size() * 4);
  unsigned char fileHeader[kFileHeaderSize] = {};
  const uint32_t fileSize = fileSizeField ? offset + static_cast<uint32_t>(bits_.size()) : 0;
  std::memcpy(fileHeader, &kFileType, 2);
  std::memcpy(fileHeader + 2, &fileSize, 4);
  std::memcpy(fileHeader + 10, &offset, 4);
  file.write(reinterpret_cast<const char*>(fileHeader), kFileHeaderSize);
  file.write(reinterpret_cast<const char*>(&info_), sizeof info_);
  file.write(reinterpret_cast<const char*>(colors_.data()), static_cast<std::streamsize>(colors_.size() * 4));
  file.write(reinterpret_cast<const char*>(bits_.data()), static_cast<std::streamsize>(bits_.size()));
  file.flush();
  return static_cast<bool>(file);
}

bool CDib::WriteDib(std::ostream& file) const {
  if (WriteFile(file)) return true;
  plat::messageBox("Fehler beim Schreiben");
  return false;
}

bool CDib::IsGreyPalette() const {
  if (colors_.size() != 256) return false;
  for (const RgbQuad& c : colors_)
    if (c.blue != c.green || c.green != c.red) return false;
  return true;
}

CSize CDib::GetPictureSize() const { return empty() ? CSize{} : CSize{info_.width, info_.height}; }

bool CDib::AttachMemory(const void* packed, size_t bytes) {
  Release();
  const auto* block = static_cast<const unsigned char*>(packed);
  bool ok = block != nullptr && bytes >= sizeof info_;
  if (ok) std::memcpy(&info_, block, sizeof info_);
  plat::FileSize imageSize;
  ok = ok && DeriveMetrics(imageSize);
  const uint32_t entries = ok ? CountColorEntries(info_.bitCount, info_.clrUsed) : 0;
  ok = ok && entries <= 256;
  const uint64_t tableBytes = uint64_t{entries} * 4;
  ok = ok && imageSize.plus(static_cast<int64_t>(sizeof info_ + tableBytes)).atMost(static_cast<int64_t>(bytes));
  const uint64_t imageBytes = static_cast<uint64_t>(imageSize.value());
  if (ok) {
    const unsigned char* table = block + sizeof info_;
    colors_.resize(entries);
    if (tableBytes != 0) std::memcpy(colors_.data(), table, tableBytes);
    bits_.assign(table + tableBytes, table + tableBytes + imageBytes);
    loaded_ = true;
    return true;
  }
  Release();
  plat::messageBox("Fehler in AttachMemory");
  return false;
}

bool CDib::Serialize(CArchive& ar) {
  ar.Flush();
  return ar.IsStoring() ? WriteDib(ar.GetFile()) : ReadDib(ar.GetFile());
}

}  // namespace fundor
