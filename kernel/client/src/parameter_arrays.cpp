#include "kernel_client/parameter_arrays.h"

#include <cstring>
#include <ctime>

#include "platform/automation_error.h"

namespace engine {

SAFEARRAY* CheckedArray(SAFEARRAY* a, const char* source) {
  if (a == nullptr) throw plat::AutomationError(7, source, "Nicht genügend Speicher");
  return a;
}

SAFEARRAY* CreateTextSlots(uint32_t n, const char* source) {
  SAFEARRAY* a = nullptr;
  if (FAILED(SafeArrayAllocDescriptor(1, &a))) return CheckedArray(nullptr, source);
  a->cbElements = sizeof(SAFEARRAY*);
  a->rgsabound[0] = {n, 0};
  if (FAILED(SafeArrayAllocData(a))) {
    SafeArrayDestroyDescriptor(a);
    return CheckedArray(nullptr, source);
  }
  return a;
}

SAFEARRAY* TextArray(const std::string& text, const char* source) {
  SAFEARRAY* a = CheckedArray(SafeArrayCreateVector(VT_UI1, 0, static_cast<uint32_t>(text.size() + 1)), source);
  std::memcpy(a->pvData, text.c_str(), text.size() + 1);
  return a;
}

void DestroyTextSlots(SAFEARRAY* slots) {
  if (slots == nullptr) return;
  auto* texts = static_cast<SAFEARRAY**>(slots->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(slots); ++i) SafeArrayDestroy(texts[i]);
  SafeArrayDestroy(slots);
}

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
  return buffer;
}

}  // namespace engine
