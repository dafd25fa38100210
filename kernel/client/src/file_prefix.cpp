#include "kernel_client/file_prefix.h"

#include "platform/paths.h"

namespace kernel_client {

const char* FilePrefix(std::string_view value) {
  static constexpr const char* kPrefixes[] = {"rfile://", "wfile://", "rpath://", "wpath://"};
  for (const char* p : kPrefixes) {
    const std::string_view prefix(p);
    if (value.size() >= prefix.size() && plat::iequals(value.substr(0, prefix.size()), prefix)) return p;
  }
  return nullptr;
}

}  // namespace kernel_client
