#pragma once
// Private-profile (ini file) functions with the Windows rules: sections and keys compare without
// regard to case; blanks around keys and values are trimmed; a value enclosed in a pair of equal
// quotes (' or ") loses them; results are cut to the buffer size and always NUL-terminated.
// Files are Windows-1252 on disk and UTF-8 in memory. A file name without a folder is taken
// from configFolder() (settings.h).
#include <cstdint>

#include "platform/api.h"

namespace plat {

// section null: the section names, each NUL-terminated, a second NUL at the end.
// key null: the keys of the section in the same form.
// Otherwise the value, or def (trailing blanks removed) when the key is missing.
// Returns the number of characters copied without the final NUL; when a list had to be cut,
// size - 2; when a value had to be cut, size - 1.
PLATFORM_API uint32_t GetPrivateProfileString(const char* section, const char* key,
                                              const char* def, char* buf, uint32_t size,
                                              const char* file);
// The value read as a decimal integer (leading digits); def when the key is missing.
PLATFORM_API uint32_t GetPrivateProfileInt(const char* section, const char* key, int def,
                                           const char* file);
// The "key=value" lines of a section, each NUL-terminated, a second NUL at the end.
PLATFORM_API uint32_t GetPrivateProfileSection(const char* section, char* buf, uint32_t size,
                                               const char* file);
PLATFORM_API uint32_t GetPrivateProfileSectionNames(char* buf, uint32_t size, const char* file);
// key null deletes the section; value null deletes the key. Creates the file when needed.
// Returns false when the file cannot be written.
PLATFORM_API bool WritePrivateProfileString(const char* section, const char* key,
                                            const char* value, const char* file);
// Replaces a section's lines by the "key=value" lines of data (NUL-separated, double NUL end).
PLATFORM_API bool WritePrivateProfileSection(const char* section, const char* data,
                                             const char* file);

}  // namespace plat
