#include "procdb/bin_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "procdb/convert.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb {

namespace {

constexpr const char* kSource = "zkBinFile";

// The existing file for a name, matched without regard to case when the exact one is missing.
std::string existingOrNative(const std::string& path) {
  const std::string native = plat::nativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0) return native;
  const std::string found = plat::findPathNoCase(native);
  return found.empty() ? native : found;
}

// The Windows-1252 bytes of a text; a text the code page cannot hold is refused, never written
// with a character changed.
std::string fileBytes(std::string_view text) {
  plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok()) throw ValueNotKept(kSource, Text(kTxtNotInCodePage, {plat::messageText(text), encoded.unheld}));
  return std::move(encoded.bytes);
}

std::string padded(std::string_view text, size_t width) {
  std::string s = fileBytes(text);
  s.resize(width, ' ');
  return s;
}

}  // namespace

zkBinFile::~zkBinFile() {
  if (file_) std::fclose(file_);
}

void zkBinFile::CloseFile() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  last_ = LastOp::None;
}

void zkBinFile::SetFileName(const std::string& path) {
  CloseFile();
  if (path.empty()) return;
  name_ = path;
  writeError_ = 0;
  const std::string native = existingOrNative(path);
  file_ = std::fopen(native.c_str(), "r+b");
  if (!file_ && errno == ENOENT) file_ = std::fopen(native.c_str(), "w+b");
  if (!file_) file_ = std::fopen(native.c_str(), "rb");
  pos_ = 0;
  length_ = 0;
  if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
    length_ = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
  }
}

bool zkBinFile::Commit() {
  if (!file_) return false;
  bool written = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  if (!written) writeError_ = errno;
  if (std::fclose(file_) != 0 && written) {
    writeError_ = errno;
    written = false;
  }
  file_ = nullptr;
  last_ = LastOp::None;
  return written;
}

int32_t zkBinFile::Position() const {
  if (!file_) raiseError(kErrBadFile, kSource, Text(kTxtNoFileOpen));
  return static_cast<int32_t>(pos_ + 1);
}

void zkBinFile::SetPosition(int32_t position) {
  if (!file_) raiseError(kErrBadFile, kSource, Text(kTxtNoFileOpen));
  if (position < 1)
    raiseError(kErrInvalidCall, kSource,
               Text(kTxtNoSuchPosition, {std::to_string(position), std::to_string(length_ + 1)}));
  pos_ = position - 1;
  last_ = LastOp::None;
}

void zkBinFile::prepare(LastOp op) {
  if (!file_) raiseError(kErrBadFile, kSource, Text(kTxtNoFileOpen));
  if (last_ != op) {
    // stdio needs a seek between reading and writing; it also applies a new Position.
    if (std::fseek(file_, static_cast<long>(pos_), SEEK_SET) != 0) {
      writeError_ = errno;  // a seek writes what is buffered first
      raiseError(kErrFileAccess, kSource, Text(kTxtCannotOpen, {name_}));
    }
    last_ = op;
  }
}

void zkBinFile::pastEnd() const { raiseError(kErrPastEnd, kSource, Text(kTxtReadPastEnd, {name_})); }

void zkBinFile::need(int64_t bytes) {
  if (!file_) raiseError(kErrBadFile, kSource, Text(kTxtNoFileOpen));
  if (bytes < 0 || bytes > length_ - pos_) pastEnd();
}

void zkBinFile::PutBytes(const void* data, size_t size) {
  prepare(LastOp::Write);
  if (size && std::fwrite(data, 1, size, file_) != size) {
    writeError_ = errno;
    raiseError(kErrFileAccess, kSource, Text(kTxtCannotWrite, {name_}));
  }
  pos_ += static_cast<int64_t>(size);
  if (pos_ > length_) length_ = pos_;
}

void zkBinFile::GetBytes(void* data, size_t size) {
  need(static_cast<int64_t>(size));
  prepare(LastOp::Read);
  if (size && std::fread(data, 1, size, file_) != size) pastEnd();
  pos_ += static_cast<int64_t>(size);
}

