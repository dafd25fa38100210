#pragma once
// The program settings the board editing reads (application "Norvalis2", section "Settings").
#include <cstdint>
#include <string>

namespace board::edit {

// A Boolean setting ("True", "Wahr", "1", ... as the settings store reads them).
bool SettingFlag(const std::string& key, bool defaultValue);
// A whole-number setting; the default text when it is missing or empty. A text that is no whole
// number raises automation error 13 ("Typen unverträglich").
int32_t SettingNumber(const std::string& key, const std::string& defaultText);

}  // namespace board::edit
