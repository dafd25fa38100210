#pragma once
// The one codec between UTF-8 in memory and Windows-1252 on disk.
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

PLATFORM_API std::string cp1252ToUtf8(std::string_view bytes);
// Characters outside Windows-1252 become '?'. Invalid UTF-8 bytes are taken as Windows-1252.
PLATFORM_API std::string utf8ToCp1252(std::string_view text);
// Whether the UTF-8 text reads back unchanged from Windows-1252: the code page holds every one of
// its characters, and it holds no byte that is no UTF-8.
PLATFORM_API bool holdsInCp1252(std::string_view text);
// A NUL-terminated UTF-16 text as UTF-8; a lone surrogate becomes '?'. Null gives "".
PLATFORM_API std::string utf16ToUtf8(const char16_t* text);

}  // namespace plat
