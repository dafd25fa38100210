#pragma once
// What keeps a file from being loaded as a shared library without harm, read from its header
// before the loader maps it: the loader maps each segment the header names, and touching a
// segment past the end of a cut file (an interrupted copy) kills the process with a bus error,
// which no caller can catch.
#include <string>

namespace plat::detail {

// Empty when the file at `path` is a shared library of this process's kind whose every loaded
// segment lies within the file; otherwise what it is instead (an empty file, no library, a
// library for another machine, a cut library), in the loader's own plain words.
std::string elfImageFault(const std::string& path);

}  // namespace plat::detail
