#pragma once
// Reads of the private-profile files without buffer limits, for the settings store.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat::detail {

// The value GetPrivateProfileString would return (trimmed, one pair of enclosing quotes
// removed), or nothing when the file, section or key is missing.
std::optional<std::string> profileValue(const std::string& section, const std::string& key,
                                        const std::string& file);
// The entries of the first section of that name in file order, values as profileValue gives
// them; an entry without "=" has the empty value.
std::vector<std::pair<std::string, std::string>> profileEntries(const std::string& section,
                                                                const std::string& file);
// Why no write goes into the file: its bytes are not of the form its mark says (naming the line);
// empty when they are, or when the file is missing.
std::string profileFlaw(const std::string& file);
// WritePrivateProfileString of a value for the settings store: where a Windows-1252 file cannot
// hold a text (UTF-8), the whole file turns into UTF-8 after a byte-order mark, which the readers
// take, instead of refusing the write.
bool storeProfileString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file);

}  // namespace plat::detail
