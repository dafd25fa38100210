#pragma once
// Loading libraries by path and finding their exports by name.
//
// A name ending in ".dll" is tried as the same stem with ".so". When the exact file is missing,
// a file of the same name in other letter case in the same folder is taken. A bare name (no
// folder) is looked for in the processor folder, then in the program folder. Backslashes
// separate like slashes. Libraries load with RTLD_NOW | RTLD_LOCAL.
#include <string>

#include "platform/api.h"

namespace plat {

using HMODULE = void*;

// Loads the library (all symbols bound now). Null on failure; lastLoadError() tells why:
// "file not found" when no file fits; the file and what it is instead where it is no whole
// library of this machine (empty, no library, for another machine, cut short: refused before the
// loader maps it, as a cut one would end the process); else the loader's text. Kept per thread.
PLATFORM_API HMODULE LoadLibrary(const std::string& path);
// Null for a null module or name, or when the library has no such export.
PLATFORM_API void* GetProcAddress(HMODULE module, const char* name);
// Drops one load of the module; false for null or when the loader refuses.
PLATFORM_API bool FreeLibrary(HMODULE module);
PLATFORM_API std::string lastLoadError();

// The file LoadLibrary would load for this name, or the empty text when there is none.
PLATFORM_API std::string resolveLibraryPath(const std::string& path);

// The folder of the running program, without a trailing separator.
PLATFORM_API std::string programFolder();
// The processor folder; the program folder until set.
PLATFORM_API std::string processorFolder();
PLATFORM_API void setProcessorFolder(const std::string& folder);

}  // namespace plat
