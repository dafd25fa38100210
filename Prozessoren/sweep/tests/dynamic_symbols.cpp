#include "dynamic_symbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norvalis::sweep {
namespace {

template <class T>
T at(const std::string& bytes, uint64_t offset, const std::string& path) {
  T value;
  if (offset > bytes.size() || bytes.size() - offset < sizeof value)
    throw std::runtime_error(path + ": ELF structure beyond the end of the file");
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace

std::vector<std::string> dynamicExports(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto header = at<Elf64_Ehdr>(bytes, 0, path);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(path + ": no 64-bit ELF object");
  std::vector<std::string> names;
  bool found = false;
  for (uint16_t s = 0; s < header.e_shnum; ++s) {
    const auto section = at<Elf64_Shdr>(bytes, header.e_shoff + uint64_t{s} * header.e_shentsize, path);
    if (section.sh_type != SHT_DYNSYM || section.sh_entsize == 0) continue;
    found = true;
    const auto strings = at<Elf64_Shdr>(bytes, header.e_shoff + uint64_t{section.sh_link} * header.e_shentsize, path);
    for (uint64_t k = 1; k < section.sh_size / section.sh_entsize; ++k) {
      const auto symbol = at<Elf64_Sym>(bytes, section.sh_offset + k * section.sh_entsize, path);
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (symbol.st_name >= strings.sh_size) throw std::runtime_error(path + ": symbol name beyond its table");
      const char* name = bytes.data() + strings.sh_offset + symbol.st_name;
      names.emplace_back(name, strnlen(name, strings.sh_size - symbol.st_name));
    }
  }
  if (!found) throw std::runtime_error(path + ": no dynamic symbol table");
  return names;
}

}  // namespace norvalis::sweep
