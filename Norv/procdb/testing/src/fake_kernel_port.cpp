#include "procdb/testing/fake_kernel_port.h"

#include <algorithm>

namespace procdb::testing {

void FakeKernelPort::AddLibrary(const std::string& fullPath, Library library) {
  libraries_[fullPath] = std::move(library);
}

const FakeKernelPort::Library* FakeKernelPort::find(const std::string& path) const {
  const auto it = libraries_.find(path);
  return it == libraries_.end() ? nullptr : &it->second;
}

bool FakeKernelPort::checkLibFn(const std::string& libraryPath, const std::string& exportName) {
  Calls.push_back("checkLibFn " + libraryPath + " " + exportName);
  const Library* lib = find(libraryPath);
  if (!lib) return false;
  if (exportName == kLibraryInfoExport) return lib->Describes;
  const auto& missing = lib->MissingExports;
  if (std::find(missing.begin(), missing.end(), exportName) != missing.end()) return false;
  return std::any_of(lib->Processors.begin(), lib->Processors.end(),
                     [&](const ProcessorRecordHost& r) { return r.ComputeExport == exportName; });
}

std::optional<LibraryRecordHost> FakeKernelPort::getInfosDll(const std::string& libraryPath) {
  Calls.push_back("getInfosDll " + libraryPath);
  const Library* lib = find(libraryPath);
  if (!lib || !lib->Describes) return std::nullopt;
  const size_t slash = libraryPath.find_last_of('/');
  return LibraryRecordHost{4, libraryPath.substr(slash + 1), 1, {{"Version", "2.0"}}};
}

std::optional<std::vector<ProcessorRecordHost>> FakeKernelPort::getInfosProcs(
    const std::string& libraryPath) {
  Calls.push_back("getInfosProcs " + libraryPath);
  const Library* lib = find(libraryPath);
  if (!lib || !lib->Describes) return std::nullopt;
  return lib->Processors;
}

}  // namespace procdb::testing
