#pragma once
// The paths of every processor library of the build, as the build lists them
// (NORVALIS_PROCESSOR_LIBRARIES: each path ended by a colon).
#include <string>
#include <vector>

namespace norvalis::sweep {

inline std::vector<std::string> processorLibraries() {
  std::vector<std::string> paths;
  const std::string all = NORVALIS_PROCESSOR_LIBRARIES;
  for (size_t start = 0, end; (end = all.find(':', start)) != std::string::npos; start = end + 1)
    if (end > start) paths.push_back(all.substr(start, end - start));
  return paths;
}

}  // namespace norvalis::sweep
