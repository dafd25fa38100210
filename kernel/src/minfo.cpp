#include <bit>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_size.h"
#include "text_format.h"
#include "zkEx.h"
#include "zkMInfo.h"

static_assert(std::endian::native == std::endian::little,
              "elements are written as they lie in memory, which must be little-endian");

namespace {

constexpr zkDataTypes kNumericBlocks[] = {zkSHORT, zkLONG, zkFLOAT, zkDOUBLE};
// Smallest group in the file: the text size, four counts and the group end.
constexpr int64_t kMinGroupBytes = 6 * 4;
constexpr char kPathLabel[] = "Path";

void putLong(std::ostream& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  const char b[4] = {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                     static_cast<char>((u >> 16) & 0xff), static_cast<char>(u >> 24)};
  out.write(b, 4);
}

int32_t getLong(std::istream& in) {
  unsigned char b[4] = {0, 0, 0, 0};
  in.read(reinterpret_cast<char*>(b), 4);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// Refuses a count read from the file that is negative or needs more bytes than are left. A
// stream that cannot tell its length passes: readBytes reads it in steps and stops where it ends.
void checkCount(std::istream& in, int32_t count, int64_t unitBytes) {
  const plat::FileSize need = plat::FileSize(count).times(unitBytes);
  const int64_t left = plat::bytesLeft(in);
  if (!need.valid() || (left >= 0 && !need.fitsIn(left))) throw new zkProcEx(plat::kLengthBeyondEnd);
}

// Reads n bytes in steps, so that a stream that cannot tell its length never makes one large
// allocation on the word of a count. Fewer bytes come back when the stream ends early.
std::string readBytes(std::istream& in, size_t n) {
  constexpr size_t kStep = size_t{1} << 16;
  std::string bytes;
  while (bytes.size() < n && in) {
    const size_t old = bytes.size();
    const size_t step = n - old < kStep ? n - old : kStep;
    bytes.resize(old + step);
    in.read(bytes.data() + old, static_cast<std::streamsize>(step));
    bytes.resize(old + static_cast<size_t>(in.gcount()));
  }
  return bytes;
}

// planes x y x x in 32 bits, wrapping as the integer product of the file's writer did.
LONG sizeOf(LONG planes, LONG y, LONG x) {
  const uint32_t p = static_cast<uint32_t>(planes) * static_cast<uint32_t>(y) * static_cast<uint32_t>(x);
  return static_cast<LONG>(p);
}

}  // namespace

zkMInfo::zkMInfo() = default;

zkMInfo::zkMInfo(const zkMInfo& other) { other.Copy(this); }

zkMInfo::zkMInfo(LONG, LONG) {}

zkMInfo& zkMInfo::operator=(const zkMInfo& other) {
  if (this != &other) other.Copy(this);
  return *this;
}

zkMInfo::~zkMInfo() {
  DeleteName();
  DeleteUserDef();
}

void zkMInfo::DeleteName() { name.Empty(); }

void zkMInfo::DeleteUserDef() { userdef.free(); }

void zkMInfo::CopyName(zkMInfo* target) const { target->name = name; }

void zkMInfo::CopyUserDef(zkMInfo* target) const { target->userdef = userdef; }

void zkMInfo::Copy(zkMInfo* target) const {
  target->planes = planes;
  target->y = y;
  target->x = x;
  target->size = size;
  CopyName(target);
  CopyUserDef(target);
}

void zkMInfo::zkSetName(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = korvund::formatBounded(format, args);
  va_end(args);
  name = text.c_str();
}

void zkMInfo::zkSetsPath(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = korvund::formatBounded(format, args);
  va_end(args);
  userdef[0][0].SetData(kPathLabel, zkTextDataType, text.c_str(), static_cast<UINT>(text.size() + 1));
}

void zkMInfo::zkSetUserDef(LONG group, LONG item, LONG value) {
  if (item < 0) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  userdef[group][static_cast<UINT>(item)].SetData(nullptr, zkLONG, &value, 1);
}

void zkMInfo::zkSetUserDef(LONG group, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = korvund::formatBounded(format, args);
  va_end(args);
  userdef[group][0].SetData(nullptr, zkTextDataType, text.c_str(), static_cast<UINT>(text.size() + 1));
}

void* zkMInfo::zkGetUserDef(LONG, zkType) { return nullptr; }

void zkMInfo::zkSetUD(LONG, LONG, void*) {}

namespace {

// The Windows-1252 bytes of a text of the record. A character the code page cannot hold would
// read back as another (a path that does not exist): the record is refused naming it.
std::string heldBytes(std::string_view text) {
  plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok()) {
    const std::string shown(text.substr(0, text.find('\0')));
    throw new zkKnlEx("%s", plat::cp1252RefusalText(shown, encoded).c_str());
  }
  return std::move(encoded.bytes);
}

}  // namespace

