#pragma once
// The kernel port bound to the kernel library's host entry points: each method calls the entry
// point its KernelPort comment names, with the texts as UTF-8 and the kernel's BSTRs freed after
// they are read. The kernel library linked here always offers stream deletion.
#include "kernel_client/kernel_port.h"

namespace engine {

class KorvundPort : public KernelPort {
 public:
  int32_t addClientWindow(HWND window) override;
  int32_t removeClientWindow(HWND window) override;
  void setMainWindow(HWND window) override;
  void resetState() override;
  void freeState() override;
  void setSafety(bool on) override;
  void setAppPath(const std::string& path) override;
  void setProjectPath(const std::string& path) override;
  void setLanguage(int32_t language) override;
  bool offersStreamDeletion() override { return true; }
  void* loadFunction(const std::string& libraryPath, const std::string& exportName,
                     void*& module) override;
  void freeLibrary(void* module) override;
  void deleteAll() override;
  void deleteStream(int32_t n) override;
  void emptyStream(int32_t n) override;
  void resetWarningCount() override;
  int32_t warningCount() override;
  void selectFirstPin() override;
  void putData(const CallParameters& params, SAFEARRAY* pinTable) override;
  bool callFunction(void* function, const std::string& libraryPath,
                    const std::string& exportName) override;
  bool getParameters(CallParameters& params) override;
  bool takeError(std::string& text) override;
  bool takeWarning(std::string& text) override;
  bool takeProtocol(std::string& text) override;
  void setError(const std::string& text) override;
  void addWarning(const std::string& text) override;
  void sendMessage(int32_t message, int32_t wParam, int32_t lParam) override;
};

}  // namespace engine
