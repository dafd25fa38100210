#pragma once
// The fixed failure texts of the basic library and the one way they are thrown.
#include "zkEx.h"

namespace grundel {

inline constexpr const char* kAllocFailed = "Allokation fehlgeschlagen!";
inline constexpr const char* kFreeFailed = "Deallokation fehlgeschlagen!";
inline constexpr const char* kCheckData = "Bitte überprüfen Sie Ihre Daten!";

[[noreturn]] inline void fail(const char* text) { throw new zkKnlEx("%s", text); }

}  // namespace grundel