void zkMInfo::Save(std::ostream& out) const {
  // Every text is converted first, so that a refused one leaves the stream as it was.
  const std::string fileName = heldBytes(static_cast<const char*>(name));
  std::vector<std::string> texts(userdef.Count());
  for (UINT g = 0; g < userdef.Count(); ++g) {
    const zkUserData& group = userdef[static_cast<int32_t>(g)];
    for (UINT i = 0; i < group.Count(); ++i) {
      const zkUserDataItem& item = group[i];
      if (item.type != zkTextDataType) continue;
      texts[g] = heldBytes(std::string_view(static_cast<const char*>(item.data), item.count));
      break;
    }
  }
  putLong(out, planes);
  putLong(out, y);
  putLong(out, x);
  putLong(out, size);
  putLong(out, static_cast<int32_t>(fileName.size() + 1));
  if (!fileName.empty()) out.write(fileName.c_str(), static_cast<std::streamsize>(fileName.size() + 1));
  putLong(out, static_cast<int32_t>(userdef.Count()));
  for (UINT g = 0; g < userdef.Count(); ++g) {
    const zkUserData& group = userdef[static_cast<int32_t>(g)];
    const std::string& text = texts[g];
    putLong(out, static_cast<int32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    for (zkDataTypes type : kNumericBlocks) SaveItems(out, group, type);
    putLong(out, 0);
  }
}

void zkMInfo::SaveItems(std::ostream& out, const zkUserData& group, zkDataTypes type) const {
  uint64_t elements = 0;
  for (UINT i = 0; i < group.Count(); ++i)
    if (group[i].type == type) elements += group[i].count;
  putLong(out, static_cast<int32_t>(elements));
  for (UINT i = 0; i < group.Count(); ++i) {
    const zkUserDataItem& item = group[i];
    if (item.type == type && item.count > 0)
      out.write(static_cast<const char*>(item.data), static_cast<std::streamsize>(item.GetSize()));
  }
}

void zkMInfo::Load(std::istream& in) {
  DeleteName();
  DeleteUserDef();
  planes = getLong(in);
  y = getLong(in);
  x = getLong(in);
  getLong(in);  // the stored size is recomputed
  size = sizeOf(planes, y, x);
  const int32_t nameLength = getLong(in);
  if (!in) return;
  checkCount(in, nameLength, 1);
  if (nameLength > 1) {
    std::string bytes = readBytes(in, static_cast<size_t>(nameLength));
    if (!in) return;
    bytes.resize(static_cast<size_t>(nameLength - 1));
    name = plat::cp1252ToUtf8(bytes).c_str();
  }
  const int32_t groups = getLong(in);
  if (!in) return;
  checkCount(in, groups, kMinGroupBytes);
  for (int32_t g = 0; g < groups; ++g) {
    zkUserData& group = userdef[g];
    const int32_t textSize = getLong(in);
    if (!in) return;
    checkCount(in, textSize, 1);
    if (textSize != 0) {
      const std::string bytes = readBytes(in, static_cast<size_t>(textSize));
      if (!in) return;
      const std::string text = plat::cp1252ToUtf8(bytes);
      // Group 0's text item is the source path; its label is not in the file.
      group.AddItem(g == 0 ? kPathLabel : nullptr, zkTextDataType, text.data(),
                    static_cast<UINT>(text.size()));
    }
    for (zkDataTypes type : kNumericBlocks) {
      LoadItems(in, group, type);
      if (!in) return;
    }
    if (getLong(in) != 0) throw new zkProcEx("Noch nicht fertig implementiert.");
  }
}

void zkMInfo::LoadItems(std::istream& in, zkUserData& group, zkDataTypes type) {
  const int32_t count = getLong(in);
  if (!in) return;
  const auto elementSize = static_cast<size_t>(zkDataTypeSize(type));
  checkCount(in, count, static_cast<int64_t>(elementSize));
  if (count == 0) return;
  const std::string bytes = readBytes(in, static_cast<size_t>(count) * elementSize);
  if (!in) return;
  for (int32_t i = 0; i < count; ++i)
    group.AddItem(nullptr, type, bytes.data() + static_cast<size_t>(i) * elementSize, 1);
}
