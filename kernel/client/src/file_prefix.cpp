#include "kernel_client/file_prefix.h"

#include <string>

namespace kernel_client {

const char* FilePrefix(std::string_view value) {
  static constexpr const char* kPrefixes[] = {"rfile://", "wfile://", "rpath://", "wpath://"};
  std::string lower(value);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* p : kPrefixes)
    if (lower.starts_with(p)) return p;
  for (const char* p : kPrefixes)
    if (lower.find(p) != std::string::npos) return p;
  return nullptr;
}

}  // namespace kernel_client
