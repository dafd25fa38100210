// The .zkb matrix file and its header parts.
#include <bit>
#include <cstring>
#include <ctime>
#include <limits>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile_zkb.h"
#include "fileio.h"
#include "language.h"
#include "platform/codepage.h"
#include "platform/file_size.h"
#include "text.h"

using namespace ostrakit;

static_assert(std::endian::native == std::endian::little,
              "the data block is copied as the host stores it: little-endian");

namespace {

template <class T>
T readLE(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The "Created" stamp: the short date and the long time of the user's format, two blanks apart.
std::string creationStamp() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[64];
  std::strftime(buf, sizeof buf, currentLanguage() == 0 ? "%d.%m.%Y  %H:%M:%S" : "%m/%d/%Y  %I:%M:%S %p", &t);
  return buf;
}

[[noreturn]] void raiseWriteError(int32_t code, const std::string& text) {
  throw plat::AutomationError(plat::vbObjectError + code, kErrorSource, zkCommon().Insert(text));
}

// The array itself when it holds elements of T; error 13 otherwise.
template <class T>
const zkArray& elementsOf(const zkArray& a) {
  a.data<T>();
  return a;
}

int32_t dataTypeOf(VARTYPE vt) {
  switch (vt) {
    case VT_UI1: return zkByte;
    case VT_I2: return zkInt;
    case VT_I4: return zkLng;
    case VT_R4: return zkSng;
    case VT_R8: return zkDbl;
    default: return -1;
  }
}

}  // namespace

// --- Byte reading and writing -----------------------------------------------------------------

const char* zkByteReader::take(size_t size) {
  if (size > remaining()) raiseRuntimeError(errReadPastEnd);
  const char* p = bytes_.data() + pos_;
  pos_ += size;
  return p;
}

int16_t zkByteReader::readInt16() { return readLE<int16_t>(take(2)); }
int32_t zkByteReader::readInt32() { return readLE<int32_t>(take(4)); }

std::string zkByteReader::readText() {
  int32_t n = readInt32();
  if (n < 0) raiseRuntimeError(errInvalidCall);
  return plat::cp1252ToUtf8(std::string_view(take(static_cast<size_t>(n)), static_cast<size_t>(n)));
}

void ostrakit::appendInt16(std::string& out, int16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void ostrakit::appendInt32(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

void ostrakit::appendText(std::string& out, const std::string& text) {
  // The reader trims blanks around a text, and a character the code page cannot hold would read
  // back as another: both are refused naming the text, before the file is touched.
  if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
    throw plat::AutomationError(errInvalidCall, kErrorSource,
                                "Das Leerzeichen am Anfang oder Ende von \"" + text +
                                    "\" kann in der Datei nicht geschrieben werden.");
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok()) throw plat::AutomationError(errInvalidCall, kErrorSource, plat::cp1252RefusalText(text, encoded));
  appendInt32(out, static_cast<int32_t>(encoded.bytes.size()));
  out += encoded.bytes;
}

// --- Header parts -----------------------------------------------------------------------------

CFileInfoHeader::CFileInfoHeader()
    : Pairs{{"Authors", "Norvalis"}, {"Copyright", "Norvalis-Projekt"}, {"Created", creationStamp()}} {}

void CFileInfoHeader::Load(zkByteReader& lFile) {
  Version = lFile.readInt32();
  FileType = std::string(trimBlanks(lFile.readText()));
  int32_t k = lFile.readInt32();
  if (k < 0) raiseRuntimeError(errSubscript);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int32_t i = 0; i < k; ++i) {
    std::string name(trimBlanks(lFile.readText()));
    std::string value(trimBlanks(lFile.readText()));
    pairs.emplace_back(std::move(name), std::move(value));
  }
  Pairs = std::move(pairs);
}

void CFileInfoHeader::Save(std::string& lFile) const {
  appendInt32(lFile, Version);
  appendText(lFile, FileType);
  appendInt32(lFile, static_cast<int32_t>(Pairs.size()));
  for (const auto& [name, value] : Pairs) {
    appendText(lFile, name);
    appendText(lFile, value);
  }
}

