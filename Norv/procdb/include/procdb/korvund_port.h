#pragma once
// The kernel port bound to the kernel library's host entry points: what the program uses.
// Host copies come back 1-based (element 0 empty) and are converted into the port's plain
// vectors; every text and array the kernel handed out is released before a call returns.
#include "procdb/kernel_port.h"

namespace procdb {

class KorvundPort final : public KernelPort {
 public:
  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(
      const std::string& libraryPath) override;
};

}  // namespace procdb
