#include "elf_image.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plat::detail {

namespace {

// Reads `size` bytes at `offset`; false where the file holds fewer.
bool readAt(int fd, void* into, size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(into);
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The machine this process runs as, from its own header.
uint16_t ownMachine() {
  static const uint16_t machine = [] {
    ElfW(Ehdr) own{};
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    const bool read = fd >= 0 && readAt(fd, &own, sizeof own, 0);
    if (fd >= 0) ::close(fd);
    return read ? own.e_machine : uint16_t{EM_NONE};
  }();
  return machine;
}

std::string checked(int fd, off_t fileSize) {
  if (fileSize == 0) return "not a library: the file is empty";
  ElfW(Ehdr) header{};
  if (!readAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return "not a library: the file has no ELF header";
  constexpr unsigned char ownClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  constexpr unsigned char ownData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (header.e_ident[EI_CLASS] != ownClass || header.e_ident[EI_DATA] != ownData ||
      (ownMachine() != EM_NONE && header.e_machine != ownMachine()))
    return "a library for another machine (ELF machine " + std::to_string(header.e_machine) + ")";
  if (header.e_type != ET_DYN) return "not a shared library (ELF type " + std::to_string(header.e_type) + ")";
  const auto size = static_cast<uint64_t>(fileSize);
  const std::string cut = "a cut library: its header names more than its " + std::to_string(size) + " bytes";
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phoff > size ||
      uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)) > size - header.e_phoff)
    return cut;
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!readAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), static_cast<off_t>(header.e_phoff)))
    return cut;
  for (const ElfW(Phdr)& segment : segments)
    if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
      return cut;
  return {};
}

}  // namespace

std::string elfImageFault(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened is left to the loader, which says why.
  if (fd < 0) return {};
  struct stat st {};
  std::string fault = ::fstat(fd, &st) == 0 ? checked(fd, st.st_size) : std::string();
  ::close(fd);
  return fault;
}

}  // namespace plat::detail
