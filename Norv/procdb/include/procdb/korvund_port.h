#pragma once
// The kernel port bound to the kernel library's host entry points: what the program uses.
// Host copies come back 1-based (element 0 empty) and are converted into the port's plain
// vectors; every text and array the kernel handed out is released before a call returns.
#include <map>

#include "platform/dynlib.h"
#include "procdb/kernel_port.h"

namespace procdb {

class KorvundPort final : public KernelPort {
 public:
  KorvundPort() = default;
  ~KorvundPort() override;
  KorvundPort(const KorvundPort&) = delete;
  KorvundPort& operator=(const KorvundPort&) = delete;

  void keepLoaded(bool on) override;
  std::string loadFailure(const std::string& libraryPath) override;
  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(
      const std::string& libraryPath) override;

 private:
  // While libraries are kept: loads `libraryPath` once and keeps it, so that the kernel's own
  // load and free within a call only count up and down.
  void hold(const std::string& libraryPath);

  bool keeping_ = false;
  std::map<std::string, plat::HMODULE> held_;
};

}  // namespace procdb
