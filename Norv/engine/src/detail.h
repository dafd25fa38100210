#pragma once
// Helpers shared by the engine's parts: parameter values as the engine hands them on, the error
// of a missing object reference, the file search by name, error reports and the program settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/unexpected_error.h"
#include "platform/oleauto.h"
#include "procdb/variant.h"

namespace engine {

// The standard text form: numbers in the user's number format, Booleans "True"/"False", texts
// as they are, the empty value as the empty text.
std::string StandardText(const procdb::Variant& v);
// The same value as an automation VARIANT of the same kind (a text becomes a new BSTR, which
// VariantClear frees).
VARIANT ToVariant(const procdb::Variant& v);

// Automation error 91, as a missing description or object reference raises it.
[[noreturn]] void raiseObjectNotSet(const char* source);

// True when the platform's search by name finds the path (either separator; wildcards allowed in
// the last element): with mask 0 an ordinary file, with mask 16 a file or folder.
bool FoundByName(const std::string& path, int32_t mask);

// ASCII letters in lower case; other characters as they are (file names keep what a
// case-insensitive search can still match).
std::string LowerAscii(std::string_view s);

// A Boolean setting of application "Norvalis2", section "Settings" (false when missing).
bool ReadFlag(const std::string& key);

}  // namespace engine
