#pragma once
// The names a shared library exports: the defined global and weak entries of its ELF dynamic
// symbol table (.dynsym), as the dynamic linker offers them to dlsym.
#include <string>
#include <vector>

namespace norvalis::sweep {

// Throws std::runtime_error for a file that is no 64-bit ELF object or has no .dynsym.
std::vector<std::string> dynamicExports(const std::string& path);

}  // namespace norvalis::sweep
