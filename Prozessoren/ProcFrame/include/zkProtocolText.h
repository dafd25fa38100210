#pragma once
// Text of any length into the kernel's protocol. The kernel formats each protocol call into a
// bounded buffer (1,023 bytes) and cuts what passes it, so a longer text goes in pieces, which the
// protocol joins back into the text as it was.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "zkNMessages.h"

namespace zk {

// Writes `text` whole, in pieces of at most 512 bytes, none of which splits a UTF-8 sequence.
inline void writeProtocolText(std::string_view text) {
  constexpr size_t kPiece = 512;
  while (!text.empty()) {
    size_t n = std::min(kPiece, text.size());
    while (n < text.size() && n > 1 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    zkNMessages::zkWriteProtocol("%.*s", static_cast<int>(n), text.data());
    text.remove_prefix(n);
  }
}

}  // namespace zk
