#include "zkb_format.hpp"

#include <istream>

namespace fundor::zkb {

std::vector<std::pair<std::string, std::string>> infoPairs() {
  return {{"Authors", "Norvalis-Team"},
          {"Copyright", "Copyright (C) Norvalis-Team"},
          {"Created", __DATE__ "  " __TIME__}};
}

namespace {

// The bytes from offset `from` on, at most `limit` of them; `whole` tells whether they reach the
// end of the stream.
std::string readPart(std::istream& in, std::streamoff from, size_t limit, bool* whole) {
  in.clear();
  in.seekg(from);
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<size_t>(in.gcount()));
  *whole = bytes.size() < limit;
  in.clear();
  return bytes;
}

}  // namespace

std::streamoff readHeaders(std::istream& in, zkbInfoHeader& info, zkbMatrixHeader& matrix) {
  // The headers are short: read a first part of the file and widen it only when a text of the
  // header reaches beyond it.
  for (size_t limit = 4096;; limit *= 2) {
    bool whole = false;
    zkByteReader reader(readPart(in, 0, limit, &whole));
    const size_t held = reader.remaining();
    try {
      info.Load(reader);
      matrix.Load(reader);
      return static_cast<std::streamoff>(held - reader.remaining());
    } catch (const plat::AutomationError& e) {
      if (whole || e.number() != ostrakit::errReadPastEnd) throw;
    }
  }
}

std::vector<std::string> readNames(std::istream& in) {
  const std::streamoff at = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  bool whole = false;
  zkByteReader reader(readPart(in, at, static_cast<size_t>(end - at), &whole));
  CFile_sNames names;
  names.Load(reader);
  return std::move(names.Names);
}

}  // namespace fundor::zkb