void CFileZKBHeader::Load(zkByteReader& lFile) {
  MCount = lFile.readInt32();
  x = lFile.readInt32();
  y = lFile.readInt32();
  Planes = lFile.readInt32();
  DataType = lFile.readInt32();
  Transpose = lFile.readInt16() != 0;
  ObjNames = lFile.readInt16() != 0;
  featNames_ = lFile.readInt16() != 0;
  extHeader_ = lFile.readInt32();
}

void CFileZKBHeader::Save(std::string& lFile) const {
  for (int32_t v : {MCount, x, y, Planes, DataType}) appendInt32(lFile, v);
  appendInt16(lFile, Transpose ? -1 : 0);
  appendInt16(lFile, ObjNames ? -1 : 0);
  appendInt16(lFile, 0);  // FeatNames: reserved
  appendInt32(lFile, 0);  // ExtHeader: reserved
}

void CFile_sNames::Load(zkByteReader& lFile) {
  int32_t c = lFile.readInt32();
  if (c < 0) raiseRuntimeError(errSubscript);
  std::vector<std::string> names;
  for (int32_t i = 0; i < c; ++i) names.emplace_back(trimBlanks(lFile.readText()));
  Names = std::move(names);
}

void CFile_sNames::Save(std::string& lFile) const {
  appendInt32(lFile, static_cast<int32_t>(Names.size()));
  for (const std::string& name : Names) appendText(lFile, name);
}

// --- The file -----------------------------------------------------------------------------------

zkFile_zkb::zkFile_zkb() = default;
zkFile_zkb::~zkFile_zkb() = default;

CFileInfoHeader& zkFile_zkb::FileInfoHeader() {
  if (!info_) {
    info_ = std::make_unique<CFileInfoHeader>();
    info_->Version = 1;
    info_->FileType = CFileInfoHeader::ID_ZKB;
  }
  return *info_;
}

CFileZKBHeader& zkFile_zkb::FileZKBHeader() {
  if (!matrix_) matrix_ = std::make_unique<CFileZKBHeader>();
  return *matrix_;
}

const std::vector<std::string>& zkFile_zkb::ObjNames() {
  if (!names_) names_ = std::make_unique<CFile_sNames>();
  return names_->Names;
}

void zkFile_zkb::ObjNames(std::vector<std::string> names) {
  if (!names_) names_ = std::make_unique<CFile_sNames>();
  names_->Names = std::move(names);
  FileZKBHeader().ObjNames = true;
}

zkByteReader zkFile_zkb::readHeaders() {
  zkByteReader in(readFile(File));
  FileInfoHeader().Load(in);
  FileZKBHeader().Load(in);
  return in;
}

void zkFile_zkb::ReadHeader() { readHeaders(); }

template <class T>
void zkFile_zkb::readData(zkByteReader& in, zkArray& out) {
  const CFileZKBHeader& h = FileZKBHeader();
  if (h.MCount < 1 || h.x < 1 || h.y < 1 || h.Planes < 1) raiseRuntimeError(errSubscript);
  const plat::FileSize n = plat::FileSize(h.x).times(h.y).times(h.Planes);
  if (!n.times(h.MCount).atMost(std::numeric_limits<int32_t>::max())) raiseRuntimeError(errOutOfMemory);
  size_t objects = static_cast<size_t>(h.MCount);
  size_t elements = static_cast<size_t>(n.value());
  // The whole block must be there before anything is allocated for it.
  const char* block = in.take(objects * elements * sizeof(T));
  zkArray a = zkArray::of<T>({{LBound1, h.MCount}, {LBound2, static_cast<int32_t>(n.value())}});
  std::vector<T>& v = a.data<T>();
  if (!h.Transpose) {
    std::memcpy(v.data(), block, v.size() * sizeof(T));
  } else {
    for (size_t o = 0; o < objects; ++o)
      for (size_t e = 0; e < elements; ++e) v[o + e * objects] = readLE<T>(block + (o * elements + e) * sizeof(T));
  }
  // The names read belong to this file: a file without names leaves the list empty, so that the
  // names of a file read before do not pass for this one's; a read that fails keeps them.
  CFile_sNames names;
  if (h.ObjNames) names.Load(in);
  out = std::move(a);
  if (!names_) names_ = std::make_unique<CFile_sNames>();
  names_->Names = std::move(names.Names);
}

template <class T>
void zkFile_zkb::readTyped(zkArray& out) {
  zkByteReader in = readHeaders();
  readData<T>(in, out);
}

