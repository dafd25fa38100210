#pragma once
// A kernel port for tests: libraries are registered by their full path with the processor
// records they describe. A probe or description by any other path (a bare name included) finds
// nothing. Every call is logged, so tests can tell whether a library was probed.
#include <map>
#include <string>
#include <vector>

#include "procdb/kernel_port.h"

namespace procdb::testing {

class FakeKernelPort : public KernelPort {
 public:
  struct Library {
    std::vector<ProcessorRecordHost> Processors;
    bool Describes = true;                    // exports the two description entries
    std::vector<std::string> MissingExports;  // compute exports the library lacks
  };

  void AddLibrary(const std::string& fullPath, Library library);
  void RemoveLibrary(const std::string& fullPath) { libraries_.erase(fullPath); }

  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(
      const std::string& libraryPath) override;

  // "checkLibFn <path> <export>", "getInfosDll <path>", "getInfosProcs <path>" in call order.
  std::vector<std::string> Calls;

 private:
  const Library* find(const std::string& path) const;
  std::map<std::string, Library> libraries_;
};

}  // namespace procdb::testing
