#pragma once
// The file prefixes of a text parameter: "rfile://" (a file to read), "wfile://" (a file to
// write), "rpath://" and "wpath://" (folders), in any letter case. A path after the prefix that
// begins with one backslash lies under the working folder.
#include <string_view>

namespace kernel_client {

// The prefix `value` begins with, in small letters, or null. A prefix further inside is part of
// the text: "wfile://\x\rfile://y" is a file to write whose path holds the other prefix's text,
// and "Bild\rfile://y" carries none.
const char* FilePrefix(std::string_view value);

}  // namespace kernel_client
