#pragma once
// A kernel port for tests and benchmarks that plays the kernel library and the processors.
//
// Libraries are known by file name (everything after the last separator); every export of a
// library not listed as missing is present. A call applies the export's Behaviour, then asks
// `onCall` when it is set. With `record` on (the default) every call is logged in `log`, the
// called exports in `calls`, each export's last pin table and parameters and every message sent;
// with it off only the counters move, so that a benchmark measures the engine and not the fake.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kernel_client/kernel_port.h"

namespace engine::testing {

class FakeKernelPort : public KernelPort {
 public:
  struct Behaviour {
    bool result = true;
    std::string error;
    std::string protocol;
    std::vector<std::string> warnings;
    std::function<void()> during;  // runs inside the call, before it returns
  };
  // A call that returns 0 leaving this error text.
  static Behaviour failing(std::string error);

  bool record = true;
  // Every call in order: "loadFunction <path> <export>", "call <export>", "sendMessage <n>", ...
  std::vector<std::string> log;
  std::vector<std::string> calls;  // the exports called, in order
  std::vector<int32_t> messages;   // the messages sent to the running processors
  int64_t callCount = 0;
  int64_t deleteCount = 0;
  int resets = 0;

  std::map<std::string, Behaviour> behaviours;     // by export name
  std::function<bool(const std::string& exportName)> onCall;  // false fails the call
  std::vector<std::string> missingLibraries;       // file names that do not load
  std::vector<std::string> missingExports;
  std::map<std::string, int> loads;                // by file name, loads not yet freed
  HWND client = nullptr;
  // The pin table and parameters of each export's last call, as "n,n,..." and "type:value".
  std::map<std::string, std::string> pinTables;
  std::map<std::string, std::vector<std::string>> params;
  // The kernel's pending texts, each fetched once; `warnings` counts the warnings added.
  std::string error, warning, protocol;
  int32_t warnings = 0;

  int32_t addClientWindow(HWND window) override;
  int32_t removeClientWindow(HWND window) override;
  void setMainWindow(HWND) override;
  void resetState() override;
  void freeState() override;
  void setSafety(bool on) override;
  void setAppPath(const std::string& path) override;
  void setProjectPath(const std::string& path) override;
  void setLanguage(int32_t language) override;
  bool offersStreamDeletion() override { return true; }
  void* loadFunction(const std::string& path, const std::string& name, void*& module) override;
  void freeLibrary(void* module) override;
  void deleteAll() override;
  void deleteStream(int32_t n) override;
  void resetWarningCount() override { warnings = 0; }
  int32_t warningCount() override { return warnings; }
  void selectFirstPin() override {}
  void putData(const CallParameters& p, SAFEARRAY* pinTable) override;
  bool callFunction(void* fn, const std::string& path, const std::string& name) override;
  bool getParameters(CallParameters& p) override;
  bool takeError(std::string& text) override { return take(error, text); }
  bool takeWarning(std::string& text) override { return take(warning, text); }
  bool takeProtocol(std::string& text) override { return take(protocol, text); }
  void setError(const std::string& text) override { error += text; }
  void addWarning(const std::string& text) override;
  void sendMessage(int32_t message, int32_t wParam, int32_t lParam) override;

 private:
  static bool take(std::string& buffer, std::string& text);
  void note(std::string line);
  std::string readPinTable() const;
  std::vector<std::string> readParams() const;

  std::map<std::string, char> handles_;
  std::map<std::string, char> exports_;
  CallParameters current_;
  SAFEARRAY* pinTable_ = nullptr;
};

}  // namespace engine::testing
