#include "kernel_client/file_prefix.h"

#include <cstddef>

namespace kernel_client {

const char* FilePrefix(std::string_view value) {
  static constexpr const char* kPrefixes[] = {"rfile://", "wfile://", "rpath://", "wpath://"};
  for (const char* p : kPrefixes) {
    const std::string_view prefix(p);
    if (value.size() < prefix.size()) continue;
    bool same = true;
    for (size_t i = 0; i < prefix.size() && same; ++i) {
      char c = value[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == prefix[i];
    }
    if (same) return p;
  }
  return nullptr;
}

}  // namespace kernel_client
