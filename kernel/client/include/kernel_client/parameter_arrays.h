#pragma once
// Pieces of the parameter arrays a processor call hands to the kernel library, shared by the run
// engine and the automation kernel: the text slots (one byte-array reference per parameter, null
// where the parameter carries no text) and the time stamp both write into their run protocols.
#include <cstdint>
#include <string>

#include "platform/oleauto.h"

namespace engine {

// `a`, or automation error 7 "Nicht genügend Speicher" under `source` when `a` is null (a refused
// allocation).
SAFEARRAY* CheckedArray(SAFEARRAY* a, const char* source);
// `n` pointer-sized slots, all null; error 7 under `source` when memory is short.
SAFEARRAY* CreateTextSlots(uint32_t n, const char* source);
// The text and its NUL as a byte array (VT_UI1, lower bound 0); error 7 under `source`.
SAFEARRAY* TextArray(const std::string& text, const char* source);
// Destroys every byte array the slots hold, then the slots; null does nothing.
void DestroyTextSlots(SAFEARRAY* slots);
// The current local time of day, "HH:MM:SS".
std::string TimeOfDay();

}  // namespace engine
