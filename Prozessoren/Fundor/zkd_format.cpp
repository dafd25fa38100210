#include "zkd_format.hpp"

#include <istream>
#include <ostream>

#include "platform/codepage.h"
#include "platform/file_size.h"
#include "zkEx.h"

namespace fundor::zkd {

namespace {

void writeInt(std::ostream& out, int32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  out.write(reinterpret_cast<const char*>(b), 4);
}

int32_t readInt(std::istream& in) {
  unsigned char b[4];
  in.read(reinterpret_cast<char*>(b), 4);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// A text as its length + 1, its Windows-1252 bytes and a NUL. A character the code page cannot
// hold is refused naming it (zkProcEx).
void writeText(std::ostream& out, const std::string& text) {
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok()) throw new zkProcEx("%s", plat::cp1252RefusalText(text, encoded).c_str());
  const std::string& bytes = encoded.bytes;
  writeInt(out, static_cast<int32_t>(bytes.size() + 1));
  out.write(bytes.c_str(), static_cast<std::streamsize>(bytes.size() + 1));
}

std::string readText(std::istream& in) {
  const int32_t length = readInt(in);
  if (!plat::FileSize(length).fitsIn(bytesLeft(in)))
    throw std::ios_base::failure("length beyond the end of the file");
  std::string bytes(static_cast<size_t>(length), '\0');
  in.read(bytes.data(), length);
  if (length > 0) bytes.pop_back();  // the NUL
  return plat::cp1252ToUtf8(bytes.c_str());
}

}  // namespace

int32_t GetTypeSize(int32_t code) { return code == zkSTRING ? 1 : zkTypeSize(code); }

const char* GetTypeName(int32_t code) {
  static const char* const names[] = {"byte", "short", "long", "float", "double", "string"};
  return code >= 0 && code <= zkSTRING ? names[code] : nullptr;
}

std::streamoff bytesLeft(std::istream& in) { return plat::bytesLeft(in); }

const char* conversionWarning(int32_t stored, int32_t out) {
  switch (out) {
    case zkBYTE:
      if (stored > zkBYTE)
        return "Konvertierung von '%s' in 'BYTE', möglicher Datenverlust\r\n"
               "Hinweis: Der Datentyp der Datei \"%s\" ist '%s'. Der Outputdatenstrom ist vom Typ "
               "'BYTE'.";
      return nullptr;
    case zkLONG:
      if (stored > zkLONG)
        return "Konvertierung von '%s' in 'long', möglicher Datenverlust\r\n"
               "Hinweis: Der Datentyp der Datei \"%s\" ist '%s'. Der Outputdatenstrom ist vom Typ "
               "'long'.";
      return nullptr;
    case zkFLOAT:
      if (stored == zkLONG || stored > zkFLOAT)
        return "Konvertierung von '%s' in 'float', möglicher Datenverlust\r\n"
               "Hinweis: Der Datentyp der Datei \"%s\" ist '%s'. Der Outputdatenstrom ist vom Typ "
               "'float'.";
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace fundor::zkd

namespace fundor {

zkdHeader zkdHeader::forWriting(int32_t matrixCount, int32_t elementType) {
  zkdHeader h;
  h.MatrixCount = matrixCount;
  h.ElementType = elementType;
  h.Pairs = {{"Help", "zkd (Speicherformat für die Norvalis-Datenstruktur)"},
             {"Version", "1.1"},
             {"Authors", "Norvalis-Team"},
             {"Copyright", "Copyright (C) Norvalis-Team"},
             {"Created", __DATE__ "  " __TIME__}};
  return h;
}

void zkdHeader::Save(std::ostream& out) const {
  zkd::writeInt(out, MatrixCount);
  zkd::writeInt(out, ElementType);
  zkd::writeInt(out, static_cast<int32_t>(Pairs.size()));
  for (const auto& [key, value] : Pairs) {
    zkd::writeText(out, key);
    zkd::writeText(out, value);
  }
}

void zkdHeader::Load(std::istream& in) {
  MatrixCount = zkd::readInt(in);
  ElementType = zkd::readInt(in);
  const int32_t count = zkd::readInt(in);
  // Every pair takes at least its two length words.
  if (!plat::FileSize(count).times(8).fitsIn(zkd::bytesLeft(in)))
    throw std::ios_base::failure("pair count beyond the end of the file");
  Pairs.clear();
  for (int32_t i = 0; i < count; ++i) {
    std::string key = zkd::readText(in);
    Pairs.emplace_back(std::move(key), zkd::readText(in));
  }
}

}  // namespace fundor
