// Processors of different libraries that carry one function identifier: which one keeps it, the
// identifier the catalogue gives the others, and the lookup of a box stored with its identifier
// and its library and compute function names.
#include <cstdint>
#include <cstdio>
#include <string>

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

// The order in which processors of one identifier claim it: the library's name without folder and
// extension, then the export's name, letter case ignored.
std::string claimOrder(std::string_view dllName, std::string_view fktName) {
  std::string key(libraryStem(dllName));
  key += '\0';
  key += fktName;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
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

// Libraries may carry processors of one function identifier (the projection library's
// evaluation and the distance-topology library's take the same one). The catalogue keeps each:
// a description is told by its identifier everywhere (tool boxes, tree, boards, compile), so all
// but one move aside to an identifier derived from their own and their library and export
// names, the same on every build of the catalogue. The one that keeps the library's identifier is
// the one whose library comes last by name (then by export name), letter case ignored: the one a
// folder's scan describes last, which replaced the others when one identifier held one
// processor, so that workspaces and databases that name only the identifier bind to what they
// bound to on every installation, whatever order its library list has. A workspace box also
// carries its library and export names, through which ItemStored finds the processor it was
// placed as.
std::string zkProcessors::identifierFor(const std::string& funId, const std::string& dllName,
                                        const std::string& fktName) {
  const std::string alias = SharedFunIdAlias(funId, dllName, fktName);
  const std::shared_ptr<zkProcessor> held = Item(funId);
  // Nobody else holds the identifier: a description that moved aside before is replaced there.
  if (!held) return Exists(alias) ? alias : funId;
  if (IsFunctionOf(*held->Funktion(), dllName, fktName)) return funId;
  const zkFunction& fn = *held->Funktion();
  if (claimOrder(fn.DLLName, fn.FKTname) > claimOrder(dllName, fktName)) return alias;
  const std::string aside = SharedFunIdAlias(funId, fn.DLLName, fn.FKTname);
  Remove(aside);
  Remove(alias);
  held->FunID = aside;
  return funId;
}

std::shared_ptr<zkProcessor> zkProcessors::ItemStored(std::string_view funId, std::string_view dllName,
                                                      std::string_view fktName) const {
  const std::shared_ptr<zkProcessor> byId = Item(funId);
  if (dllName.empty() || fktName.empty()) return byId;
  if (byId && IsFunctionOf(*byId->Funktion(), dllName, fktName)) return byId;
  // Stored under the library's identifier, which another library's processor holds now.
  if (auto aside = Item(SharedFunIdAlias(funId, dllName, fktName)))
    if (IsFunctionOf(*aside->Funktion(), dllName, fktName)) return aside;
  // Stored under the identifier it had moved aside to, and holding its library's identifier now
  // that the other library is gone.
  for (const auto& p : items_)
    if (IsFunctionOf(*p->Funktion(), dllName, fktName) &&
        plat::iequals(SharedFunIdAlias(p->FunID, dllName, fktName), funId))
      return p;
  // The processor the box was placed as is not there: whatever holds its identifier now is
  // another library's processor.
  return nullptr;
}

}  // namespace procdb
