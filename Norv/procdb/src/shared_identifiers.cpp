// Processors of different libraries that carry one function identifier: the identifier the
// catalogue gives the one that moves aside, and the lookup of a box stored with its identifier and
// its library and compute function names.
#include <cstdint>
#include <cstdio>

#include "platform/paths.h"
#include "procdb/catalogue.h"

namespace procdb {

namespace {

// A library's file name without folder and without ".dll" or ".so", so that a name stored by the
// Windows system ("Rankolt.dll") names the library of this system ("Rankolt.so").
std::string_view libraryStem(std::string_view name) {
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  for (std::string_view ext : {".dll", ".so"})
    if (name.size() > ext.size() && plat::iequals(name.substr(name.size() - ext.size()), ext))
      return name.substr(0, name.size() - ext.size());
  return name;
}

uint64_t fnv1a(uint64_t hash, std::string_view text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

bool IsFunctionOf(const zkFunction& function, std::string_view dllName, std::string_view fktName) {
  return plat::iequals(libraryStem(function.DLLName), libraryStem(dllName)) &&
         plat::iequals(function.FKTname, fktName);
}

std::string SharedFunIdAlias(std::string_view funId, std::string_view dllName, std::string_view fktName) {
  // Two hashes of identifier, library and export (letter case ignored) make the 128 bits.
  std::string text(funId);
  text += '|';
  text += libraryStem(dllName);
  text += '|';
  text += fktName;
  const uint64_t high = fnv1a(0xcbf29ce484222325ULL, text);
  const uint64_t low = fnv1a(0x84222325cbf29ce4ULL, text);
  char out[kFunIdLength + 1];
  std::snprintf(out, sizeof out, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return out;
}

std::shared_ptr<zkProcessor> zkProcessors::ItemStored(std::string_view funId, std::string_view dllName,
                                                      std::string_view fktName) const {
  const std::shared_ptr<zkProcessor> byId = Item(funId);
  if (dllName.empty() && fktName.empty()) return byId;
  if (byId && IsFunctionOf(*byId->Funktion(), dllName, fktName)) return byId;
  // Stored under the library's identifier, which another library's processor holds now.
  if (auto aside = Item(SharedFunIdAlias(funId, dllName, fktName))) return aside;
  // Stored under the identifier it had moved aside to, and holding its library's identifier now
  // that the other library is gone.
  for (const auto& p : items_)
    if (IsFunctionOf(*p->Funktion(), dllName, fktName) &&
        plat::iequals(SharedFunIdAlias(p->FunID, dllName, fktName), funId))
      return p;
  return byId;
}

}  // namespace procdb
