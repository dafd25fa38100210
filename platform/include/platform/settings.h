#pragma once
// The settings store of the programs (the registry settings of the Windows system). Each
// application's settings live in "<configFolder>/<app>.ini", one ini section per settings
// section. configFolder() is $NORVALIS_CONFIG_HOME when set, else
// $XDG_CONFIG_HOME/Norvalis2 (default ~/.config/Norvalis2), so tests never touch the user's.
#include <string>
#include <utility>
#include <vector>

#include "platform/api.h"

namespace plat {

PLATFORM_API std::string configFolder();

PLATFORM_API std::string GetSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultValue = "");
// Creates the folder and file as needed; false when the file cannot be written.
PLATFORM_API bool SaveSetting(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& value);
// With an empty key deletes the whole section.
PLATFORM_API bool DeleteSetting(const std::string& app, const std::string& section,
                                const std::string& key = "");
// The keys and values of a section in file order; empty when there is none.
PLATFORM_API std::vector<std::pair<std::string, std::string>> GetAllSettings(
    const std::string& app, const std::string& section);

}  // namespace plat