template <class T>
void zkBinFile::putLE(T v) {
  static_assert(std::is_trivially_copyable_v<T>);
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));  // the target is little-endian, as the files are
  PutBytes(b, sizeof(T));
}

template <class T>
T zkBinFile::getLE() {
  unsigned char b[sizeof(T)];
  GetBytes(b, sizeof(T));
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

void zkBinFile::PutByte(uint8_t v) { putLE(v); }
uint8_t zkBinFile::GetByte() { return getLE<uint8_t>(); }
void zkBinFile::PutInt(int16_t v) { putLE(v); }
int16_t zkBinFile::GetInt() { return getLE<int16_t>(); }
void zkBinFile::PutLng(int32_t v) { putLE(v); }
int32_t zkBinFile::GetLng() { return getLE<int32_t>(); }
void zkBinFile::PutSng(float v) { putLE(v); }
float zkBinFile::GetSng() { return getLE<float>(); }
void zkBinFile::PutDbl(double v) { putLE(v); }
double zkBinFile::GetDbl() { return getLE<double>(); }

void zkBinFile::PutStr(std::string_view text) {
  const std::string bytes = fileBytes(text);
  PutLng(static_cast<int32_t>(bytes.size()));
  PutBytes(bytes.data(), bytes.size());
}

std::string zkBinFile::GetStr() {
  const int32_t n = GetLng();
  if (n < 0)
    raiseError(kErrInvalidCall, kSource, Text(kTxtNegativeLength, {std::to_string(n), name_}));
  need(n);
  std::string bytes(static_cast<size_t>(n), ' ');
  GetBytes(bytes.data(), bytes.size());
  return plat::cp1252ToUtf8(bytes);
}

void zkBinFile::PutVar(const Variant& v) {
  switch (v.vt()) {
    case VT_EMPTY:
    case VT_NULL: PutInt(static_cast<int16_t>(v.vt())); return;
    case VT_I2: PutInt(VT_I2); PutInt(v.shortVal()); return;
    case VT_I4: PutInt(VT_I4); PutLng(v.longVal()); return;
    case VT_R4: PutInt(VT_R4); PutSng(v.floatVal()); return;
    case VT_R8: PutInt(VT_R8); PutDbl(v.doubleVal()); return;
    case VT_CY: PutInt(VT_CY); putLE<int64_t>(v.currencyVal()); return;
    case VT_DATE: PutInt(VT_DATE); PutDbl(v.dateVal()); return;
    case VT_BSTR: {
      const std::string bytes = fileBytes(v.text());
      if (bytes.size() > 0xFFFF)
        raiseError(kErrInvalidCall, kSource, Text(kTxtTextTooLong, {std::to_string(bytes.size())}));
      PutInt(VT_BSTR);
      putLE<uint16_t>(static_cast<uint16_t>(bytes.size()));
      PutBytes(bytes.data(), bytes.size());
      return;
    }
    case VT_ERROR: PutInt(VT_ERROR); PutLng(v.errorVal()); return;
    case VT_BOOL: PutInt(VT_BOOL); PutInt(v.boolVal()); return;
    case VT_UI1: PutInt(VT_UI1); PutByte(v.byteVal()); return;
    default:
      raiseError(kErrInvalidCall, kSource, Text(kTxtBadValueType, {std::to_string(v.vt())}));
  }
}

Variant zkBinFile::GetVar() {
  const auto code = static_cast<uint16_t>(GetInt());
  switch (code) {
    case VT_EMPTY: return {};
    case VT_NULL: return Variant::Null();
    case VT_I2: return GetInt();
    case VT_I4: return GetLng();
    case VT_R4: return GetSng();
    case VT_R8: return GetDbl();
    case VT_CY: return Variant::Currency(getLE<int64_t>());
    case VT_DATE: return Variant::Date(GetDbl());
    case VT_BSTR: {
      const uint16_t n = getLE<uint16_t>();
      need(n);
      std::string bytes(n, ' ');
      GetBytes(bytes.data(), bytes.size());
      return plat::cp1252ToUtf8(bytes);
    }
    case VT_ERROR: return Variant::Error(GetLng());
    case VT_BOOL: return Variant::BooleanRaw(GetInt());
    case VT_UI1: return GetByte();
    default:
      raiseError(kErrInvalidCall, kSource, Text(kTxtBadValueType, {std::to_string(code)}));
  }
}

void zkBinFile::PutVarField(const VariantArray& field) {
  PutLng(static_cast<int32_t>(field.size()) - 1);
  for (const Variant& v : field) {
    switch (v.vt()) {
      case VT_I2:
      case VT_I4:
      case VT_R4:
      case VT_R8:
      case VT_BSTR:
      case VT_UI1:
        PutLng(v.vt());
        PutData(v);
        break;
      default: PutLng(v.vt()); break;
    }
  }
}

VariantArray zkBinFile::GetVarField() {
  const int32_t upper = GetLng();
  if (upper < -1)
    raiseError(kErrInvalidCall, kSource, Text(kTxtNegativeLength, {std::to_string(upper), name_}));
  const int64_t count = int64_t{upper} + 1;
  need(count * 4);  // every element has at least its type code
  VariantArray field(static_cast<size_t>(count));
  for (Variant& v : field) {
    const int32_t code = GetLng();
    switch (code) {
      case VT_I2: v = int16_t{}; break;
      case VT_I4: v = int32_t{}; break;
      case VT_R4: v = float{}; break;
      case VT_R8: v = double{}; break;
      case VT_BSTR: v = std::string(); break;
      case VT_UI1: v = uint8_t{}; break;
      default: continue;  // stays empty
    }
    GetData(v);
  }
  return field;
}

void zkBinFile::PutData(const Variant& v) {
  switch (v.vt()) {
    case VT_I2: PutInt(v.shortVal()); break;
    case VT_I4: PutLng(v.longVal()); break;
    case VT_R4: PutSng(v.floatVal()); break;
    case VT_R8: PutDbl(v.doubleVal()); break;
    case VT_BSTR: PutStr(v.text()); break;
    case VT_UI1: PutByte(v.byteVal()); break;
    default: break;
  }
}

void zkBinFile::GetData(Variant& v) {
  switch (v.vt()) {
    case VT_I2: v = GetInt(); break;
    case VT_I4: v = GetLng(); break;
    case VT_R4: v = GetSng(); break;
    case VT_R8: v = GetDbl(); break;
    case VT_BSTR: v = GetStr(); break;
    case VT_UI1: v = GetByte(); break;
    default: break;
  }
}

void zkFileHeader::Write(zkBinFile& f) const {
  const std::string tag = padded(Tag, 16);
  const std::string type = padded(FileType, 8);
  f.PutBytes(tag.data(), tag.size());
  f.PutBytes(type.data(), type.size());
  for (int32_t w : {Format, Length, Major, Minor, Reserved1, Reserved2}) f.PutLng(w);
}

zkFileHeader zkFileHeader::Read(zkBinFile& f) {
  char tag[16];
  char type[8];
  f.GetBytes(tag, sizeof tag);
  f.GetBytes(type, sizeof type);
  zkFileHeader h;
  h.Tag = plat::cp1252ToUtf8(std::string_view(tag, sizeof tag));
  h.FileType = plat::cp1252ToUtf8(std::string_view(type, sizeof type));
  h.Format = f.GetLng();
  h.Length = f.GetLng();
  h.Major = f.GetLng();
  h.Minor = f.GetLng();
  h.Reserved1 = f.GetLng();
  h.Reserved2 = f.GetLng();
  return h;
}

bool zkFileHeader::Matches(std::string_view tag, std::string_view fileType, int32_t format) const {
  return plat::iequals(trimBlanks(Tag), tag) && plat::iequals(trimBlanks(FileType), fileType) &&
         Format == format;
}

}  // namespace procdb
