#pragma once
// Damaged copies of a real shared library, for tests of what a load refuses.
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace norvalis::testing {

// Where the last segment that the loader maps ends in the library `image`.
inline size_t endOfLoadedSegments(const std::string& image) {
  ElfW(Ehdr) header{};
  std::memcpy(&header, image.data(), sizeof header);
  size_t end = 0;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    std::memcpy(&segment, image.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD) end = std::max<size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// The library as an interrupted copy leaves it: its first bytes, ending `short_` bytes before
// the end of its segments.
inline std::string cutLibrary(const std::string& image, size_t short_) {
  return image.substr(0, endOfLoadedSegments(image) - std::min(short_, endOfLoadedSegments(image)));
}

// The library with its header naming another machine (AArch64, or x86-64 where it is AArch64).
inline std::string libraryOfAnotherMachine(std::string image) {
  ElfW(Ehdr) header{};
  std::memcpy(&header, image.data(), sizeof header);
  header.e_machine = header.e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
  std::memcpy(image.data(), &header, sizeof header);
  return image;
}

}  // namespace norvalis::testing
