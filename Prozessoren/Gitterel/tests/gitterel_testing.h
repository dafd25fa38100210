#pragma once
// What the geometry library's tests share.
#include <cstdio>
#include <string>

namespace gitterel::testing {

// Everything written to the temporary file so far.
inline std::string captured(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

}  // namespace gitterel::testing