void zkFile_zkb::ReadFile(zkValue& V) {
  zkByteReader in = readHeaders();
  zkArray a;
  switch (FileZKBHeader().DataType) {
    case zkByte: readData<uint8_t>(in, a); break;
    case zkInt: readData<int16_t>(in, a); break;
    case zkLng: readData<int32_t>(in, a); break;
    case zkSng: readData<float>(in, a); break;
    case zkDbl: readData<double>(in, a); break;
    // An element type this file kind does not know: the file cannot be read as it stands, and
    // V, which may still hold an earlier file's array, must not pass for this file's content.
    default: raiseRuntimeError(errBadFileFormat, File);
  }
  V = std::move(a);
}

void zkFile_zkb::ReadFile_Byte(zkArray& b) { readTyped<uint8_t>(b); }
void zkFile_zkb::ReadFile_Int(zkArray& i) { readTyped<int16_t>(i); }
void zkFile_zkb::ReadFile_Lng(zkArray& l) { readTyped<int32_t>(l); }
void zkFile_zkb::ReadFile_Sng(zkArray& s) { readTyped<float>(s); }
void zkFile_zkb::ReadFile_Dbl(zkArray& d) { readTyped<double>(d); }

void zkFile_zkb::WriteFile(const zkValue& V, VARTYPE OutputDataType) {
  const zkArray* a = V.array();
  if (a == nullptr) raiseWriteError(105, MCommon::GetLangStr(10014));
  if (a->vt() != VT_VARIANT) {
    if (dataTypeOf(a->vt()) < 0)
      raiseWriteError(106, MCommon::GetLangStr(10013) + MCommon::GetLangStr(10015));
    writeArray(*a);
    return;
  }
  if (dataTypeOf(OutputDataType) < 0) raiseWriteError(107, MCommon::GetLangStr(10013));
  if (a->dimCount() != 2) raiseRuntimeError(errSubscript);
  zkArray converted(OutputDataType, a->dims());
  const std::vector<zkValue>& values = a->data<zkValue>();
  for (size_t i = 0; i < values.size(); ++i) converted.setAt(i, values[i]);
  writeArray(converted);
}

void zkFile_zkb::WriteFile_Byte(const zkArray& b) { writeArray(elementsOf<uint8_t>(b)); }
void zkFile_zkb::WriteFile_Int(const zkArray& i) { writeArray(elementsOf<int16_t>(i)); }
void zkFile_zkb::WriteFile_Lng(const zkArray& l) { writeArray(elementsOf<int32_t>(l)); }
void zkFile_zkb::WriteFile_Sng(const zkArray& s) { writeArray(elementsOf<float>(s)); }
void zkFile_zkb::WriteFile_Dbl(const zkArray& d) { writeArray(elementsOf<double>(d)); }

void zkFile_zkb::writeArray(const zkArray& a) {
  if (a.dimCount() != 2) raiseRuntimeError(errSubscript);
  // An array without objects or without elements would make a file its reader refuses (a stream
  // of no matrices, matrices of no elements): refused before the file is touched.
  if (a.bound(1).count < 1 || a.bound(2).count < 1) raiseRuntimeError(errSubscript, File);
  CFileZKBHeader& h = FileZKBHeader();
  int32_t n = a.bound(2).count;
  h.MCount = a.bound(1).count;
  if (h.y < 1) h.y = 1;
  if (h.Planes < 1) h.Planes = 1;
  int64_t rest = static_cast<int64_t>(h.y) * h.Planes;
  if (static_cast<int64_t>(h.x) * rest != n) {
    if (n % rest == 0) {
      h.x = static_cast<int32_t>(n / rest);
    } else {
      h.y = 1;
      h.Planes = 1;
      h.x = n;
    }
  }
  h.DataType = dataTypeOf(a.vt());
  h.Transpose = false;  // the block is written element-major, whatever a file read before had

  std::string bytes;
  FileInfoHeader().Save(bytes);
  h.Save(bytes);
  a.visit([&](const auto& v) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    if constexpr (std::is_arithmetic_v<T>)
      bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
  });
  if (h.ObjNames) {
    if (!names_) names_ = std::make_unique<CFile_sNames>();
    names_->Save(bytes);
  }
  AtomicFile file(File);
  file.write(bytes);
  file.commit();
}
